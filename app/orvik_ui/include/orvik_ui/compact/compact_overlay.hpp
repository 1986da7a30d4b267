#pragma once
// The compact family's modals and bottom sheets.

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::motion {
class OrvikAnimationController;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

// A button of an overlay's footer; absent on-pressed means disabled.
struct OrvikModalAction {
    QString label;
    std::function<void()> onPressed;
    std::optional<char32_t> icon;
    bool destructive = false;
    bool busy = false;
    std::optional<QString> busyLabel;
    std::optional<QString> detail;
    QString key;

    // The marker "no secondary action": empty label, all flags false.
    static const OrvikModalAction& none();
    bool isNoneMarker() const;
    char32_t resolvedIcon() const;  // check mark, or the bin for a destructive action
    QString resolvedBusyLabel(const QWidget* context) const;
    // The detail shows only while neither busy nor done.
    std::optional<QString> shownDetail(bool done) const;
};

// One entry of a document page's stacked action list: a button, or a custom view.
struct OrvikStackedAction {
    QString key;
    QString label;
    std::function<void()> onPressed;
    std::optional<char32_t> icon;
    QWidget* child = nullptr;

    static OrvikStackedAction plain(const QString& key, const QString& label, std::function<void()> onPressed,
                                    std::optional<char32_t> icon = std::nullopt);
    static OrvikStackedAction custom(QWidget* child);
};

enum class OrvikOverlayKind { modal, sheet };

// A modal overlay over a window: scrim, the caller's content, entry and exit motion.
// It deletes itself after closing and reports the close value (none when dismissed).
class OrvikOverlayRoute : public QWidget {
    Q_OBJECT
  public:
    using Builder = std::function<QWidget*(OrvikOverlayRoute* route)>;
    using Done = std::function<void(std::optional<QVariant>)>;

    OrvikOverlayRoute(QWidget* window, OrvikOverlayKind kind, const Builder& builder, Done done);

    void close(std::optional<QVariant> result = std::nullopt);
    void dismiss() { close(std::nullopt); }

    OrvikOverlayKind kind() const { return kind_; }
    QWidget* content() const { return content_; }
    QWidget* card() const { return card_; }
    int enterDuration() const;
    int exitDuration() const;
    double progress() const;
    bool closing() const { return closing_; }
    // The card's largest size in the current window.
    QSize maxCardSize() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();
    void apply();
    OrvikOverlayKind kind_;
    QWidget* card_;
    QWidget* content_;
    Done done_;
    motion::OrvikAnimationController* run_;
    bool closing_ = false;
    bool reduced_ = false;
};

// The compact modal's height limit: window height less the keyboard and 48, held to 240…640.
double compactModalMaxHeight(double windowHeight, double keyboardInset = 0);
inline constexpr double kCompactModalMaxWidth = 980;
inline constexpr double kCompactModalRadius = 28;

// Opens a centred rounded card over a scrim in the window of `context`.
OrvikOverlayRoute* showCompactModal(QWidget* context, const OrvikOverlayRoute::Builder& builder,
                                    OrvikOverlayRoute::Done done = {});
// Opens a bottom sheet over a scrim in the window of `context`.
OrvikOverlayRoute* showCompactSheet(QWidget* context, const OrvikOverlayRoute::Builder& builder,
                                    OrvikOverlayRoute::Done done = {});

}  // namespace orvik_ui::compact
