#pragma once
// One module of the app menu and the signal it shows.

#include <QString>

namespace orvik_ui::backoffice {

// Whether a module has nothing, something waiting or something wrong to show.
enum class OrvikModuleSignal { none, waiting, wrong };

// One module of the app menu (Home, Sell, Stock ...): what the navigation shows of it.
struct OrvikModule {
    QString id;
    QString label;
    char32_t icon = 0;
    OrvikModuleSignal signal = OrvikModuleSignal::none;
};

}  // namespace orvik_ui::backoffice
