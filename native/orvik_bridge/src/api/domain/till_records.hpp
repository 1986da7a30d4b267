#pragma once
// The till's records in the core's terms, for every group that hands them on.

#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_core/restaurant/configured_sale_totals.hpp"

namespace orvik_bridge::api::domain {

orvik_core::restaurant::TaxSettings core_tax_settings(const DomainTaxSettings& settings);
DomainConfiguredSaleTotals domain_configured_sale_totals(const orvik_core::restaurant::ConfiguredSaleTotals& totals);

}  // namespace orvik_bridge::api::domain
