#pragma once
// The standard footer of an overlay: quiet action or note, secondary and primary buttons.

#include "form_overlay/modal_busy.hpp"
#include "orvik_ui/compact/compact_overlay.hpp"

#include <QPointer>

#include <optional>

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::form_overlay {

class OrvikModalController;
class OrvikModalPrimaryButton;
class OrvikModalSecondaryButton;
class OrvikModalQuietButton;

struct OrvikModalFooterOptions {
    std::optional<compact::OrvikModalAction> primary;
    std::optional<compact::OrvikModalAction> secondary;
    std::optional<compact::OrvikModalAction> quiet;
    std::optional<QString> note;  // shown at the start when there is no quiet action
    bool small = false;           // 44-high buttons
};

// Locked while the primary action is busy or the overlay is saved: the other buttons are
// disabled and the footer reports busy to its gate, which then ignores every close request.
// Inside a gate it follows the gate's saved mark.
class OrvikModalFooter : public OrvikModalBusy {
    Q_OBJECT
  public:
    explicit OrvikModalFooter(OrvikModalFooterOptions options, QWidget* parent = nullptr);

    bool locked() const;
    // Replaces the primary action (same key); the footer re-lays its row.
    void setPrimary(const compact::OrvikModalAction& action);
    bool saved() const { return saved_; }
    OrvikModalPrimaryButton* primaryButton() const { return primary_; }
    OrvikModalSecondaryButton* secondaryButton() const { return secondary_; }
    OrvikModalQuietButton* quietButton() const { return quiet_; }
    QWidget* noteView() const;
    int buttonHeight() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(width())); }

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void follow();
    void setSavedFlag(bool saved);
    void place();
    bool phone() const;
    QWidget* start() const;

    OrvikModalFooterOptions options_;
    QWidget* row_;
    OrvikModalPrimaryButton* primary_ = nullptr;
    OrvikModalSecondaryButton* secondary_ = nullptr;
    OrvikModalQuietButton* quiet_ = nullptr;
    kit::KitText* note_ = nullptr;
    QPointer<OrvikModalController> following_;
    bool saved_ = false;
};

}  // namespace orvik_ui::form_overlay
