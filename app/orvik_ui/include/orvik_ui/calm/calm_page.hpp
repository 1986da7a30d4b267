#pragma once
// The frame of a calm screen.

#include "orvik_ui/calm/calm_background.hpp"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QScrollArea;

namespace orvik_ui::motion {
class OrvikAnimationController;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

// Whether the actions of a calm page sit pinned under the scroll area (small or short
// windows) rather than following the content.
bool orvikCalmActionsPinned(bool compact, double width, double height, double textScale);

struct OrvikCalmPageOptions {
    OrvikCalmTone tone = OrvikCalmTone::sand;
    QWidget* brand = nullptr;
    QWidget* topEnd = nullptr;
    QWidget* belowTop = nullptr;
    QWidget* leading = nullptr;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::vector<QWidget*> children;
    QWidget* primary = nullptr;
    std::vector<QWidget*> below;
    std::optional<int> stepCount;
    std::optional<int> stepIndex;
    QWidget* progress = nullptr;
    QWidget* footer = nullptr;
    double contentWidth = 480;
    QWidget* background = nullptr;  // replaces the tone wash; the page turns transparent
};

// The frame of a calm screen: background, corner views, heading, scrolling content,
// actions, step indicator and footer.
class OrvikCalmPage : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikCalmPage(OrvikCalmPageOptions options, QWidget* parent = nullptr);
    const OrvikCalmPageOptions& options() const { return options_; }

    bool actionsPinned() const { return pinned_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QWidget* stepIndicator() const { return dots_; }
    QWidget* actionGroup() const { return actions_; }
    QWidget* heading() const { return heading_; }
    QWidget* contentColumn() const { return column_; }
    // 1 when no title change is fading; the new content's opacity while one is.
    double stepFade() const;
    // Replaces the title, subtitle and content; a changed title cross-fades the scroll area.
    void setStep(std::optional<QString> title, std::optional<QString> subtitle, std::vector<QWidget*> children);

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class ScrollHost;
    void arrange();
    void buildContent();
    void makeHeading();
    void placeContent();
    void placeLayers();

    OrvikCalmPageOptions options_;
    bool pinned_ = true;
    bool arranged_ = false;
    QWidget* backgroundView_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QWidget* heading_ = nullptr;
    QWidget* actions_ = nullptr;
    QWidget* dots_ = nullptr;
    QWidget* fadeOverlay_ = nullptr;
    motion::OrvikAnimationController* fade_ = nullptr;
};

}  // namespace orvik_ui::calm
