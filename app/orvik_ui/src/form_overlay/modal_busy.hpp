#pragma once
// A view's report of work in progress, which holds its overlay open.

#include "form_overlay/modal_reporter.hpp"

namespace orvik_ui::form_overlay {

class OrvikModalBusy : public OrvikModalReporter {
    Q_OBJECT
  public:
    OrvikModalBusy(bool busy, QWidget* child, QWidget* parent = nullptr);
    ~OrvikModalBusy() override;
    void setBusy(bool busy);
    bool busy() const { return busy_; }

  protected:
    void report(OrvikModalController* controller, bool withdraw) override;

  private:
    bool busy_;
};

}  // namespace orvik_ui::form_overlay
