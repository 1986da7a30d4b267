#pragma once
// The kit's popover: a floating surface beside an anchor.

#include <QWidget>

namespace orvik_ui::kit {

// A floating surface that shows one content view beside an anchor and closes on an
// outside click or Escape.
class KitPopover : public QWidget {
    Q_OBJECT
  public:
    explicit KitPopover(QWidget* content, QWidget* parent = nullptr);
    // Shows the popover under the anchor's bottom-left corner (above it when there is no room).
    void showBelow(QWidget* anchor, int gap = 6);
    QWidget* content() const { return content_; }

  signals:
    void closed();

  protected:
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    QWidget* content_;
};

}  // namespace orvik_ui::kit
