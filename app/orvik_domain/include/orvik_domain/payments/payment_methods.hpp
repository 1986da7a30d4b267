#pragma once
// The payment methods offered at checkout, each with its display label.

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace orvik_domain::payments {

struct PaymentMethodOption {
    std::string id;
    std::string label;

    // "PaymentMethodOption(id, label)".
    std::string toString() const;
    bool operator==(const PaymentMethodOption&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PaymentMethodOption& option);

// One option per enabled id, in the given order; labels: custom labels by method id.
std::vector<PaymentMethodOption> paymentMethodOptions(const std::vector<std::string>& enabledMethodIds,
                                                      const std::map<std::string, std::string>& labels);

}  // namespace orvik_domain::payments
