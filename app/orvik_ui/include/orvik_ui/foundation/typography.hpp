#pragma once
// The App's typography: font faces, roles and the type scale.

#include "orvik_ui/foundation/text_style.hpp"

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace orvik_ui::foundation {

struct OrvikFontFace {
    QString id;
    QString label;
    std::optional<QString> family;  // absent: the platform's own face
    QStringList fallback;
    bool tabular = false;

    static const std::vector<const OrvikFontFace*>& all();
    static const OrvikFontFace& outfit();
    static const OrvikFontFace& geist();
    static const OrvikFontFace& system();
    static const OrvikFontFace& mono();
    static const OrvikFontFace& outfitTabular();
    static const OrvikFontFace* byId(const QString& id);

    OrvikTextStyle style(double size, std::optional<double> height = std::nullopt) const;
};

enum class OrvikFontWeight { light, regular, medium };

QString toString(OrvikFontWeight w);  // "OrvikFontWeight.light"
QString nameOf(OrvikFontWeight w);    // "light"
QString labelOf(OrvikFontWeight w);   // "Light"
int fontWeightOf(OrvikFontWeight w);  // 300, 400, 500
std::optional<OrvikFontWeight> fontWeightByName(const QString& name);

// Stored typography that is not of the expected JSON types; the preferences loader
// falls back to its defaults as a whole.
class OrvikTypographyError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct OrvikFontRole {
    const OrvikFontFace* face = &OrvikFontFace::outfit();
    double size = 13;
    OrvikFontWeight weight = OrvikFontWeight::regular;

    OrvikTextStyle style(double x) const;
    OrvikFontRole copyWith(const OrvikFontFace* f = nullptr, std::optional<double> s = std::nullopt,
                           std::optional<OrvikFontWeight> w = std::nullopt) const;
    nlohmann::json toJson() const;
    // None when the value is not a map; throws OrvikTypographyError on a mistyped entry.
    static std::optional<OrvikFontRole> fromJson(const nlohmann::json& value, const OrvikFontRole& fallback);

    bool operator==(const OrvikFontRole& o) const { return face == o.face && size == o.size && weight == o.weight; }
};

struct OrvikTypography {
    OrvikFontRole interface;
    OrvikFontRole chrome;
    OrvikFontRole title;
    OrvikFontRole figures;

    static const OrvikTypography& defaults();
    OrvikTypography copyWith(std::optional<OrvikFontRole> i = std::nullopt,
                             std::optional<OrvikFontRole> c = std::nullopt,
                             std::optional<OrvikFontRole> t = std::nullopt,
                             std::optional<OrvikFontRole> f = std::nullopt) const;
    nlohmann::json toJson() const;
    static OrvikTypography fromJson(const nlohmann::json& value);
    // What the device preferences keep under "typography": nothing for the default.
    std::optional<nlohmann::json> storedForm() const;

    bool operator==(const OrvikTypography&) const = default;
};

// The typography as views read it: four roles, the scale steps and px sizing.
class OrvikTypographyTheme {
  public:
    OrvikTypographyTheme() : typography_(OrvikTypography::defaults()) {}
    explicit OrvikTypographyTheme(OrvikTypography t) : typography_(std::move(t)) {}

    const OrvikTypography& typography() const { return typography_; }

    OrvikTextStyle interface() const;
    OrvikTextStyle chrome() const;
    OrvikTextStyle title() const;
    OrvikTextStyle figures() const;
    OrvikTextStyle micro() const { return step(-2.5); }
    OrvikTextStyle small() const { return step(-1.5); }
    OrvikTextStyle subhead() const { return step(1.5); }
    OrvikTextStyle headline() const { return step(4); }
    OrvikTextStyle feature() const { return step(6); }
    OrvikTextStyle banner() const { return step(9); }
    OrvikTextStyle display(double factor) const;
    OrvikTextStyle fitted(double size) const;
    // A size written against a 13-point interface moves with the user's interface size.
    OrvikTextStyle px(double x) const;
    double pxSize(double x) const { return typography_.interface.size + x - 13; }

    const OrvikTypographyTheme& lerp(const OrvikTypographyTheme* other, double t) const;

    bool operator==(const OrvikTypographyTheme& o) const { return typography_ == o.typography_; }

  private:
    OrvikTextStyle step(double delta) const;
    OrvikTypography typography_;
};

}  // namespace orvik_ui::foundation
