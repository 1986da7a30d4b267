#include "orvik_domain/payments/payment_methods.hpp"

#include "orvik_bridge/api/domain/shifts.hpp"

namespace orvik_domain::payments {

std::string PaymentMethodOption::toString() const { return "PaymentMethodOption(" + id + ", " + label + ")"; }

std::ostream& operator<<(std::ostream& out, const PaymentMethodOption& option) { return out << option.toString(); }

std::vector<PaymentMethodOption> paymentMethodOptions(const std::vector<std::string>& enabledMethodIds,
                                                      const std::map<std::string, std::string>& labels) {
    std::vector<PaymentMethodOption> options;
    for (const auto& option : orvik_bridge::api::domain::domain_payment_method_options(enabledMethodIds, labels))
        options.push_back({option.id, option.label});
    return options;
}

}  // namespace orvik_domain::payments
