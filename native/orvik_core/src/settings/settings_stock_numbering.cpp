// The experience, inventory and numbering sections.

#include <cmath>

#include "orvik_core/sales/document_numbering.hpp"
#include "orvik_core/stock/costing/stock_costing_records.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

namespace {

constexpr const char* kPrefixKeys[] = {"customerPaymentPrefix", "invoicePrefix",        "posOrderPrefix",
                                       "purchaseOrderPrefix",   "receiptPrefix",        "restaurantOrderPrefix",
                                       "salesOrderPrefix",      "salesQuotePrefix",     "shipmentPrefix",
                                       "stockMovementPrefix",   "supplierPaymentPrefix"};

std::string normalized_prefix(const std::string& text) {
    std::string out = sales::reduce_to_code(text::upper(trim(text)));
    // Cut before trimming: a cut just after a separator must not leave a "-"
    // that the next normalisation would drop (numbers would change form).
    out.resize(std::min<std::size_t>(out.size(), 12));
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

}  // namespace

json default_experience() { return {{"businessType", "wholesale"}, {"mode", "advanced"}}; }

json default_inventory() { return {{"allowNegativeStock", true}}; }

json default_numbering() {
    return {{"customerPaymentPrefix", "CPAY"}, {"invoicePrefix", "INV"},      {"minDigits", 4},
            {"posOrderPrefix", "POS"},         {"purchaseOrderPrefix", "PO"}, {"receiptPrefix", "RCPT"},
            {"restaurantOrderPrefix", "RST"},  {"salesOrderPrefix", "SO"},    {"salesQuotePrefix", "SQ"},
            {"shipmentPrefix", "SHP"},         {"stockMovementPrefix", "M"},  {"supplierPaymentPrefix", "SPAY"}};
}

json build_experience(Build& b) {
    const SectionReader r(section_of(b.input, "experience"), b.defaults.at("experience"));
    return {{"businessType", r.choice("businessType", {"restaurant", "wholesale", "retail"})},
            {"mode", r.choice("mode", {"advanced", "simple"})}};
}

bool allow_negative_stock(const Build& b) {
    const SectionReader inventory(section_of(b.input, "inventory"), b.defaults.at("inventory"));
    bool allowed = inventory.default_flag("allowNegativeStock");
    if (const json* pos = section_of(b.input, "pos")) {
        auto v = pos->find("allowOutOfStockSales");
        if (v != pos->end() && v->is_boolean()) allowed = v->get<bool>();
    }
    if (const json* v = inventory.value("allowNegativeStock"); v != nullptr && v->is_boolean())
        allowed = v->get<bool>();
    return allowed;
}

json build_inventory(Build& b) {
    json out = {{"allowNegativeStock", allow_negative_stock(b)}};
    if (const json* section = section_of(b.input, "inventory")) {
        auto costing = section->find("costing");
        if (costing != section->end() && costing->is_object()) out["costing"] = stock::normalize_costing(*costing);
    }
    return out;
}

json build_numbering(Build& b) {
    const SectionReader r(section_of(b.input, "numbering"), b.defaults.at("numbering"));
    json out = json::object();
    for (const char* key : kPrefixKeys) {
        const std::string& fallback = r.default_text(key);
        const json* v = r.value(key);
        std::string prefix = normalized_prefix(v != nullptr && v->is_string() ? v->get<std::string>() : fallback);
        out[key] = prefix.empty() ? fallback : prefix;
    }
    double digits = r.number("minDigits").value_or(r.default_number("minDigits"));
    digits = std::floor(std::fmin(std::fmax(digits, 1.0), 8.0) + 0.5);
    out["minDigits"] = static_cast<int>(digits);
    return out;
}

void finish_numbering(Build& b) {
    const json* section = section_of(b.input, "numbering");
    if (section == nullptr || !section->contains("perLocation")) return;
    const json& v = section->at("perLocation");
    b.output["numbering"]["perLocation"] = v.is_boolean() ? v.get<bool>() : false;
}

}  // namespace orvik_core::settings
