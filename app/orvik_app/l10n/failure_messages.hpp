#pragma once
// Turns any error that reaches a screen into the sentence to show, in the language of the
// catalogue: recognised English failure sentences become their catalogue messages, anything
// else is shown as it came.

#include "orvik_ui/l10n/orvik_localizations.hpp"

#include <QHash>
#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <string>

namespace orvik_app::l10n {

using orvik_ui::l10n::OrvikLocalizations;

class OrvikFailureMessages {
  public:
    using FixedMessage = QString (OrvikLocalizations::*)() const;

    // The sentence for an error given by its text form. Never a null text; empty only when
    // the error's text is empty. Reads no state, so views may call it while they build.
    static QString failureMessage(const OrvikLocalizations& catalogue, const QString& error);
    static QString failureMessage(const OrvikLocalizations& catalogue, const std::string& error);
    static QString failureMessage(const OrvikLocalizations& catalogue, const char* error);
    // An exception's text form is its what() (UTF-8).
    static QString failureMessage(const OrvikLocalizations& catalogue, const std::exception& error);
    // A caught exception of any type; one that is not a std::exception has no text.
    static QString failureMessage(const OrvikLocalizations& catalogue, const std::exception_ptr& error);
    // No error at all: the empty text.
    static QString failureMessage(const OrvikLocalizations& catalogue, std::nullptr_t);

    // The procedure bound to one catalogue, for parts that take a text-to-sentence callback.
    static std::function<QString(const QString&)> boundTo(const OrvikLocalizations& catalogue);

    // The recognised whole texts and the message each names.
    static const QHash<QString, FixedMessage>& recognisedTexts();
    // How many patterns are tried after the whole texts.
    static int patternCount();
};

}  // namespace orvik_app::l10n
