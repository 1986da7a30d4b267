#include "orvik_ui/foundation/breakpoint.hpp"

#include <QRegularExpression>
#include <QWidget>

namespace orvik_ui::foundation {

QString toString(OrvikBreakpoint b) {
    switch (b) {
        case OrvikBreakpoint::compact:
            return QStringLiteral("OrvikBreakpoint.compact");
        case OrvikBreakpoint::medium:
            return QStringLiteral("OrvikBreakpoint.medium");
        case OrvikBreakpoint::expanded:
            return QStringLiteral("OrvikBreakpoint.expanded");
    }
    return {};
}

OrvikBreakpoint orvikBreakpointForWidth(double width) {
    if (width < 600) return OrvikBreakpoint::compact;
    if (width < 900) return OrvikBreakpoint::medium;
    return OrvikBreakpoint::expanded;
}

OrvikBreakpoint orvikBreakpointOf(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    return orvikBreakpointForWidth(window ? window->width() : 0);
}

bool isCompact(const QWidget* widget) { return orvikBreakpointOf(widget) == OrvikBreakpoint::compact; }

const QStringList& OrvikLocale::supported() {
    static const QStringList codes{QStringLiteral("en"), QStringLiteral("sw")};
    return codes;
}

std::optional<QString> OrvikLocale::parse(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString first = text->trimmed().toLower().split(QRegularExpression("[-_]")).first();
    for (const QString& code : supported())
        if (code == first) return code;
    return std::nullopt;
}

QString OrvikLocale::resolve(const std::optional<QString>& saved, const QStringList& preferred) {
    if (auto l = parse(saved)) return *l;
    for (const QString& p : preferred) {
        // The platform's canonical language code: QLocale replaces withdrawn codes.
        const QString code = QLocale(p).name().section('_', 0, 0);
        if (auto l = parse(code == QLatin1String("C") ? p : code)) return *l;
    }
    return QStringLiteral("en");
}

QString OrvikLocale::acceptLanguage(const QString& locale) {
    return locale == QLatin1String("sw") ? QStringLiteral("sw,en;q=0.8") : QStringLiteral("en");
}

}  // namespace orvik_ui::foundation
