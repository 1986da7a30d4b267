#pragma once
// The theme object of a window tree and the lookups views paint with.

#include "orvik_ui/foundation/theme.hpp"

#include <QObject>
#include <QString>

class QWidget;

namespace orvik_ui::foundation {

// The one theme object of a window tree: the light and dark themes built from the
// typography preference, which one is in effect, the platform's reduced-motion setting
// and the language in effect. Views repaint on `changed`.
class OrvikThemeHost : public QObject {
    Q_OBJECT
  public:
    explicit OrvikThemeHost(QObject* parent = nullptr);

    // The application's host; views without a scoped host read this one.
    static OrvikThemeHost& global();
    // The host in effect for a widget: the nearest ancestor's scoped host, else the global one.
    static OrvikThemeHost& of(const QWidget* widget);
    // Makes `host` the theme of `scopeRoot` and everything below it.
    static void installScoped(QWidget* scopeRoot, OrvikThemeHost* host);

    const OrvikThemeData& theme() const { return dark_ ? darkTheme_ : lightTheme_; }
    const OrvikThemeData& lightTheme() const { return lightTheme_; }
    const OrvikThemeData& darkTheme() const { return darkTheme_; }
    const OrvikTypography& typography() const { return typography_; }
    bool dark() const { return dark_; }
    bool reducedMotion() const { return reducedMotion_; }
    const QString& localeCode() const { return localeCode_; }
    // The platform's text scaling (accessibility text size); 1 when it says nothing.
    double textScale() const { return textScale_; }

    void setTypography(const OrvikTypography& typography);
    void setDark(bool dark);
    void setReducedMotion(bool reduced);
    void setLocaleCode(const QString& code);
    void setTextScale(double scale);

  signals:
    void changed();

  private:
    OrvikTypography typography_ = OrvikTypography::defaults();
    OrvikThemeData lightTheme_;
    OrvikThemeData darkTheme_;
    bool dark_ = false;
    bool reducedMotion_ = false;
    QString localeCode_ = QStringLiteral("en");
    double textScale_ = 1.0;
};

// What views read in their paint and layout steps.
const OrvikCompactTokens& compact(const QWidget* widget);
const OrvikTypographyTheme& orvikType(const QWidget* widget);
const KitTheme& orvik(const QWidget* widget);
// Secondary-surface fill: `sunken` on a raised surface, `surface` elsewhere.
QColor orvikSecondaryFill(const QWidget* widget);

// Repaints (and re-lays out) `widget` whenever the host in effect for it changes.
void watchOrvikTheme(QWidget* widget);

}  // namespace orvik_ui::foundation
