#include "orvik_ui/table/card_roles.hpp"

namespace orvik_ui::table {

void OrvikCardRoles::place(OrvikColumnRole role, int column) {
    std::optional<int>* slot = nullptr;
    switch (role) {
        case OrvikColumnRole::title:
            slot = &title;
            break;
        case OrvikColumnRole::subtitle:
            slot = &subtitle;
            break;
        case OrvikColumnRole::trailing:
            slot = &trailing;
            break;
        case OrvikColumnRole::badge:
            slot = &badge;
            break;
        case OrvikColumnRole::leading:
            slot = &leading;
            break;
        case OrvikColumnRole::footer:
            slot = &footer;
            break;
        case OrvikColumnRole::hidden:
            return;
        case OrvikColumnRole::detail:
            break;
    }
    if (slot && !slot->has_value())
        *slot = column;
    else
        details.push_back(column);
}

}  // namespace orvik_ui::table
