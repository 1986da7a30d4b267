#pragma once
// The small initials disc on the till ticket.

#include <QWidget>

namespace orvik_ui::compact {

// The small initials disc on the till ticket.
class CompactAvatar : public QWidget {
    Q_OBJECT
  public:
    CompactAvatar(const QString& text, double size = 28, QWidget* parent = nullptr);
    double fontSize() const { return size_ * 0.35; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
    double size_;
};

}  // namespace orvik_ui::compact
