#include "orvik_ui/foundation/typography.hpp"

#include "orvik_ui/foundation/fonts.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvik_ui::foundation {

namespace {

const OrvikFontFace kOutfit{"outfit", "Outfit", kOutfitFamily, {}, false};
const OrvikFontFace kGeist{"geist", "Geist", kGeistFamily, {}, false};
const OrvikFontFace kSystem{"system", "System", std::nullopt, {}, false};
const OrvikFontFace kMono{
    "mono", "System mono", QStringLiteral("Menlo"), {"Consolas", "Roboto Mono", "monospace"}, true};
const OrvikFontFace kOutfitTabular{"outfit-tabular", "Outfit (tabular figures)", kOutfitFamily, {}, true};

const char* const kWeightNames[] = {"light", "regular", "medium"};

const OrvikFontFace* byIdUtf8(const std::string& id) { return OrvikFontFace::byId(QString::fromStdString(id)); }

}  // namespace

const std::vector<const OrvikFontFace*>& OrvikFontFace::all() {
    static const std::vector<const OrvikFontFace*> faces{&kOutfit, &kGeist, &kSystem, &kMono, &kOutfitTabular};
    return faces;
}
const OrvikFontFace& OrvikFontFace::outfit() { return kOutfit; }
const OrvikFontFace& OrvikFontFace::geist() { return kGeist; }
const OrvikFontFace& OrvikFontFace::system() { return kSystem; }
const OrvikFontFace& OrvikFontFace::mono() { return kMono; }
const OrvikFontFace& OrvikFontFace::outfitTabular() { return kOutfitTabular; }

const OrvikFontFace* OrvikFontFace::byId(const QString& id) {
    for (const OrvikFontFace* f : all())
        if (f->id == id) return f;
    return nullptr;
}

OrvikTextStyle OrvikFontFace::style(double size, std::optional<double> height) const {
    OrvikTextStyle s;
    s.size = size;
    s.height = height;
    s.family = family;
    if (family && !fallback.isEmpty()) s.fallback = fallback;
    s.tabular = tabular;
    return s;
}

QString nameOf(OrvikFontWeight w) { return QString::fromLatin1(kWeightNames[static_cast<int>(w)]); }
QString toString(OrvikFontWeight w) { return QStringLiteral("OrvikFontWeight.") + nameOf(w); }
QString labelOf(OrvikFontWeight w) {
    switch (w) {
        case OrvikFontWeight::light:
            return QStringLiteral("Light");
        case OrvikFontWeight::regular:
            return QStringLiteral("Regular");
        case OrvikFontWeight::medium:
            return QStringLiteral("Medium");
    }
    return {};
}
int fontWeightOf(OrvikFontWeight w) {
    switch (w) {
        case OrvikFontWeight::light:
            return 300;
        case OrvikFontWeight::regular:
            return 400;
        case OrvikFontWeight::medium:
            return 500;
    }
    return 400;
}
std::optional<OrvikFontWeight> fontWeightByName(const QString& name) {
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(kWeightNames[i])) return static_cast<OrvikFontWeight>(i);
    return std::nullopt;
}

OrvikTextStyle OrvikFontRole::style(double x) const {
    return face->style(size, (size + x) / size).withWeight(fontWeightOf(weight));
}

OrvikFontRole OrvikFontRole::copyWith(const OrvikFontFace* f, std::optional<double> s,
                                      std::optional<OrvikFontWeight> w) const {
    return OrvikFontRole{f ? f : face, s.value_or(size), w.value_or(weight)};
}

nlohmann::json OrvikFontRole::toJson() const {
    return nlohmann::json{{"face", face->id.toStdString()}, {"size", size}, {"weight", nameOf(weight).toStdString()}};
}

