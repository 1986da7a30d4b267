#pragma once
// Scale labels: a scanned code read as a price- or weight-embedded label and
// the cart line it gives. The core reads the code.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orvik_domain::catalogue {

struct WeightBarcode {
    std::string itemCode;  // the product's scale code
    std::string mode;      // "price" when the label carries a price
    double value = 0;      // the embedded price or weight

    // {"itemCode", "mode", "value"}.
    nlohmann::ordered_json toJson() const;
    bool operator==(const WeightBarcode&) const = default;
};

struct WeightBarcodeCartLine {
    double quantity = 0;
    double unitPrice = 0;

    // {"quantity", "unitPrice"}.
    nlohmann::ordered_json toJson() const;
    bool operator==(const WeightBarcodeCartLine&) const = default;
};

// Labels "20", "21" or "22", a 5-digit item code, a 5-digit price in
// hundredths and a check digit; anything else is none.
std::optional<WeightBarcode> parseWeightBarcode(const std::string& code);
// A price label sells one at its price; another sells its weight at unitPrice.
WeightBarcodeCartLine weightBarcodeCartLine(const WeightBarcode& barcode, double unitPrice);

}  // namespace orvik_domain::catalogue
