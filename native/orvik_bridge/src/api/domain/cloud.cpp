#include "orvik_bridge/api/domain/cloud.hpp"

#include <nlohmann/json.hpp>

#include "api/domain/domain_rules_reading.hpp"
#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/replication/cloud_connection.hpp"
#include "orvik_core/replication/record_aliases.hpp"
#include "orvik_core/replication/workspace_rehome.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;
namespace replication = orvik_core::replication;

namespace {

json read_any(const std::string& text) { return orvik_common::json::parse(text); }

// A mutation list that must be an array (of any values).
std::vector<json> read_mutation_array(const std::string& text) {
    json value = parse(text, "mutations");
    if (!value.is_array()) refuse("mutations", "mutations must be a list.");
    return std::vector<json>(std::make_move_iterator(value.begin()), std::make_move_iterator(value.end()));
}

std::string write_list(const std::vector<json>& values) { return orvik_common::json::write_json(json(values)); }

}  // namespace

std::optional<DomainCloudSyncCredentials> domain_read_cloud_sync_credentials(const std::string& sync_json) {
    return fallible([&]() -> std::optional<DomainCloudSyncCredentials> {
        const auto read = replication::read_cloud_sync_credentials(read_any(sync_json));
        if (!read) return std::nullopt;
        return DomainCloudSyncCredentials{read->token,           read->upload_endpoint,  read->shape_base_url,
                                          read->status_endpoint, read->summary_endpoint, read->pull_endpoint,
                                          read->expires_at};
    });
}

std::optional<DomainConnectionBanner> domain_resolve_connection_banner(const DomainConnectionBannerInput& input) {
    return infallible([&]() -> std::optional<DomainConnectionBanner> {
        const auto banner = replication::resolve_connection_banner({input.has_lan_connection, input.has_cloud_sync,
                                                                    input.network_online, input.device_mode,
                                                                    input.last_error, input.sync_mode});
        if (!banner) return std::nullopt;
        return DomainConnectionBanner{banner->message, banner->reason};
    });
}

std::string domain_apply_record_aliases_to_dataset_json(const std::string& dataset_json,
                                                        const std::string& aliases_json) {
    return fallible([&] {
        const json dataset = read_any(dataset_json);
        const auto aliases = replication::sync_record_aliases(read_any(aliases_json));
        return orvik_common::json::write_json(replication::apply_record_aliases_to_dataset(dataset, aliases));
    });
}

std::string domain_rewrite_mutation_aliases_json(const std::string& mutations_json, const std::string& aliases_json) {
    return fallible([&] {
        const json value = read_any(mutations_json);
        const auto aliases = replication::sync_record_aliases(read_any(aliases_json));
        std::vector<json> mutations;
        if (value.is_array()) mutations.assign(value.begin(), value.end());
        return write_list(replication::rewrite_mutation_aliases(mutations, aliases));
    });
}

std::string domain_rehome_dataset_json(const std::string& dataset_json, const std::string& from_company_id,
                                       const std::string& to_company_id) {
    return fallible([&] {
        return orvik_common::json::write_json(
            replication::rehome_dataset(read_any(dataset_json), from_company_id, to_company_id));
    });
}

std::string domain_rehome_pending_mutations_json(const std::string& mutations_json, const std::string& from_company_id,
                                                 const std::string& to_company_id) {
    return fallible([&] {
        return write_list(
            replication::rehome_pending_mutations(read_mutation_array(mutations_json), from_company_id, to_company_id));
    });
}

std::optional<DomainWorkspaceRehomePlan> domain_plan_workspace_rehome_json(
    const std::string& dataset_json, const std::optional<std::string>& target_company_id,
    const std::string& mutations_json) {
    return fallible([&]() -> std::optional<DomainWorkspaceRehomePlan> {
        const json dataset = read_any(dataset_json);
        const auto mutations = read_mutation_array(mutations_json);
        std::optional<replication::WorkspaceRehomePlan> plan;
        try {
            plan = replication::plan_workspace_rehome(dataset, target_company_id, mutations);
        } catch (const replication::WorkspaceRehomeRefused& refused) {
            throw DomainError(refused.what());
        }
        if (!plan) return std::nullopt;
        DomainWorkspaceRehomePlan out{
            {}, plan->current_company_id, plan->mutation_count, plan->target_company_id, plan->row_count};
        for (const auto& c : plan->collections) out.collections.push_back({c.collection, c.row_count});
        return out;
    });
}

std::string domain_repair_queued_mutations_json(const std::string& mutations_json, const std::string& company_id) {
    return fallible([&] {
        return write_list(replication::repair_queued_mutations(read_mutation_array(mutations_json), company_id));
    });
}

std::optional<DomainQueueRepairPlan> domain_plan_queue_company_repair_json(const std::optional<std::string>& company_id,
                                                                           const std::string& mutations_json) {
    return fallible([&]() -> std::optional<DomainQueueRepairPlan> {
        const auto plan = replication::plan_queue_company_repair(company_id, read_mutation_array(mutations_json));
        if (!plan) return std::nullopt;
        DomainQueueRepairPlan out{{}, plan->company_id, plan->mutation_count};
        for (const auto& s : plan->stranded_companies)
            out.stranded_companies.push_back({s.company_id, s.mutation_count});
        return out;
    });
}

}  // namespace orvik_bridge::api::domain