std::optional<OrvikFontRole> OrvikFontRole::fromJson(const nlohmann::json& value, const OrvikFontRole& fallback) {
    if (!value.is_object()) return std::nullopt;
    OrvikFontRole role = fallback;
    if (auto it = value.find("face"); it != value.end() && !it->is_null()) {
        if (!it->is_string()) throw OrvikTypographyError("The stored font face is not a text.");
        if (const OrvikFontFace* f = byIdUtf8(it->get<std::string>())) role.face = f;
    }
    if (auto it = value.find("size"); it != value.end() && !it->is_null()) {
        if (!it->is_number()) throw OrvikTypographyError("The stored font size is not a number.");
        role.size = it->get<double>();
    }
    role.size = std::clamp(role.size, 10.0, 18.0);
    if (auto it = value.find("weight"); it != value.end() && !it->is_null()) {
        if (!it->is_string()) throw OrvikTypographyError("The stored font weight is not a text.");
        if (auto w = fontWeightByName(QString::fromStdString(it->get<std::string>()))) role.weight = *w;
    }
    return role;
}

const OrvikTypography& OrvikTypography::defaults() {
    static const OrvikTypography t{OrvikFontRole{&kOutfit, 13, OrvikFontWeight::regular},
                                   OrvikFontRole{&kOutfit, 12, OrvikFontWeight::regular},
                                   OrvikFontRole{&kOutfit, 14, OrvikFontWeight::regular},
                                   OrvikFontRole{&kOutfitTabular, 12, OrvikFontWeight::regular}};
    return t;
}

OrvikTypography OrvikTypography::copyWith(std::optional<OrvikFontRole> i, std::optional<OrvikFontRole> c,
                                          std::optional<OrvikFontRole> t, std::optional<OrvikFontRole> f) const {
    return OrvikTypography{i.value_or(interface), c.value_or(chrome), t.value_or(title), f.value_or(figures)};
}

nlohmann::json OrvikTypography::toJson() const {
    return nlohmann::json{{"interface", interface.toJson()},
                          {"chrome", chrome.toJson()},
                          {"title", title.toJson()},
                          {"figures", figures.toJson()}};
}

OrvikTypography OrvikTypography::fromJson(const nlohmann::json& value) {
    const OrvikTypography& d = defaults();
    if (!value.is_object()) return d;
    auto role = [&](const char* key, const OrvikFontRole& fallback) {
        auto it = value.find(key);
        if (it == value.end()) return fallback;
        return OrvikFontRole::fromJson(*it, fallback).value_or(fallback);
    };
    return OrvikTypography{role("interface", d.interface), role("chrome", d.chrome), role("title", d.title),
                           role("figures", d.figures)};
}

std::optional<nlohmann::json> OrvikTypography::storedForm() const {
    if (*this == defaults()) return std::nullopt;
    return toJson();
}

OrvikTextStyle OrvikTypographyTheme::interface() const { return typography_.interface.style(6); }
OrvikTextStyle OrvikTypographyTheme::chrome() const { return typography_.chrome.style(4); }
OrvikTextStyle OrvikTypographyTheme::figures() const { return typography_.figures.style(4); }

OrvikTextStyle OrvikTypographyTheme::title() const {
    const OrvikFontRole& r = typography_.title;
    int weight = 600;
    switch (r.weight) {
        case OrvikFontWeight::light:
            weight = 500;
            break;
        case OrvikFontWeight::regular:
            weight = 600;
            break;
        case OrvikFontWeight::medium:
            weight = 700;
            break;
    }
    return r.face->style(r.size, (r.size + 6) / r.size).withWeight(weight);
}

OrvikTextStyle OrvikTypographyTheme::step(double delta) const {
    const OrvikFontRole& r = typography_.interface;
    return r.face->style(r.size + delta);
}

OrvikTextStyle OrvikTypographyTheme::display(double factor) const {
    const OrvikFontRole& r = typography_.interface;
    return r.face->style(r.size * factor, 1.15).withWeight(fontWeightOf(r.weight));
}

OrvikTextStyle OrvikTypographyTheme::fitted(double size) const { return typography_.interface.face->style(size); }

OrvikTextStyle OrvikTypographyTheme::px(double x) const { return typography_.interface.face->style(pxSize(x)); }

const OrvikTypographyTheme& OrvikTypographyTheme::lerp(const OrvikTypographyTheme* other, double t) const {
    return (other && t >= 0.5) ? *other : *this;
}

}  // namespace orvik_ui::foundation
