#pragma once
// One block of a side panel: title, explanation, control and content.

#include "backoffice/tap_surface.hpp"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

struct OrvikPanelSectionOptions {
    QString title;
    std::optional<QString> subtitle;
    double headerGap = 10;
    QWidget* trailing = nullptr;
    std::vector<QWidget*> children;
    double spacing = 0;
};

// One block of a side panel: a title, an optional explanation and control, and its content.
class OrvikPanelSection : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikPanelSection(OrvikPanelSectionOptions options, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::backoffice
