#pragma once
// Cloud sync set-up, the connection banner, record-id aliases and moving a
// workspace to another company. JSON documents cross as text: a data set is
// one object of collections plus "company"; a mutation list is an array of
// upload-queue entries {"table", "recordId", "companyId", "payload"}.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik_bridge::api::domain {

struct DomainCloudSyncCredentials {
    std::string token;  // as stored, untrimmed
    std::string upload_endpoint;
    std::string shape_base_url;
    std::string status_endpoint;
    std::optional<std::string> summary_endpoint;
    std::optional<std::string> pull_endpoint;  // trimmed; absent when blank
    std::string expires_at;
    bool operator==(const DomainCloudSyncCredentials&) const = default;
};

struct DomainConnectionBannerInput {
    bool has_lan_connection = false;  // holds a connection to a shop server
    bool has_cloud_sync = false;
    bool network_online = false;
    std::string device_mode;  // "client", "server" or "unconfigured"
    std::string last_error;
    std::string sync_mode;  // "online", "offline", "syncing" or "error"
    bool operator==(const DomainConnectionBannerInput&) const = default;
};

struct DomainConnectionBanner {
    std::string message;
    std::string reason;  // "network" or "sync"
    bool operator==(const DomainConnectionBanner&) const = default;
};

struct DomainRehomedCollection {
    std::string collection;  // the data set key
    std::int64_t row_count = 0;
    bool operator==(const DomainRehomedCollection&) const = default;
};

struct DomainWorkspaceRehomePlan {
    std::vector<DomainRehomedCollection> collections;  // most rows first
    std::string current_company_id;
    std::int64_t mutation_count = 0;
    std::string target_company_id;
    std::int64_t row_count = 0;
    bool operator==(const DomainWorkspaceRehomePlan&) const = default;
};

struct DomainStrandedQueueCompany {
    std::string company_id;
    std::int64_t mutation_count = 0;
    bool operator==(const DomainStrandedQueueCompany&) const = default;
};

struct DomainQueueRepairPlan {
    std::vector<DomainStrandedQueueCompany> stranded_companies;  // most mutations first
    std::string company_id;
    std::int64_t mutation_count = 0;
    bool operator==(const DomainQueueRepairPlan&) const = default;
};

std::optional<DomainCloudSyncCredentials> domain_read_cloud_sync_credentials(const std::string& sync_json);
std::optional<DomainConnectionBanner> domain_resolve_connection_banner(const DomainConnectionBannerInput& input);
std::string domain_apply_record_aliases_to_dataset_json(const std::string& dataset_json,
                                                        const std::string& aliases_json);
std::string domain_rewrite_mutation_aliases_json(const std::string& mutations_json, const std::string& aliases_json);
std::string domain_rehome_dataset_json(const std::string& dataset_json, const std::string& from_company_id,
                                       const std::string& to_company_id);
std::string domain_rehome_pending_mutations_json(const std::string& mutations_json, const std::string& from_company_id,
                                                 const std::string& to_company_id);
// Fails with "CompanyIdUnreadable" or "NullRow" besides the reader's messages.
std::optional<DomainWorkspaceRehomePlan> domain_plan_workspace_rehome_json(
    const std::string& dataset_json, const std::optional<std::string>& target_company_id,
    const std::string& mutations_json);
std::string domain_repair_queued_mutations_json(const std::string& mutations_json, const std::string& company_id);
std::optional<DomainQueueRepairPlan> domain_plan_queue_company_repair_json(const std::optional<std::string>& company_id,
                                                                           const std::string& mutations_json);

}  // namespace orvik_bridge::api::domain
