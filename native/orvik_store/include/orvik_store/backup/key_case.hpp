#pragma once
// Key case of backup and working-form documents: the store's columns are
// snake_case, the documents the App and the planners read are camelCase.

#include <string>
#include <string_view>

namespace orvik_store::backup {

// Every underscore dropped and the character after an underscore (or a run of
// them) upper-cased: "shipping_address_id" -> "shippingAddressId"; a trailing
// underscore disappears.
std::string camel_case(std::string_view text);
// Every capital A to Z becomes "_" and its lower case: "trackingUrl" ->
// "tracking_url". Other characters are kept.
std::string snake_case(std::string_view text);

}  // namespace orvik_store::backup
