#include "orvik_core/sales/document_numbering.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::sales {

namespace {

constexpr std::uint64_t kCounterLimit = std::uint64_t{1} << 53;  // exact in a double
constexpr std::size_t kMaxLearnedWidth = 12;
constexpr std::size_t kMaxPrefixLength = 12;
constexpr std::size_t kMaxLocationCodeLength = 8;

struct Counter {
    std::uint64_t value = 0;
    std::size_t digits = 0;
};

// The trailing run of ASCII digits, read as a counter; nothing when there is
// no run or its value is too large to be kept exactly.
std::optional<Counter> trailing_counter(std::string_view text) {
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    std::size_t digits = text.size() - start;
    if (digits == 0) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (value >= kCounterLimit) return std::nullopt;
    return Counter{value, digits};
}

// Upper case, including the letters whose full upper case is spelled with
// ASCII letters ("ſ" is "S", "ﬁ" is "FI"), which decide what a prefix keeps.
std::string upper_case(std::string_view text) {
    std::string out;
    for (char32_t c : text::code_points(text)) {
        switch (c) {
            case 0x17F:
                out += 'S';
                break;
            case 0x149:
                out += "\u02BCN";
                break;
            case 0x1F0:
                out += 'J';
                break;
            case 0xFB00:
                out += "FF";
                break;
            case 0xFB01:
                out += "FI";
                break;
            case 0xFB02:
                out += "FL";
                break;
            case 0xFB03:
                out += "FFI";
                break;
            case 0xFB04:
                out += "FFL";
                break;
            case 0xFB05:
            case 0xFB06:
                out += "ST";
                break;
            case 0x1E96:
                out += 'H';
                break;
            case 0x1E97:
                out += 'T';
                break;
            case 0x1E98:
                out += 'W';
                break;
            case 0x1E99:
                out += 'Y';
                break;
            case 0x1E9A:
                out += 'A';
                break;
            default: {
                std::string one;
                text::append_utf8(one, c);
                out += text::upper(one);
            }
        }
    }
    return out;
}

std::string code_of(std::string_view text) { return reduce_to_code(upper_case(text::trim_white_space(text))); }

bool all_ascii_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string reduce_to_code(std::string_view upper) {
    std::string out;
    bool gap = false;
    for (char c : upper) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!keep) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out += '-';
        gap = false;
        out += c;
    }
    return out;
}

SequenceState sequence_state(std::span<const DocumentNumberRecord> records, std::size_t minimum_width) {
    SequenceState state{0, minimum_width};
    for (const auto& record : records) {
        bool from_number = record.number.has_value();
        std::string_view text = from_number ? std::string_view(*record.number)
                                : record.id ? std::string_view(*record.id)
                                            : std::string_view();
        auto counter = trailing_counter(text);
        if (!counter) continue;
        // Ids (such as time-stamped till ids) count but never widen the padding.
        if (from_number && !record.number->empty()) {
            state.width = std::max(state.width, std::min(counter->digits, kMaxLearnedWidth));
        }
        state.highest = std::max(state.highest, counter->value);
    }
    return state;
}

std::string next_document_number(std::string_view prefix, std::span<const DocumentNumberRecord> records) {
    return number_text(prefix, sequence_state(records, 4));
}

std::string number_text(std::string_view prefix, const SequenceState& state) {
    std::string counter = std::to_string(state.highest + 1);
    std::string out(prefix);
    out += '-';
    if (counter.size() < state.width) out.append(state.width - counter.size(), '0');
    out += counter;
    return out;
}

std::string normalize_doc_prefix(const nlohmann::json& prefix, std::string_view default_prefix) {
    std::string code = prefix.is_string() ? code_of(prefix.get_ref<const std::string&>()) : std::string();
    if (code.size() > kMaxPrefixLength) code.resize(kMaxPrefixLength);
    if (code.empty() || code == "W" || code.starts_with("W-")) return std::string(default_prefix);
    return code;
}

std::string next_configured_document_number(const nlohmann::json& prefix, const nlohmann::json& padding,
                                            std::span<const DocumentNumberRecord> records) {
    const std::string normalized = normalize_doc_prefix(prefix, "DOC");
    double width = text::js_to_number(padding, 4);
    if (std::isnan(width)) width = 4;
    width = std::floor(std::clamp(width, 1.0, 8.0) + 0.5);
    return number_text(normalized, sequence_state(records, static_cast<std::size_t>(width)));
}

std::string location_series_prefix(std::string_view base, const std::optional<std::string>& location_code,
                                   bool series_enabled) {
    if (!series_enabled) return std::string(base);
    std::string code = location_code ? code_of(*location_code) : std::string();
    if (code.size() > kMaxLocationCodeLength) code.resize(kMaxLocationCodeLength);
    while (!code.empty() && code.back() == '-') code.pop_back();
    if (code.empty()) return std::string(base);
    return std::string(base) + "-" + code;
}

std::string next_series_document_number(std::string_view series_prefix, std::span<const DocumentNumberRecord> records,
                                        std::size_t minimum_width) {
    std::vector<DocumentNumberRecord> series;
    for (const auto& record : records) {
        const std::string& text = record.number && !record.number->empty() ? *record.number
                                  : record.id                              ? *record.id
                                                                           : std::string();
        const std::string_view view(text);
        if (view.size() <= series_prefix.size() + 1 || !view.starts_with(series_prefix) ||
            view[series_prefix.size()] != '-' || !all_ascii_digits(view.substr(series_prefix.size() + 1)))
            continue;
        // Counted under the text that qualified it, so the series' own padding is learned.
        series.push_back(DocumentNumberRecord{text, std::nullopt});
        if (!(record.number && !record.number->empty())) series.back() = DocumentNumberRecord{std::nullopt, text};
    }
    return number_text(series_prefix, sequence_state(series, minimum_width));
}

}  // namespace orvik_core::sales
