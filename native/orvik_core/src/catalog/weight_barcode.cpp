#include "orvik_core/catalog/weight_barcode.hpp"

#include <cmath>

#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::catalog {

std::optional<WeightBarcode> parse_weight_barcode(std::string_view code, const WeightBarcodeSettings& settings) {
    const std::string digits = text::trim_white_space(code);
    if (digits.size() != 13) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;

    // The first prefix that both begins the code and leaves exactly the item
    // and value digits before the check digit; the others are skipped.
    const std::string* prefix = nullptr;
    for (const auto& p : settings.prefixes) {
        if (p.empty() || p.size() > 13 || digits.compare(0, p.size(), p) != 0) continue;
        // Counts are bounded before they are added, so no sum can overflow.
        if (settings.item_digits < 0 || settings.value_digits < 0 || settings.item_digits > 12 ||
            settings.value_digits > 12 ||
            static_cast<std::int64_t>(p.size()) + settings.item_digits + settings.value_digits != 12)
            continue;
        prefix = &p;
        break;
    }
    if (prefix == nullptr) return std::nullopt;

    const auto start = static_cast<std::int64_t>(prefix->size());
    const std::int64_t g = start + settings.item_digits;
    WeightBarcode out;
    out.item_code = digits.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(settings.item_digits));
    const double number = text::js_number(digits.substr(static_cast<std::size_t>(g), static_cast<std::size_t>(12 - g)));
    if (!std::isfinite(number)) return std::nullopt;
    const double decimals = settings.decimals < 0 ? 0.0 : static_cast<double>(settings.decimals);
    out.value = number / std::pow(10.0, decimals);
    out.mode = settings.mode;
    return out;
}

}  // namespace orvik_core::catalog
