#pragma once
// Two checks of the replenishment workflow: a submitted stock report count is
// complete and current, and requisition lines assigned for buying are grouped
// into one future purchase order per supplier.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace orvik_core::stock {

struct CountedItem {
    std::optional<double> counted;
    std::string product_id;
    std::string observed_revision;
};

struct CountRefusal {
    enum class Kind { DuplicateProduct, UnexpectedProduct, MissingCount, InvalidQuantity, ChangedStock };
    Kind kind;
    std::string product_id;

    bool operator==(const CountRefusal&) const = default;
    // `MissingCount("p1")`
    std::string text() const;
};

std::optional<CountRefusal> validate_count(const std::map<std::string, std::string>& expected,
                                           const std::vector<CountedItem>& items);

struct BuyingLine {
    std::optional<double> unit_cost;
    std::string line_id;
    std::string product_id;
    std::optional<std::string> supplier_id;
    double quantity = 0;

    bool operator==(const BuyingLine&) const = default;
};

struct BuyingRefusal {
    enum class Kind {
        NoLines,
        RepeatedLine,
        InactiveProduct,
        BadQuantity,
        NoSupplier,
        InactiveSupplier,
        NoUnitCost,
        BadUnitCost
    };
    Kind kind;
    std::string line_id;  // empty for NoLines

    bool operator==(const BuyingRefusal&) const = default;
};

using BuyingGroups = std::map<std::string, std::vector<BuyingLine>>;

std::variant<BuyingGroups, BuyingRefusal> group_buying_lines(const std::vector<BuyingLine>& lines,
                                                             const std::set<std::string>& active_products,
                                                             const std::set<std::string>& active_suppliers);

}  // namespace orvik_core::stock
