#pragma once
// The context menu route and where a menu opens.

#include "orvik_ui/menu/menu_list.hpp"

#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <vector>

namespace orvik_ui::motion {
class OrvikAnimationController;
}  // namespace orvik_ui::motion

namespace orvik_ui::menu {

// Where a menu of size `menu` opens at `anchor` inside an overlay of size `overlay`.
QPointF orvikContextMenuPosition(const QSizeF& overlay, const QSizeF& menu, const QPointF& anchor);

// A floating menu over a barrier; it deletes itself once closed.
class OrvikContextMenuRoute : public QWidget {
    Q_OBJECT
  public:
    OrvikContextMenuRoute(QWidget* window, std::vector<OrvikMenuItem> items, QPointF anchor,
                          std::function<void()> onClosed);
    void close();
    void setAnchor(QPointF anchor);
    QWidget* menu() const { return menu_; }
    bool closing() const { return closing_; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();
    QWidget* menu_;
    QPointF anchor_;
    std::function<void()> onClosed_;
    motion::OrvikAnimationController* fade_;
    bool closing_ = false;
};

// Opens the context menu at a point of the window of `context`; `onClosed` runs when it
// closes (at once, with nothing opened, for an empty list).
OrvikContextMenuRoute* showOrvikContextMenu(QWidget* context, std::vector<OrvikMenuItem> items, QPointF position,
                                            std::function<void()> onClosed = {});

}  // namespace orvik_ui::menu
