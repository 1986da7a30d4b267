#pragma once
// Document numbers: a prefix, "-" and a zero-padded counter that continues
// from the highest trailing number already used ("INV-0042").

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvik_core::sales {

// One existing document. Its numbering text is the number when present,
// otherwise the id, otherwise empty.
struct DocumentNumberRecord {
    std::optional<std::string> number;
    std::optional<std::string> id;
};

struct SequenceState {
    std::uint64_t highest = 0;  // 0 when no counter was found
    std::size_t width = 0;      // digits to pad the next counter to
};

// Highest trailing counter and the padding width learned from the numbers
// (never below minimum_width, learned widths capped at 12).
SequenceState sequence_state(std::span<const DocumentNumberRecord> records, std::size_t minimum_width);

// prefix + "-" + (highest + 1) padded to at least 4 digits.
std::string next_document_number(std::string_view prefix, std::span<const DocumentNumberRecord> records);

// prefix + "-" + (state.highest + 1) padded to state.width.
std::string number_text(std::string_view prefix, const SequenceState& state);

// Keeps "A"-"Z" and "0"-"9" of an upper-cased text; each run of anything else
// between two kept characters becomes one "-" ("INV/ 2024" gives "INV-2024").
std::string reduce_to_code(std::string_view upper);

// An upper-case prefix of "A"-"Z", "0"-"9" and single "-" between runs, at
// most 12 characters. A non-text, an empty result or one that is "W" or starts
// "W-" (the web shop's numbers) gives the default exactly as given.
std::string normalize_doc_prefix(const nlohmann::json& prefix, std::string_view default_prefix);

// The next number under the normalised prefix (default "DOC") with the padding
// read as a number (default 4) and held to 1..8. The counter continues over
// every given record, whatever its prefix.
std::string next_configured_document_number(const nlohmann::json& prefix, const nlohmann::json& padding,
                                            std::span<const DocumentNumberRecord> records);

// base + "-" + the location code reduced like a prefix and cut to 8
// characters, when the series is enabled and anything is left of the code.
std::string location_series_prefix(std::string_view base, const std::optional<std::string>& location_code,
                                   bool series_enabled);

// The next number of one series: only records numbered series + "-" + digits count.
std::string next_series_document_number(std::string_view series_prefix, std::span<const DocumentNumberRecord> records,
                                        std::size_t minimum_width);

}  // namespace orvik_core::sales
