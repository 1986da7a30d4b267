#pragma once
// The catalogue in scope for a window tree, and views that rebuild their texts when the
// language changes.

#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/l10n/orvik_localizations.hpp"

#include <functional>

namespace orvik_ui::l10n {

// Gives its subtree the catalogue of one language (what `foundation::l10n` finds). A change
// of language sends QEvent::LanguageChange to every widget below at once, so each view
// re-renders in the new language without waiting for the event loop.
class OrvikLocalizationScope : public foundation::OrvikScope {
    Q_OBJECT
  public:
    OrvikLocalizationScope(const OrvikLocalizations& catalogue, QWidget* child, QWidget* parent = nullptr);

    OrvikLocalizations catalogue() const;
    void setCatalogue(const OrvikLocalizations& catalogue);
};

// Applies `apply` with the catalogue in effect at `widget` now, and again whenever that
// catalogue's language changes: on QEvent::LanguageChange (a scope above, or the
// application) and on a language change of the widget's theme host. The binding lives as
// long as the widget.
void bindOrvikTexts(QWidget* widget, std::function<void(const OrvikLocalizations&)> apply);

}  // namespace orvik_ui::l10n
