#pragma once
// The calm screens' modal sheet, its backdrop and its route.

#include "orvik_ui/calm/calm_background.hpp"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace orvik_ui::motion {
class OrvikAnimationController;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

struct OrvikCalmSheetOptions {
    QString title;
    std::optional<QString> message;
    std::vector<QWidget*> children;
    std::vector<QWidget*> actions;
    double maxWidth = 600;
    std::optional<bool> docked;  // none: docked exactly on windows narrower than 600
    OrvikCalmTone tone = OrvikCalmTone::sand;
};

// The panel of a calm modal: centred title, message, content and a stack of actions.
class OrvikCalmSheet : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikCalmSheet(OrvikCalmSheetOptions options, QWidget* parent = nullptr);

    bool isNarrow() const;
    bool isDocked() const;
    QMargins padding() const;
    QColor surfaceColor() const;
    QScrollArea* scrollPart() const { return scroll_; }
    // Entry motion: 1 once arrived (at once under reduced motion).
    double arrival() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    class Content;
    void applyPadding();
    OrvikCalmSheetOptions options_;
    QScrollArea* scroll_;
    QWidget* content_;
    QWidget* actions_ = nullptr;
    motion::OrvikAnimationController* arrive_;
    bool arrived_ = false;
};

// The blurred, tinted scrim over a window and the placement of the sheet on it.
class OrvikCalmBackdrop : public QWidget {
    Q_OBJECT
  public:
    // Covers `host` (a top-level window), blurring what it showed when opened.
    OrvikCalmBackdrop(QWidget* host, QWidget* child, bool dark, std::function<void()> onDismiss);
    QWidget* child() const { return child_; }
    QColor scrimColor() const;
    QRect childRect() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* child_;
    QWidget* tap_;
    bool dark_;
    std::function<void()> onDismiss_;
    QImage blurred_;
};

// An open calm sheet: close it with a result, or learn when it closed.
class OrvikCalmSheetRoute : public QObject {
    Q_OBJECT
  public:
    OrvikCalmSheetRoute(OrvikCalmBackdrop* backdrop, std::function<void(std::optional<QVariant>)> onClosed,
                        QObject* parent);
    void close(std::optional<QVariant> result = std::nullopt);
    OrvikCalmBackdrop* backdrop() const { return backdrop_; }
    bool isOpen() const { return backdrop_ != nullptr; }
    double fade() const;

  private:
    OrvikCalmBackdrop* backdrop_;
    std::function<void(std::optional<QVariant>)> onClosed_;
    motion::OrvikAnimationController* fade_;
};

// Opens a calm sheet over the window of `context`; `onClosed` receives the value it was
// closed with, or none when the scrim closed it.
OrvikCalmSheetRoute* showOrvikCalmSheet(QWidget* context, const std::function<QWidget*()>& builder,
                                        std::function<void(std::optional<QVariant>)> onClosed = {},
                                        bool barrierDismissible = true);

}  // namespace orvik_ui::calm
