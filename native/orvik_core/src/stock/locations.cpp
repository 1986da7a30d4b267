#include "orvik_core/stock/locations.hpp"

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::stock {

namespace {

constexpr std::size_t kCodeLength = 16;

// What full upper-casing makes of a character, as far as the ASCII letters of
// a code go; characters that stay outside A to Z give nothing.
std::string_view ascii_upper_of(char32_t c) {
    switch (c) {
        case U'\u00DF':
            return "SS";  // sharp s
        case U'\u017F':
            return "S";  // long s
        case U'\u0131':
            return "I";  // dotless i
        case U'\u0149':
            return "\x01N";  // apostrophe n: a separator then N
        case U'\u01F0':
            return "J\x01";  // j with caron: J then a combining mark
        case U'\u1E96':
            return "H\x01";
        case U'\u1E97':
            return "T\x01";
        case U'\u1E98':
            return "W\x01";
        case U'\u1E99':
            return "Y\x01";
        case U'\u1E9A':
            return "A\x01";
        case U'\uFB00':
            return "FF";
        case U'\uFB01':
            return "FI";
        case U'\uFB02':
            return "FL";
        case U'\uFB03':
            return "FFI";
        case U'\uFB04':
            return "FFL";
        case U'\uFB05':
            return "ST";
        case U'\uFB06':
            return "ST";
        default:
            return {};
    }
}

bool is_code_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string trimmed(std::string_view text) { return text::trim_ecma(text); }

NormalizedRecord normalize(std::string_view fallback_name, std::string_view fallback, std::string_view code,
                           std::string_view name, bool active) {
    NormalizedRecord record;
    record.code = location_code_from_name(!code.empty() ? code : !name.empty() ? name : fallback);
    record.name = trimmed(name);
    if (record.name.empty()) record.name = std::string(fallback_name);
    record.active = active;
    return record;
}

std::string typed_code(std::string_view code, const std::string& trimmed_name) {
    return location_code(!code.empty() ? code : std::string_view(trimmed_name));
}

}  // namespace

std::string location_code(std::string_view text) {
    std::string upper;
    for (char32_t c : text::code_points(trimmed(text))) {
        if (c < 0x80) {
            const char a = static_cast<char>(c);
            upper.push_back(a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a);
        } else if (auto mapped = ascii_upper_of(c); !mapped.empty()) {
            upper.append(mapped);
        } else {
            upper.push_back(' ');
        }
    }
    std::string code;
    bool gap = false;
    for (char c : upper) {
        if (!is_code_char(c)) {
            gap = true;
            continue;
        }
        if (gap && !code.empty()) code.push_back('_');
        gap = false;
        code.push_back(c);
    }
    if (code.size() > kCodeLength) code.resize(kCodeLength);
    return code;
}

std::string location_code_from_name(std::string_view name) {
    std::string code = location_code(name);
    return code.empty() ? "LOC" : code;
}

NormalizedRecord normalize_location(std::string_view fallback, std::string_view code, std::string_view name,
                                    bool active) {
    return normalize("Location", fallback, code, name, active);
}

NormalizedRecord normalize_sublocation(std::string_view fallback, std::string_view code, std::string_view name,
                                       bool active) {
    return normalize("Sublocation", fallback, code, name, active);
}

std::variant<LocationPlan, std::string> plan_location_create(std::string_view code, std::string_view name, bool active,
                                                             const std::vector<ExistingLocation>& existing) {
    const std::string clean_name = trimmed(name);
    const std::string new_code = typed_code(code, clean_name);
    if (clean_name.empty()) return std::string("Location name is required.");
    const std::string lowered = text::lower(new_code);
    for (const auto& location : existing)
        if (text::lower(location.code) == lowered) return new_code + " already exists.";
    return LocationPlan{new_code, clean_name, active};
}

std::variant<SublocationPlan, std::string> plan_sublocation_create(std::string_view location_id, std::string_view code,
                                                                   std::string_view name, bool active,
                                                                   const std::vector<ExistingSublocation>& existing) {
    const std::string clean_name = trimmed(name);
    const std::string new_code = typed_code(code, clean_name);
    if (location_id.empty()) return std::string("Create a location before adding sublocations.");
    if (clean_name.empty()) return std::string("Sublocation name is required.");
    if (duplicate_sublocation_code(existing, location_id, new_code, std::nullopt))
        return new_code + " already exists in this location.";
    return SublocationPlan{std::string(location_id), new_code, clean_name, active};
}

bool duplicate_sublocation_code(const std::vector<ExistingSublocation>& existing, std::string_view location_id,
                                std::string_view code, const std::optional<std::string>& leave_out_id) {
    const std::string lowered = text::lower(code);
    for (const auto& s : existing) {
        if (leave_out_id && s.id == *leave_out_id) continue;
        if (s.location_id == location_id && text::lower(s.code) == lowered) return true;
    }
    return false;
}

std::string default_sublocation_parent(const std::vector<ExistingLocation>& existing) {
    for (const auto& location : existing)
        if (location.active) return location.id;
    return std::string();
}

}  // namespace orvik_core::stock
