#pragma once
// Key case of rows and documents: store columns are snake_case, the documents
// the App and the planners read are camelCase. ASCII letters only change case.

#include <string>
#include <string_view>

namespace orvik_core::text {

// Every capital A to Z becomes "_" and its lower case: "trackingUrl" -> "tracking_url".
std::string snake_case(std::string_view text);
// Every underscore dropped and the character after an underscore (or a run of
// them) upper-cased: "shipping_address_id" -> "shippingAddressId".
std::string camel_case(std::string_view text);

}  // namespace orvik_core::text
