#pragma once

#include <optional>
#include <string>

namespace orvik_domain::inventory_planning {

// Stock just received, offered to sales orders waiting for it.
struct BackorderReceipt {
    std::string productId;
    std::optional<std::string> locationId;  // the receiving location
    double quantity = 0;                    // base units

    bool operator==(const BackorderReceipt&) const = default;
};

}  // namespace orvik_domain::inventory_planning
