#pragma once
// The base of views that place their children themselves at a width.

#include <QRect>
#include <QWidget>

#include <vector>

namespace orvik_ui::layout {

// A view that places its children itself at a width and whose height follows that width.
// Subclasses say where each child goes; the box applies it on every resize.
class OrvikPlacedBox : public QWidget {
    Q_OBJECT
  public:
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    const std::vector<QWidget*>& items() const { return items_; }

  protected:
    explicit OrvikPlacedBox(std::vector<QWidget*> items, QWidget* parent = nullptr);
    void addItem(QWidget* item);
    // One rectangle per item, in order; `height` (when given) receives the height used.
    virtual std::vector<QRect> place(int width, int* height) const = 0;
    void resizeEvent(QResizeEvent*) override;

  private:
    std::vector<QWidget*> items_;
};

// An item's preferred size held to its own minimum and maximum.
QSize orvikPreferredSize(const QWidget* item);

}  // namespace orvik_ui::layout
