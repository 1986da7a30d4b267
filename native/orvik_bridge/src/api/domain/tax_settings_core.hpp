#pragma once
// The tax settings record as the core's sale-total rules take it.

#include "orvik_bridge/api/domain/tax_settings.hpp"
#include "orvik_core/restaurant/configured_sale_totals.hpp"

namespace orvik_bridge::api::domain {

inline orvik_core::restaurant::TaxSettings core_tax_settings(const DomainTaxSettings& s) {
    return {s.enabled, s.label, s.mode, s.rate_percent, s.registration_number, s.rounding};
}

}  // namespace orvik_bridge::api::domain
