#pragma once
// The standard content of an overlay: header, body, error line and the standard footer.

#include "orvik_ui/compact/compact_overlay.hpp"
#include "orvik_ui/form_overlay/modal_types.hpp"
#include "orvik_ui/form_overlay/overlay_frame.hpp"

#include <QVariant>

#include <optional>

namespace orvik_ui::form_overlay {

class OrvikModalError;

struct OrvikModalOptions {
    QString title;
    QWidget* child = nullptr;
    std::optional<QString> description;
    QWidget* leading = nullptr;
    std::optional<OrvikModalSize> size;  // none: the gate's size class, else medium
    std::optional<compact::OrvikModalAction> primary;
    // None: the default Cancel (with a primary) or Close action; the none marker
    // (OrvikModalAction::none()) means no secondary button.
    std::optional<compact::OrvikModalAction> secondary;
    std::optional<QString> cancelLabel;
    std::optional<compact::OrvikModalAction> quiet;
    std::optional<QString> note;
    OrvikModalError* error = nullptr;
    bool scrollable = true;
    bool padded = true;
};

// A dialog card, or a side sheet for the side sizes; build it under the gate's context.
class OrvikModal : public OrvikOverlayFrame {
    Q_OBJECT
  public:
    OrvikModal(OrvikModalOptions options, QWidget* context);
    OrvikModalSize sizeClass() const { return size_; }

    // Closes the overlay holding `context` after a save: the primary shows "Saved" for
    // 200 ms (the overlay counts as busy meanwhile), then the overlay pops with `result`.
    // With reduced motion it pops at once without the mark.
    static void closeSaved(QWidget* context, std::optional<QVariant> result = std::nullopt);

  private:
    static OrvikOverlayFrameOptions frameOptions(const OrvikModalOptions& options, QWidget* context,
                                                 OrvikModalSize size);
    OrvikModalSize size_;
};

}  // namespace orvik_ui::form_overlay
