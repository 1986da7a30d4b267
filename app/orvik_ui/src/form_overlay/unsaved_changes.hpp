#pragma once
// A form's report of typed work that is not saved yet.

#include "form_overlay/modal_reporter.hpp"
#include "orvik_ui/form_overlay/modal_types.hpp"

namespace orvik_ui::form_overlay {

// Wraps a form; while dirty, a close request on its overlay asks the discard question
// with these texts (the defaults where absent).
class OrvikUnsavedChanges : public OrvikModalReporter {
    Q_OBJECT
  public:
    OrvikUnsavedChanges(bool dirty, QWidget* child, OrvikGuardText texts = {}, QWidget* parent = nullptr);
    ~OrvikUnsavedChanges() override;
    void setDirty(bool dirty);
    void setTexts(const OrvikGuardText& texts);
    bool dirty() const { return dirty_; }

  protected:
    void report(OrvikModalController* controller, bool withdraw) override;

  private:
    bool dirty_;
    OrvikGuardText texts_;
};

}  // namespace orvik_ui::form_overlay
