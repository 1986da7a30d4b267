#pragma once
// The overlay route: a scrim over the whole window with a gate around the content, its
// entry and exit motion, and the show functions every form, dialog and sheet opens through.

#include "orvik_ui/form_overlay/modal_types.hpp"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::motion {
class OrvikAnimationController;
}  // namespace orvik_ui::motion

namespace orvik_ui::form_overlay {

class OrvikModalGate;

// Called once with the value the overlay was popped with, or none when it was dismissed.
using OrvikModalDone = std::function<void(std::optional<QVariant>)>;
// Builds the content; `context` is the gate, the parent to create the content under, so
// the content finds its overlay while it is built.
using OrvikModalBuilder = std::function<QWidget*(QWidget* context)>;

// How the content enters: a scale-and-fade card, a sheet sliding up, a side sheet sliding
// in from the right, or nothing (reduced motion).
enum class OrvikModalTransition { card, sheet, side, none };

// Lies over the whole window (following its size), paints the scrim, holds the gate and
// deletes itself after its exit motion.
class OrvikModalRoute : public QWidget {
    Q_OBJECT
  public:
    OrvikModalRoute(QWidget* window, OrvikModalDismiss dismiss, std::optional<OrvikModalSize> size, bool side,
                    const OrvikModalBuilder& builder, OrvikModalDone done);

    OrvikModalGate* gate() const { return gate_; }
    QWidget* content() const;
    OrvikModalTransition transition() const { return transition_; }
    // Milliseconds of the entry and exit motion: 300 on compact windows, 200 otherwise, 0 reduced.
    int duration() const { return duration_; }
    double progress() const;
    bool closing() const { return closing_; }
    // Pops the overlay with a result; the first pop wins.
    void pop(std::optional<QVariant> result = std::nullopt);

  protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void apply();
    OrvikModalGate* gate_;
    OrvikModalDone done_;
    OrvikModalTransition transition_;
    int duration_;
    motion::OrvikAnimationController* run_;
    bool closing_ = false;
};

struct OrvikShowModalOptions {
    OrvikModalDismiss dismiss = OrvikModalDismiss::guardUnsaved;
    OrvikModalSize size = OrvikModalSize::medium;
};

struct OrvikFormSheetOptions {
    std::optional<QString> description;
    bool fitContent = false;
    QWidget* footer = nullptr;
    QWidget* leading = nullptr;
    bool padded = true;
    bool scrollable = true;
    OrvikSheetSize size = OrvikSheetSize::xl;
    QWidget* titleTag = nullptr;
};

struct OrvikFormDialogOptions {
    std::optional<QString> description;
    OrvikModalDismiss dismiss = OrvikModalDismiss::guardUnsaved;
    QWidget* footer = nullptr;
    bool padded = true;
    bool scrollable = true;
    OrvikDialogSize size = OrvikDialogSize::standard;
};

// The content (normally an OrvikModal) in a gate with the size class; side sizes slide in.
OrvikModalRoute* showOrvikModal(QWidget* context, const OrvikModalBuilder& builder, OrvikShowModalOptions options = {},
                                OrvikModalDone done = {});
// A dialog (normally an OrvikDialog); a dialog that the barrier may not dismiss closes
// only through its own buttons or Escape.
OrvikModalRoute* showOrvikDialog(QWidget* context, const OrvikModalBuilder& builder, bool barrierDismissible = true,
                                 OrvikModalDone done = {});
// A form in a side sheet at the right edge, guarded against losing typed work.
OrvikModalRoute* showOrvikFormSheet(QWidget* context, QWidget* content, const QString& title,
                                    OrvikFormSheetOptions options = {}, OrvikModalDone done = {});
// The topmost overlay of the window `context` sits in that is not already leaving; none
// when no overlay is open.
OrvikModalRoute* orvikTopmostRoute(const QWidget* context);

// A form in a centred dialog card.
OrvikModalRoute* showOrvikFormDialog(QWidget* context, QWidget* content, const QString& title,
                                     OrvikFormDialogOptions options = {}, OrvikModalDone done = {});

}  // namespace orvik_ui::form_overlay
