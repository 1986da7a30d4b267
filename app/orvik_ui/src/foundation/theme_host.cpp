#include "orvik_ui/foundation/theme_host.hpp"

#include "orvik_ui/foundation/scopes.hpp"

#include <QPointer>
#include <QWidget>

namespace orvik_ui::foundation {

namespace {
constexpr const char* kHostProperty = "orvikThemeHost";
}

OrvikThemeHost::OrvikThemeHost(QObject* parent)
    : QObject(parent), lightTheme_(OrvikTheme::light()), darkTheme_(OrvikTheme::dark()) {}

OrvikThemeHost& OrvikThemeHost::global() {
    static OrvikThemeHost* host = new OrvikThemeHost();  // lives as long as the process
    return *host;
}

OrvikThemeHost& OrvikThemeHost::of(const QWidget* widget) {
    const QVariant v = inheritedValue(widget, kHostProperty);
    if (auto* host = qobject_cast<OrvikThemeHost*>(v.value<QObject*>())) return *host;
    return global();
}

void OrvikThemeHost::installScoped(QWidget* scopeRoot, OrvikThemeHost* host) {
    scopeRoot->setProperty(kHostProperty, QVariant::fromValue<QObject*>(host));
    QPointer<QWidget> root(scopeRoot);
    QObject::connect(host, &OrvikThemeHost::changed, scopeRoot, [root] {
        if (root) root->update();
    });
    scopeRoot->update();
}

void OrvikThemeHost::setTypography(const OrvikTypography& typography) {
    if (typography == typography_) return;
    typography_ = typography;
    lightTheme_ = OrvikTheme::light(typography_);
    darkTheme_ = OrvikTheme::dark(typography_);
    emit changed();
}

void OrvikThemeHost::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    emit changed();
}

void OrvikThemeHost::setReducedMotion(bool reduced) {
    if (reduced == reducedMotion_) return;
    reducedMotion_ = reduced;
    emit changed();
}

void OrvikThemeHost::setLocaleCode(const QString& code) {
    if (code == localeCode_) return;
    localeCode_ = code;
    emit changed();
}

void OrvikThemeHost::setTextScale(double scale) {
    if (scale == textScale_) return;
    textScale_ = scale;
    emit changed();
}

const OrvikCompactTokens& compact(const QWidget* widget) { return tokensOf(OrvikThemeHost::of(widget).theme()); }

const OrvikTypographyTheme& orvikType(const QWidget* widget) {
    return typographyOf(OrvikThemeHost::of(widget).theme());
}

const KitTheme& orvik(const QWidget* widget) { return OrvikThemeHost::of(widget).theme().kit; }

QColor orvikSecondaryFill(const QWidget* widget) {
    const OrvikCompactTokens& t = compact(widget);
    return OrvikOnSurface::of(widget) ? t.sunken : t.surface;
}

void watchOrvikTheme(QWidget* widget) {
    QPointer<QWidget> w(widget);
    QObject::connect(&OrvikThemeHost::global(), &OrvikThemeHost::changed, widget, [w] {
        if (!w) return;
        w->updateGeometry();
        w->update();
    });
}

}  // namespace orvik_ui::foundation
