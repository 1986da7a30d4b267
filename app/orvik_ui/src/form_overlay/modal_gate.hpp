#pragma once
// The gate every overlay's content sits in: it turns each close request into close,
// ignore, or the discard question.

#include "orvik_ui/form_overlay/modal_types.hpp"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::form_overlay {

class OrvikModalController;

// Lays its content over a transparent outside-tap layer ("orvik.modal.outside") and owns
// the overlay's controller. Views below find it through `of` and report to the controller.
class OrvikModalGate : public QWidget {
    Q_OBJECT
  public:
    using Pop = std::function<void(std::optional<QVariant>)>;

    OrvikModalGate(OrvikModalDismiss dismiss, std::optional<OrvikModalSize> size, bool outsideTaps,
                   QWidget* parent = nullptr);
    ~OrvikModalGate() override;

    void setChild(QWidget* child);
    QWidget* child() const { return child_; }
    // The pop of whatever holds the gate (the overlay route); it closes without asking.
    void setPop(Pop pop) { pop_ = std::move(pop); }

    static OrvikModalGate* of(const QWidget* widget);
    static OrvikModalController* controllerOf(const QWidget* widget);
    static std::optional<OrvikModalDismiss> dismissOf(const QWidget* widget);

    OrvikModalController* controller() const { return controller_; }
    OrvikModalDismiss dismiss() const { return dismiss_; }
    std::optional<OrvikModalSize> size() const { return size_; }
    bool asking() const { return asking_; }
    // How many times the gate followed a change of its controller.
    int rebuilds() const { return rebuilds_; }

    // The close decision: never and busy overlays stay; guarded ones close when clean.
    bool canPop() const;
    // A close request (Escape, Cancel, the close button): closes when allowed, else asks
    // the discard question when a guarded form is dirty, else is ignored.
    void requestClose(std::optional<QVariant> result = std::nullopt);
    // A tap outside the card or a dismissing drag of the grab handle.
    void outside();
    // Closes at once with the result, past the close decision.
    void pop(std::optional<QVariant> result = std::nullopt);

  signals:
    void askingChanged(bool asking);

  protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void held(std::optional<QVariant> result);

    OrvikModalDismiss dismiss_;
    std::optional<OrvikModalSize> size_;
    OrvikModalController* controller_;
    QWidget* outside_ = nullptr;
    QWidget* child_ = nullptr;
    Pop pop_;
    bool asking_ = false;
    int rebuilds_ = 0;
};

}  // namespace orvik_ui::form_overlay
