#pragma once
// The ways a customer can pay: built-in methods, the business's own, their
// labels, and ids made from typed labels.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::accounts {

using CustomLabels = std::map<std::string, std::string, std::less<>>;

struct PaymentMethodOption {
    std::string id;
    std::string label;
};

std::vector<std::string> payment_method_catalog(const std::vector<std::string>& custom_ids);
std::vector<PaymentMethodOption> payment_method_options(const std::vector<std::string>& ids,
                                                        const CustomLabels& labels);
std::string payment_method_label(const CustomLabels& labels, std::string_view id);
bool is_built_in_payment_method(std::string_view id);
std::string payment_method_id_from_label(std::string_view label, const std::vector<std::string>& existing_ids);

}  // namespace orvik_core::accounts
