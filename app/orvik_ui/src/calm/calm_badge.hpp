#pragma once
// A large round icon badge of the calm screens.

#include <QColor>
#include <QWidget>

namespace orvik_ui::calm {

// A large round icon badge.
class OrvikCalmBadge : public QWidget {
    Q_OBJECT
  public:
    OrvikCalmBadge(char32_t icon, bool done = false, bool error = false, QWidget* parent = nullptr);
    QColor fillColor() const;
    QColor iconColor() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    char32_t icon_;
    bool done_, error_;
};

}  // namespace orvik_ui::calm
