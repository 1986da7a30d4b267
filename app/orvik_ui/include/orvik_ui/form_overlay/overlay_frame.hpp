#pragma once
// The frames overlay content is placed in: a centred dialog card, a side sheet at the
// right edge, or a bottom sheet with a grab handle below 600 pixels of window width.

#include <QWidget>

#include <limits>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace orvik_ui::form_overlay {

class OrvikDialogHeader;
class OrvikGrabHandle;

enum class OrvikFrameKind { dialog, side };
// How the frame stands at the current window width.
enum class OrvikFrameArrangement { dialog, side, bottomSheet };

struct OrvikOverlayFrameOptions {
    OrvikFrameKind kind = OrvikFrameKind::dialog;
    QString title;
    std::optional<QString> description;
    QWidget* leading = nullptr;
    QWidget* titleTag = nullptr;
    QWidget* body = nullptr;
    QWidget* footer = nullptr;
    QWidget* error = nullptr;
    // A dialog's largest width, or a side sheet's width (infinity: the window less 56).
    double width = 448;
    bool scrollable = true;
    bool padded = true;
    bool closable = true;
    bool fitContent = false;     // a side sheet as high as its content, hung from the top
    bool footerSpacing = false;  // the wider footer spacing OrvikModal asks for
};

// Fills the window; its card holds header, body, error line and footer. A press beside
// the card counts as a tap outside the overlay. Re-arranges on every resize, so crossing
// the compact breakpoint switches between the wide frame and the bottom sheet while the
// views inside (and what was typed in them) stay.
class OrvikOverlayFrame : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikOverlayFrame(OrvikOverlayFrameOptions options, QWidget* parent = nullptr);

    OrvikFrameArrangement arrangement() const { return arrangement_; }
    QWidget* card() const { return card_; }
    QWidget* body() const { return options_.body; }
    QWidget* footer() const { return options_.footer; }
    OrvikDialogHeader* header() const { return header_; }
    OrvikGrabHandle* grabHandle() const { return handle_; }
    // The whole column scrolls as one because the card is shorter than 280.
    bool isShort() const { return short_; }
    // The height the body got in the last arrangement.
    int bodyHeight() const;
    // Whether a content inside this frame fills the card's height (a full-height side sheet).
    static bool fillsHeight(const QWidget* inside);

    static double dialogMaxHeight(double windowHeight) { return std::max(200.0, windowHeight - 32); }
    static double sideSheetWidth(double requested, double windowWidth);
    static double shortBodyMaxHeight(double available) { return std::max(160.0, available - 56); }
    // The natural height of a view at a width.
    static int naturalHeight(const QWidget* view, int width);

  protected:
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void arrange();
    OrvikOverlayFrameOptions options_;
    OrvikFrameArrangement arrangement_ = OrvikFrameArrangement::dialog;
    QWidget* card_;
    OrvikGrabHandle* handle_;
    QScrollArea* outer_;
    QWidget* column_;
    QVBoxLayout* columnLayout_;
    OrvikDialogHeader* header_;
    QWidget* bodyBox_;
    QScrollArea* bodyScroll_ = nullptr;
    QWidget* footerBox_ = nullptr;
    bool short_ = false;
    bool arranging_ = false;
    bool arrangePending_ = false;
};

}  // namespace orvik_ui::form_overlay
