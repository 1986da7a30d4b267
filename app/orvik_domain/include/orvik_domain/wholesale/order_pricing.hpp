#pragma once
// Pricing the lines of an order, a quote or a till sale under a price list
// with quantity breaks. The core computes; its answer is kept as the JSON map
// it arrived in and read through the getters below.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_domain/wholesale/wholesale_catalog.hpp"

namespace orvik_domain::wholesale {

struct WholesaleLine {
    std::string id;
    std::string productId;
    std::optional<std::string> productUnitId;  // none: the product's base unit
    double quantity = 0;                       // in the line's unit
    std::optional<double> manualUnitPrice;     // typed by the user; overrides the rules

    nlohmann::ordered_json toJson() const;
    bool operator==(const WholesaleLine&) const = default;
};

struct LadderStep {
    double from = 0;
    std::optional<double> to;  // none: open-ended
    double unitPrice = 0;

    bool operator==(const LadderStep&) const = default;
};

// One priced line, kept as its JSON map. The getters of required keys throw
// std::invalid_argument when the key is missing or of the wrong type.
class WholesalePricedLine {
  public:
    explicit WholesalePricedLine(nlohmann::ordered_json map) : map_(std::move(map)) {}

    const nlohmann::ordered_json& toJson() const { return map_; }
    double unitPrice() const;
    double listUnitPrice() const;
    double standardUnitPrice() const;
    double unitCost() const;
    std::optional<double> margin() const;
    std::optional<double> breakMinQuantity() const;
    std::optional<double> nextBreakUnitPrice() const;
    std::optional<double> nextBreakMore() const;
    std::string listBasis() const;
    std::vector<LadderStep> ladder() const;

    bool operator==(const WholesalePricedLine&) const = default;

  private:
    nlohmann::ordered_json map_;
};

class OrderPricing {
  public:
    // "lines" must be a list of maps.
    explicit OrderPricing(nlohmann::ordered_json answer);

    const nlohmann::ordered_json& toJson() const { return map_; }
    const std::vector<WholesalePricedLine>& lines() const { return lines_; }
    // The first priced line with that id, or null. The index is built on the
    // first call; a line without a text "id" fails it.
    const WholesalePricedLine* line(const std::string& id) const;

    std::int64_t manualLines() const;
    std::int64_t breakLines() const;
    double manualSavings() const;
    double breakSavings() const;
    double listSavings() const;
    double atStandard() const;
    double total() const;

  private:
    struct Index;
    nlohmann::ordered_json map_;
    std::vector<WholesalePricedLine> lines_;
    std::shared_ptr<Index> index_;
};

// pricingDate: the local date "YYYY-MM-DD" on which lists and prices must be in
// force; no price list prices at standard.
OrderPricing priceOrder(const WholesaleCatalog& catalog, const std::string& pricingDate,
                        const std::vector<WholesaleLine>& lines, const std::optional<std::string>& priceListId);

}  // namespace orvik_domain::wholesale
