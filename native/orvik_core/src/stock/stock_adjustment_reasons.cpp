#include "orvik_core/stock/stock_adjustment_reasons.hpp"

#include <array>

#include "orvik_core/stock/stock_rules.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::stock {

namespace {

struct ManualReason {
    std::string_view code;
    std::string_view note_label;
};

constexpr std::array<ManualReason, 7> kManual{{
    {"damaged", "Damaged"},
    {"expired", "Expired"},
    {"lost_or_stolen", "Lost or stolen"},
    {"found", "Found"},
    {"opening_stock", "Opening stock"},
    {"correction", "Count correction"},
    {"other", "Other"},
}};

// In the order the system list is offered.
constexpr std::array<std::string_view, 5> kSystem{"count", "pack_merge", "import", "inflow_opening_stock",
                                                  "return_discard"};

constexpr std::string_view kSeparator = " \u00b7 ";

std::string trim(std::string_view text) { return text::trim_ecma(text); }

}  // namespace

std::string_view refusal_text(ReasonRefusal refusal) {
    switch (refusal) {
        case ReasonRefusal::ReasonRequired:
            return "reasonRequired";
        case ReasonRefusal::ReasonNotAllowed:
            return "reasonNotAllowed";
        case ReasonRefusal::NoteRequired:
            return "noteRequired";
    }
    return "reasonRequired";
}

std::vector<std::string> manual_reason_codes() {
    std::vector<std::string> codes;
    for (const auto& r : kManual) codes.emplace_back(r.code);
    return codes;
}

bool is_manual_reason(std::string_view code) {
    for (const auto& r : kManual)
        if (r.code == code) return true;
    return false;
}

std::vector<std::string> system_reason_codes() { return {kSystem.begin(), kSystem.end()}; }

bool is_system_reason(std::string_view code) {
    for (const auto c : kSystem)
        if (c == code) return true;
    return false;
}

std::optional<std::string> reason_label_key(std::string_view code) {
    const std::string c = trim(code);
    if (!is_manual_reason(c) && !is_system_reason(c)) return std::nullopt;
    std::string key = "stockReason";
    bool start = true;
    for (char ch : c) {
        if (ch == '_') {
            start = true;
            continue;
        }
        key.push_back(start && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
        start = false;
    }
    return key;
}

std::optional<std::string> legacy_note_label(std::string_view code) {
    const std::string c = trim(code);
    for (const auto& r : kManual)
        if (r.code == c) return std::string(r.note_label);
    return std::nullopt;
}

std::string web_adjustment_reason(const std::optional<std::string>& reason, std::string_view note) {
    if (reason) {
        std::string c = trim(*reason);
        if (is_manual_reason(c)) return c;
    }
    return trim(note).empty() ? "correction" : "other";
}

std::string note_with_reason_for_older_hub(std::string_view code, std::string_view note) {
    const auto label = legacy_note_label(code);
    if (!label) return std::string(note);
    const std::string trimmed = trim(note);
    if (trimmed.empty()) return *label;
    if (trimmed == *label || trimmed.starts_with(*label + std::string(kSeparator))) return trimmed;
    return *label + std::string(kSeparator) + trimmed;
}

std::optional<ReasonRefusal> validate_manual_adjustment_reason(std::string_view code, std::string_view note) {
    switch (manual_reason_outcome(code, note)) {
        case ManualReasonOutcome::Ok:
            return std::nullopt;
        case ManualReasonOutcome::MissingReason:
            return ReasonRefusal::ReasonRequired;
        case ManualReasonOutcome::ReasonNotAllowed:
            return ReasonRefusal::ReasonNotAllowed;
        case ManualReasonOutcome::OtherWithoutNote:
            return ReasonRefusal::NoteRequired;
    }
    return ReasonRefusal::ReasonRequired;
}

}  // namespace orvik_core::stock
