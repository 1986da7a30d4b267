#pragma once
// Window width classes and the locale the kit formats for.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace orvik_ui::foundation {

enum class OrvikBreakpoint { compact, medium, expanded };

QString toString(OrvikBreakpoint b);
OrvikBreakpoint orvikBreakpointForWidth(double width);

// The width class of the window the widget lies in.
OrvikBreakpoint orvikBreakpointOf(const QWidget* widget);

bool isCompact(const QWidget* widget);

// The two supported languages; a locale here is its language code, "en" or "sw".
struct OrvikLocale {
    static const QStringList& supported();
    static std::optional<QString> parse(const std::optional<QString>& text);
    static QString resolve(const std::optional<QString>& saved, const QStringList& preferred);
    static QString acceptLanguage(const QString& locale);
};

}  // namespace orvik_ui::foundation
