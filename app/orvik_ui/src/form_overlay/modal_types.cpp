#include "orvik_ui/form_overlay/modal_types.hpp"

namespace orvik_ui::form_overlay {

double widthOf(OrvikModalSize size) {
    switch (size) {
        case OrvikModalSize::small:
            return 400;
        case OrvikModalSize::medium:
            return 560;
        case OrvikModalSize::large:
            return 780;
        case OrvikModalSize::extraLarge:
            return 980;
        case OrvikModalSize::side:
            return 448;
        case OrvikModalSize::sideWide:
            return 640;
    }
    return 560;
}

double widthOf(OrvikSheetSize size) {
    switch (size) {
        case OrvikSheetSize::md:
            return 448;
        case OrvikSheetSize::picker:
            return 560;
        case OrvikSheetSize::xl:
            return 1024;
    }
    return 1024;
}

double widthOf(OrvikDialogSize size) {
    switch (size) {
        case OrvikDialogSize::sm:
            return 384;
        case OrvikDialogSize::standard:
            return 448;
        case OrvikDialogSize::lg:
            return 672;
        case OrvikDialogSize::xl:
            return 896;
    }
    return 448;
}

bool isSide(OrvikModalSize size) { return size == OrvikModalSize::side || size == OrvikModalSize::sideWide; }

}  // namespace orvik_ui::form_overlay
