#pragma once
// The base of views that report a fact about their overlay to its controller.

#include "form_overlay/modal_controller.hpp"

#include <QPointer>
#include <QWidget>

namespace orvik_ui::form_overlay {

class OrvikModalController;

// Shows one child unchanged. Once it sits inside a gate (shown, or moved under another
// parent) it reports; on destruction it withdraws its report. Outside a gate it reports
// nothing.
class OrvikModalReporter : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikModalReporter(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }
    // The controller reported to last; none outside a modal.
    OrvikModalController* reportedTo() const;

  protected:
    // Files the view's current fact with `controller`, or withdraws it (`withdraw`).
    virtual void report(OrvikModalController* controller, bool withdraw) = 0;
    // Looks the controller up again and reports; a controller left behind gets a withdrawal.
    void reportNow();
    // Subclasses call this from their destructors, while their facts still exist.
    void withdraw();
    bool event(QEvent* e) override;

  private:
    QWidget* child_;
    QPointer<OrvikModalController> controller_;
};

}  // namespace orvik_ui::form_overlay
