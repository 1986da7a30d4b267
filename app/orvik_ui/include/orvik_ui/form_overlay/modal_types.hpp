#pragma once
// How an overlay may be dismissed and how wide it is.

#include <QString>

#include <optional>

namespace orvik_ui::form_overlay {

// Which close requests an overlay honours; see OrvikModalGate::canPop.
enum class OrvikModalDismiss { closable, guardUnsaved, explicitOnly, never };

// Size classes of OrvikModal: dialog cards, or side sheets for `side` and `sideWide`.
enum class OrvikModalSize { small, medium, large, extraLarge, side, sideWide };
enum class OrvikSheetSize { md, picker, xl };
enum class OrvikDialogSize { sm, standard, lg, xl };

double widthOf(OrvikModalSize size);
double widthOf(OrvikSheetSize size);
double widthOf(OrvikDialogSize size);
bool isSide(OrvikModalSize size);

// The texts of the discard question a dirty form asks with; absent texts take the defaults.
struct OrvikGuardText {
    bool destructive = true;  // the discard button in the danger style
    std::optional<QString> leave;
    std::optional<QString> message;
    std::optional<QString> stay;
    std::optional<QString> title;
};

}  // namespace orvik_ui::form_overlay
