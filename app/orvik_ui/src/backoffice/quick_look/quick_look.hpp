#pragma once
// A record's essentials in a medium sheet over a list, without opening its page.

#include "orvik_ui/form_overlay/modal_route.hpp"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

struct OrvikQuickLookOptions {
    std::vector<QWidget*> actions;    // a sideways row above the sections
    std::optional<QString> footnote;  // none: the sheet has no footer
    QWidget* tag = nullptr;           // a state tag beside the title
};

// Opens the quick look as a 448-wide form sheet; `done` gets the sheet's result when it
// closes (none when it was dismissed).
form_overlay::OrvikModalRoute* showOrvikQuickLook(QWidget* context, const QString& title, const QString& description,
                                                  QWidget* leading, std::vector<QWidget*> sections,
                                                  OrvikQuickLookOptions options = {},
                                                  form_overlay::OrvikModalDone done = {});

// Closes the topmost overlay of the window (the quick look), then runs `action` once the
// current event has been handled, so a page or sheet it opens starts with the sheet gone.
void leaveOrvikQuickLook(QWidget* context, std::function<void()> action);

}  // namespace orvik_ui::backoffice
