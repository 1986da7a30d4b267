#pragma once
// The header of a phone screen: title, subtitle and actions.

#include <QWidget>

#include <vector>

namespace orvik_ui::compact {

// Heads a phone screen: title, subtitle and trailing actions.
class CompactTopBar : public QWidget {
    Q_OBJECT
  public:
    CompactTopBar(const QString& title, const QString& subtitle, std::vector<QWidget*> actions = {},
                  QWidget* parent = nullptr);
};

}  // namespace orvik_ui::compact
