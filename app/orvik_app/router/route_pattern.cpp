#include "router/route_pattern.hpp"

#include <QStringList>

namespace orvik_app::router {

Location parseLocation(const QString& uri) {
    const qsizetype mark = uri.indexOf(QLatin1Char('?'));
    if (mark < 0) return {uri, uri, QString()};
    return {uri, uri.left(mark), uri.mid(mark + 1)};
}

std::optional<QHash<QString, QString>> matchPattern(const QString& pattern, const QString& path) {
    const QStringList want = pattern.split(QLatin1Char('/'));
    const QStringList have = path.split(QLatin1Char('/'));
    if (want.size() != have.size()) return std::nullopt;
    QHash<QString, QString> parameters;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].startsWith(QLatin1Char(':'))) {
            if (have[i].isEmpty()) return std::nullopt;
            parameters.insert(want[i].mid(1), have[i]);
        } else if (want[i] != have[i]) {
            return std::nullopt;
        }
    }
    return parameters;
}

}  // namespace orvik_app::router
