#pragma once
// The heading of a page section.

#include "backoffice/tap_surface.hpp"

#include <QString>
#include <QWidget>

#include <optional>

namespace orvik_ui::backoffice {

struct OrvikSectionHeadingOptions {
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> note;
    QWidget* trailing = nullptr;
};

// The heading of a page section.
class OrvikSectionHeading : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikSectionHeading(OrvikSectionHeadingOptions options, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::backoffice
