#pragma once
// The kit's full-width hairline.

#include <QWidget>

namespace orvik_ui::kit {

// A full-width hairline in the kit's border colour; carries no accessible name.
class KitSeparator : public QWidget {
    Q_OBJECT
  public:
    explicit KitSeparator(QWidget* parent = nullptr);
    QColor lineColor() const;
    QSize sizeHint() const override { return QSize(1, 1); }

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace orvik_ui::kit
