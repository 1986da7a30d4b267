#pragma once
// The language code a catalogue holds.

#include <QString>

namespace orvik_ui::l10n {

// A language code ("en" or "sw") that reads both as a text field and as a call, so that
// `catalogue.localeName` and `catalogue.localeName()` give the same text.
class OrvikLocaleName : public QString {
  public:
    OrvikLocaleName() = default;
    OrvikLocaleName(const QString& code) : QString(code) {}  // NOLINT: converts like a QString
    const QString& operator()() const { return *this; }
};

}  // namespace orvik_ui::l10n
