#pragma once
// Locations and route patterns with ":name" segments.

#include <QHash>
#include <QString>

#include <optional>

namespace orvik_app::router {

// A location split at its first question mark.
struct Location {
    QString uri;    // as given: path and query
    QString path;   // before the question mark
    QString query;  // after it, without the mark; empty when there is none
};

Location parseLocation(const QString& uri);

// The ":name" values when every segment of the path matches the pattern (a ":name" segment
// matches any non-empty segment), else none.
std::optional<QHash<QString, QString>> matchPattern(const QString& pattern, const QString& path);

}  // namespace orvik_app::router
