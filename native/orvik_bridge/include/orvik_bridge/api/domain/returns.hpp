#pragma once
// Records of sales returns that other topics read as well. The return
// operations themselves are declared with their own topic.

#include <optional>
#include <string>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

// A stock movement as the return rules see it.
struct DomainReturnStockMovement {
    std::string note;
    std::string product_id;
    DomainJsValue quantity;                          // signed, in base units
    std::optional<std::string> related_document_id;  // the order it belongs to
    std::string type;                                // "sale", "sales_return", "adjustment", ...
    std::optional<std::string> related_document_line_id;

    bool operator==(const DomainReturnStockMovement&) const = default;
};

// A quantity of one product, in base units.
struct DomainReturnQuantityEntry {
    std::string product_id;
    double quantity = 0;

    bool operator==(const DomainReturnQuantityEntry&) const = default;
};

}  // namespace orvik_bridge::api::domain
