#pragma once
// Placeholder list rows shown while a list loads.

#include <QWidget>

namespace orvik_ui::skeleton {

// Placeholder list rows: avatar, title and subtitle bars, an amount bar.
class OrvikSkeletonRows : public QWidget {
    Q_OBJECT
  public:
    OrvikSkeletonRows(int count, double rowHeight, QWidget* parent = nullptr);
    struct RowShapes {
        QRectF avatar, title, subtitle, trailing;
        bool topBorder;
    };
    RowShapes rowShapes(int index, double width) const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int count_;
    double rowHeight_;
};

}  // namespace orvik_ui::skeleton
