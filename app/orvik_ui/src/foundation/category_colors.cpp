#include "orvik_ui/foundation/category_colors.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

namespace orvik_ui::foundation {

namespace {
QColor c(unsigned v) { return QColor::fromRgba(v); }
}  // namespace

const std::vector<OrvikCategoryColor>& OrvikCategoryColor::palette() {
    static const std::vector<OrvikCategoryColor> colours{
        {"olive", c(0xFFE4ECCF), c(0xFF4F6417), c(0x3896B446), c(0xFFC3D88A)},
        {"blue", c(0xFFD7E6F6), c(0xFF1F5A94), c(0x3D5096E6), c(0xFF9CC7F2)},
        {"violet", c(0xFFE7E0F4), c(0xFF5A3F9C), c(0x458C6EDC), c(0xFFC5B4F0)},
        {"rose", c(0xFFF7DEE6), c(0xFF9C3560), c(0x38E66496), c(0xFFF0A9C4)},
        {"slate", c(0xFFE2E5EA), c(0xFF44546A), c(0x3396A5BE), c(0xFFC1CBDA)},
        {"clay", c(0xFFF8E0D2), c(0xFFA04A22), c(0x38EB8246), c(0xFFF2B38F)},
        {"sand", c(0xFFEFE9D6), c(0xFF7A6417), c(0x33C8B45A), c(0xFFE0CD8A)},
        {"yellow", c(0xFFF1E9B8), c(0xFF6E5F0C), c(0x33DCC850), c(0xFFE6D98A)},
        {"green", c(0xFFD3EBDD), c(0xFF1F6E48), c(0x3346B482), c(0xFF9FDABB)},
    };
    return colours;
}

const OrvikCategoryColor* OrvikCategoryColor::byId(const std::optional<QString>& id) {
    if (!id || id->isEmpty()) return nullptr;
    for (const OrvikCategoryColor& p : palette())
        if (p.id == *id) return &p;
    return nullptr;
}

int OrvikCategoryColor::nameSlot(const QString& name) {
    const QString text = name.trimmed().toLower();
    if (text.isEmpty()) return 4;  // slate
    quint32 h = 0;
    for (QChar unit : text) h = (h * 31u + unit.unicode()) & 0x7fffffffu;
    return static_cast<int>(h % 7);
}

const OrvikCategoryColor& OrvikCategoryColor::resolve(const std::optional<QString>& id, const QString& name) {
    if (const OrvikCategoryColor* known = byId(id)) return *known;
    return palette()[nameSlot(name)];
}

QColor OrvikCategoryColor::tint(const QWidget* widget) const { return compact(widget).isDark() ? darkTint : lightTint; }

QColor OrvikCategoryColor::ink(const QWidget* widget) const { return compact(widget).isDark() ? darkInk : lightInk; }

const std::vector<std::pair<QString, char32_t>>& OrvikCategoryIcon::all() {
    static const std::vector<std::pair<QString, char32_t>> icons{
        {"basket", 0xE4EA}, {"bag", 0xE15B},    {"cup", 0xE2D1},    {"coffee", 0xE096}, {"droplet", 0xE0B4},
        {"wheat", 0xE39E},  {"apple", 0xE34E},  {"egg", 0xE25D},    {"cookie", 0xE26B}, {"candy", 0xE391},
        {"home", 0xE0F5},   {"spray", 0xE495},  {"bottle", 0xE399}, {"shirt", 0xE1CA},  {"pen", 0xE130},
        {"plug", 0xE37F},   {"hammer", 0xE0EC}, {"wrench", 0xE1B1}, {"pill", 0xE3BD},   {"utensils", 0xE2F6},
        {"soup", 0xE3AA},   {"beef", 0xE3A5},   {"flame", 0xE0D2},  {"salad", 0xE3A8},  {"sun", 0xE179},
        {"wine", 0xE2F8},   {"gift", 0xE0E1},   {"tag", 0xE17F}};
    return icons;
}

std::optional<char32_t> OrvikCategoryIcon::of(const std::optional<QString>& key) {
    if (!key || key->isEmpty()) return std::nullopt;
    for (const auto& [k, glyph] : all())
        if (k == *key) return glyph;
    return std::nullopt;
}

QColor OrvikCalm::tint(const QWidget* widget) {
    const OrvikCompactTokens& t = compact(widget);
    return t.isDark() ? t.surface : QColor(255, 255, 255, 179);
}

QColor OrvikCalm::tintDeep(const QWidget* widget) {
    const OrvikCompactTokens& t = compact(widget);
    return t.isDark() ? t.sunken : c(0x140F2B47);
}

namespace {
bool schemeIsDark(const QWidget* widget) {
    return OrvikThemeHost::of(widget).theme().colorScheme.brightness == OrvikBrightness::dark;
}
}  // namespace

std::array<QColor, 4> orvikAgingColors(const QWidget* widget) {
    const QColor bad = compact(widget).bad;
    if (schemeIsDark(widget)) return {c(0xFF7C8FA3), c(0xFF9A5B5B), bad, c(0xFFB8403C)};
    return {c(0xFF9FB0C2), c(0xFFEBA5A2), bad, c(0xFFA8322F)};
}

std::array<QColor, 4> orvikMixColors(const QWidget* widget) {
    const OrvikCompactTokens& t = compact(widget);
    if (schemeIsDark(widget)) return {t.ink, t.accent, c(0xFF7C8FA3), c(0xFF3A4A58)};
    return {t.ink, t.accent, c(0xFF9FB0C2), c(0xFFD3DAE1)};
}

OrvikTextStyle orvikTabular(const OrvikTextStyle& style) { return style.withTabular(true); }

}  // namespace orvik_ui::foundation
