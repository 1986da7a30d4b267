#include "orvik_core/replication/workspace_rehome.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "orvik_core/text/js_string.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::replication {

using nlohmann::json;

namespace {

bool is_company_table(const json& mutation) {
    const auto table = mutation.find("table");
    return table != mutation.end() && table->is_string() && (*table == "companies" || *table == "company_settings");
}

const std::string* text_at(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

// The four places a mutation names its company, in order.
std::vector<const std::string*> company_texts(const json& mutation) {
    std::vector<const std::string*> out;
    if (!mutation.is_object()) return out;
    if (const auto payload = mutation.find("payload"); payload != mutation.end() && payload->is_object()) {
        out.push_back(text_at(*payload, "companyId"));
        out.push_back(text_at(*payload, "company_id"));
    }
    out.push_back(text_at(mutation, "companyId"));
    if (is_company_table(mutation)) out.push_back(text_at(mutation, "recordId"));
    return out;
}

json rehome_mutation(const json& mutation, const std::string& from, const std::string& to) {
    json copy = mutation;
    if (text_at(copy, "companyId")) copy["companyId"] = to;
    const bool company_table = is_company_table(mutation);
    if (company_table) {
        if (const auto* record = text_at(copy, "recordId"); record && *record == from) copy["recordId"] = to;
    }
    const auto payload = copy.find("payload");
    if (payload == copy.end() || !payload->is_object()) return copy;
    json& body = *payload;
    const bool snake = text_at(body, "company_id") != nullptr;
    const bool camel = text_at(body, "companyId") != nullptr;
    if (snake) body["company_id"] = to;
    if (camel || !snake) body["companyId"] = to;
    if (company_table) {
        if (const auto* id = text_at(body, "id"); id && *id == from) body["id"] = to;
    }
    return copy;
}

}  // namespace

WorkspaceRehomeRefused::WorkspaceRehomeRefused(WorkspaceRehomeError code)
    : std::runtime_error(code == WorkspaceRehomeError::CompanyIdUnreadable ? "CompanyIdUnreadable" : "NullRow"),
      code_(code) {}

bool mutation_belongs_to_company(const json& mutation, std::string_view company_id) {
    for (const std::string* text : company_texts(mutation))
        if (text && *text == company_id) return true;
    return false;
}

std::optional<std::string> mutation_company_id(const json& mutation) {
    for (const std::string* text : company_texts(mutation))
        if (text) return *text;
    return std::nullopt;
}

std::optional<WorkspaceRehomePlan> plan_workspace_rehome(const json& dataset,
                                                         const std::optional<std::string>& target_company_id,
                                                         const std::vector<json>& mutations) {
    const std::string target = text::trim_white_space(target_company_id.value_or(""));
    const json* company = nullptr;
    if (dataset.is_object())
        if (const auto found = dataset.find("company"); found != dataset.end()) company = &*found;
    const std::string* company_id = company ? text_at(*company, "id") : nullptr;
    if (!company_id) throw WorkspaceRehomeRefused(WorkspaceRehomeError::CompanyIdUnreadable);
    const std::string current = text::trim_white_space(*company_id);
    if (target.empty() || current.empty() || target == current) return std::nullopt;

    WorkspaceRehomePlan plan;
    for (const auto& [key, collection] : dataset.items()) {  // keys ascending
        if (!collection.is_array()) continue;
        const bool holds_companies = std::any_of(collection.begin(), collection.end(),
                                                 [](const json& row) { return text_at(row, "companyId") != nullptr; });
        if (!holds_companies) continue;
        std::int64_t rows = 0;
        for (const auto& row : collection) {
            if (row.is_null()) throw WorkspaceRehomeRefused(WorkspaceRehomeError::NullRow);
            if (const auto* id = text_at(row, "companyId"); id && *id == current) ++rows;
        }
        if (rows > 0) plan.collections.push_back({key, rows});
    }
    std::stable_sort(plan.collections.begin(), plan.collections.end(), [](const auto& a, const auto& b) {
        if (a.row_count != b.row_count) return a.row_count > b.row_count;
        return text::js_locale_compare(a.collection, b.collection) < 0;
    });
    for (const auto& collection : plan.collections) plan.row_count += collection.row_count;
    plan.mutation_count = std::count_if(mutations.begin(), mutations.end(),
                                        [&](const json& m) { return mutation_belongs_to_company(m, current); });
    plan.current_company_id = current;
    plan.target_company_id = target;
    return plan;
}

json rehome_dataset(const json& dataset, const std::string& from_company_id, const std::string& to_company_id) {
    json out = dataset.is_object() ? dataset : json::object();
    if (dataset.is_object()) {
        for (auto& [key, collection] : out.items()) {
            if (!collection.is_array()) continue;
            for (auto& row : collection)
                if (const auto* id = text_at(row, "companyId"); id && *id == from_company_id)
                    row["companyId"] = to_company_id;
        }
    }
    json company = dataset.is_object() && dataset.contains("company") && dataset["company"].is_object()
                       ? dataset["company"]
                       : json::object();
    company["companyId"] = to_company_id;
    company["id"] = to_company_id;
    out["company"] = std::move(company);
    return out;
}

std::vector<json> rehome_pending_mutations(const std::vector<json>& mutations, const std::string& from_company_id,
                                           const std::string& to_company_id) {
    std::vector<json> out;
    out.reserve(mutations.size());
    for (const auto& mutation : mutations)
        out.push_back(mutation.is_object() && mutation_belongs_to_company(mutation, from_company_id)
                          ? rehome_mutation(mutation, from_company_id, to_company_id)
                          : mutation);
    return out;
}

std::vector<json> repair_queued_mutations(const std::vector<json>& mutations, const std::string& company_id) {
    std::vector<json> out;
    out.reserve(mutations.size());
    for (const auto& mutation : mutations) {
        const auto company = mutation_company_id(mutation);
        if (company && !company->empty() && *company != company_id)
            out.push_back(rehome_mutation(mutation, *company, company_id));
        else
            out.push_back(mutation);
    }
    return out;
}

std::optional<QueueRepairPlan> plan_queue_company_repair(const std::optional<std::string>& company_id,
                                                         const std::vector<json>& mutations) {
    const std::string company = text::trim_white_space(company_id.value_or(""));
    if (company.empty()) return std::nullopt;
    QueueRepairPlan plan;
    plan.company_id = company;
    for (const auto& mutation : mutations) {
        const auto other = mutation_company_id(mutation);
        if (!other || other->empty() || *other == company) continue;
        auto found = std::find_if(plan.stranded_companies.begin(), plan.stranded_companies.end(),
                                  [&](const auto& s) { return s.company_id == *other; });
        if (found == plan.stranded_companies.end())
            plan.stranded_companies.push_back({*other, 1});
        else
            ++found->mutation_count;
        ++plan.mutation_count;
    }
    if (plan.mutation_count == 0) return std::nullopt;
    std::stable_sort(plan.stranded_companies.begin(), plan.stranded_companies.end(),
                     [](const auto& a, const auto& b) { return a.mutation_count > b.mutation_count; });
    return plan;
}

}  // namespace orvik_core::replication
