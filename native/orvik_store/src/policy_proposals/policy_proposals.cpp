#include "orvik_store/policy_proposals/policy_proposals.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::policy_proposals {

using nlohmann::json;
using orvik_common::json::Fields;

namespace {

bool proposal_body_parses(const json& value) {
    if (!value.is_string()) return false;
    try {
        orvik_common::json::parse(value.get_ref<const std::string&>());
        return true;
    } catch (const orvik_common::json::ParseError&) {
        return false;
    }
}

bool proposal_time_fits(const json& value) {
    return value.is_number_integer() && (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT64_MAX : true);
}

}  // namespace

json snapshot(store::Store& store, const json& previous) {
    json archived = json::array();
    if (previous.is_null()) return archived;
    if (!previous.is_array()) throw store::StoreError::write_refused("Invalid archived policy proposals.");
    for (const json& element : previous) {
        const json& company = Fields(element).at("companyId");
        if (!(company.is_string() && company == store.company_id()) ||
            !proposal_time_fits(Fields(element).at("createdAt"))) {
            throw store::StoreError::write_refused("Archived policy proposal scope is invalid.");
        }
        if (!proposal_body_parses(Fields(element).at("bodyJson"))) {
            throw store::StoreError::write_refused("Invalid archived policy proposal.");
        }
        archived.push_back(json{{"bodyJson", element.at("bodyJson")},
                                {"companyId", company},
                                {"createdAt", element.at("createdAt")},
                                {"origin", Fields(element).at("origin")}});
    }
    return archived;
}

}  // namespace orvik_store::policy_proposals
