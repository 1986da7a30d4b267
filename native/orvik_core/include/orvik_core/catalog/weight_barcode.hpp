#pragma once
// Barcodes printed by weighing scales: a prefix, an item code and a price or
// weight in fixed positions of an EAN-13.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::catalog {

struct WeightBarcodeSettings {
    std::vector<std::string> prefixes = {"20", "21", "22"};
    std::int64_t item_digits = 5;
    std::int64_t value_digits = 5;
    std::int64_t decimals = 2;
    std::string mode = "price";
};

struct WeightBarcode {
    std::string item_code;
    std::string mode;
    double value = 0;
};

std::optional<WeightBarcode> parse_weight_barcode(std::string_view code, const WeightBarcodeSettings& settings);

}  // namespace orvik_core::catalog
