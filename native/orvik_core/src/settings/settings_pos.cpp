// The till ("pos") section.

#include <algorithm>
#include <cmath>

#include "orvik_core/accounts/payment_methods.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

std::string normalize_payment_method_id(const json* value) {
    if (value == nullptr || !value->is_string()) return "";
    const std::string lowered = text::lower(trim(value->get_ref<const std::string&>()));
    std::string out;
    bool pending = false;
    for (char32_t c : text::code_points(lowered)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (pending && !out.empty()) out.push_back('_');
            pending = false;
            out.push_back(static_cast<char>(c));
        } else {
            pending = true;
        }
    }
    if (pending && !out.empty()) out.push_back('_');
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.substr(0, 48);
}

// Trimmed, cut, case-insensitively distinct texts of a list, at most `limit`.
json distinct_names(const json& list, std::size_t units, std::size_t limit) {
    json out = json::array();
    std::vector<std::string> seen;
    for (const json& entry : list) {
        if (out.size() >= limit) break;
        if (!entry.is_string()) continue;
        const std::string name = text::truncate_utf16(trim(entry.get_ref<const std::string&>()), units);
        if (name.empty()) continue;
        const std::string folded = text::lower(name);
        if (std::find(seen.begin(), seen.end(), folded) != seen.end()) continue;
        seen.push_back(folded);
        out.push_back(name);
    }
    return out;
}

std::optional<json> normalize_mobile_money_networks(const json* value) {
    if (value == nullptr || !value->is_array()) return std::nullopt;
    return distinct_names(*value, 40, 12);
}

namespace {

constexpr const char* kPosFlags[] = {
    "allowCreditSales", "allowCustomerCreate",       "allowDraftPrint",   "allowExpenseRecording",
    "autoOpenTill",     "autoResetAfterPayment",     "enableOpenTickets", "promptCloseOnLock",
    "requireCustomer",  "requireRefundVoidApproval", "requireShift",      "requireStockReportBeforeClose"};

std::string label_text(const json& value) {
    if (!value.is_string()) return "";
    const std::string t = trim(value.get_ref<const std::string&>());
    return text::truncate_utf16(t, 60);
}

}  // namespace

json default_pos() {
    return {
        {"allowCreditSales", false},
        {"allowCustomerCreate", true},
        {"allowDraftPrint", false},
        {"allowExpenseRecording", false},
        {"allowOutOfStockSales", true},
        {"autoOpenTill", true},
        {"autoResetAfterPayment", true},
        {"creditDefaultLimit", 0},
        {"creditShopLimit", 0},
        {"creditTermsDays", 30},
        {"defaultCustomerId", nullptr},
        {"defaultLocationId", nullptr},
        {"defaultPaymentMethod", "cash"},
        {"enableOpenTickets", false},
        {"enabledPaymentMethods", {"cash", "card", "mobile_money", "bank", "other"}},
        {"paymentMethodLabels",
         {{"bank", "Bank"}, {"card", "Card"}, {"cash", "Cash"}, {"mobile_money", "Mobile money"}, {"other", "Other"}}},
        {"promptCloseOnLock", true},
        {"requireCustomer", false},
        {"requireRefundVoidApproval", false},
        {"requireShift", true},
        {"requireStockReportBeforeClose", false},
        {"ticketNamePresets", json::array()}};
}

json build_pos(Build& b) {
    const SectionReader r(section_of(b.input, "pos"), b.defaults.at("pos"));
    json out = json::object();
    for (const char* key : kPosFlags) out[key] = r.flag(key);
    out["allowOutOfStockSales"] = allow_negative_stock(b);

    for (const char* key : {"creditDefaultLimit", "creditShopLimit"}) {
        const double x = r.number(key).value_or(r.default_number(key));
        out[key] = js_number_value(x < 0 ? 0.0 : x);
    }
    double terms = r.number("creditTermsDays").value_or(r.default_number("creditTermsDays"));
    out["creditTermsDays"] = static_cast<int>(std::floor(std::fmin(std::fmax(terms, 0.0), 365.0) + 0.5));

    for (const char* key : {"defaultCustomerId", "defaultLocationId"}) {
        const json* v = r.value(key);
        out[key] = v != nullptr && v->is_string() && !v->get_ref<const std::string&>().empty() ? *v : json(nullptr);
    }

    const json& default_methods = r.default_value("enabledPaymentMethods");
    if (!default_methods.is_array()) fail_internal("default is a list");
    json enabled = json::array();
    if (const json* v = r.value("enabledPaymentMethods"); v != nullptr && v->is_array()) {
        for (const json& entry : *v) {
            const std::string id = normalize_payment_method_id(&entry);
            if (!id.empty() && std::find(enabled.begin(), enabled.end(), id) == enabled.end()) enabled.push_back(id);
        }
    }
    if (enabled.empty()) {
        for (const json& entry : default_methods) {
            if (!entry.is_string()) fail_internal("default entry is a string");
            enabled.push_back(entry);
        }
    }
    out["enabledPaymentMethods"] = enabled;

    std::string chosen = normalize_payment_method_id(r.value("defaultPaymentMethod"));
    if (chosen.empty()) chosen = r.default_text("defaultPaymentMethod");
    out["defaultPaymentMethod"] =
        std::find(enabled.begin(), enabled.end(), chosen) != enabled.end() ? json(chosen) : enabled[0];

    const json* given = r.value("paymentMethodLabels");
    if (given != nullptr && !given->is_object()) given = nullptr;
    json labels = json::object();
    for (const json& id : enabled) {
        const auto& key = id.get_ref<const std::string&>();
        std::string label;
        if (given != nullptr)
            if (auto it = given->find(key); it != given->end()) label = label_text(*it);
        labels[key] = label.empty() ? accounts::payment_method_label({}, key) : label;
    }
    if (given != nullptr) {
        for (auto it = given->begin(); it != given->end(); ++it) {
            const json key = it.key();
            const std::string id = normalize_payment_method_id(&key);
            if (id.empty() || labels.contains(id)) continue;
            const std::string label = label_text(it.value());
            if (!label.empty()) labels[id] = label;
        }
    }
    out["paymentMethodLabels"] = labels;

    const json& default_names = r.default_value("ticketNamePresets");
    if (!default_names.is_array()) fail_internal("default is a list");
    const json* names = r.value("ticketNamePresets");
    out["ticketNamePresets"] = names != nullptr && names->is_array() ? distinct_names(*names, 40, 24) : default_names;
    return out;
}

void finish_pos(Build& b) {
    json& pos = b.output["pos"];
    if (!pos.is_object()) fail_internal("normalized pos is an object");
    const json* section = section_of(b.input, "pos");
    const json* value = nullptr;
    if (section != nullptr)
        if (auto it = section->find("mobileMoneyNetworks"); it != section->end()) value = &*it;
    if (auto networks = normalize_mobile_money_networks(value)) pos["mobileMoneyNetworks"] = *networks;
}

}  // namespace orvik_core::settings
