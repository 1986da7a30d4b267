#pragma once
// Moving a workspace's data set and upload queue from one company to another,
// and the plans that count what such a move touches. Company ids are compared
// as given unless a function says it trims them.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::replication {

// A mutation belongs to the company when its payload's "companyId" or
// "company_id", its own "companyId" or, for the company tables, its
// "recordId" is that text.
bool mutation_belongs_to_company(const nlohmann::json& mutation, std::string_view company_id);
// The first of those four that is a text, even an empty one.
std::optional<std::string> mutation_company_id(const nlohmann::json& mutation);

struct RehomedCollection {
    std::string collection;  // the data set key
    std::int64_t row_count = 0;
};

struct WorkspaceRehomePlan {
    std::vector<RehomedCollection> collections;  // most rows first
    std::string current_company_id;
    std::int64_t mutation_count = 0;  // queued mutations of the current company
    std::string target_company_id;
    std::int64_t row_count = 0;
};

enum class WorkspaceRehomeError { CompanyIdUnreadable, NullRow };

// what() is the code's name: "CompanyIdUnreadable" or "NullRow".
class WorkspaceRehomeRefused : public std::runtime_error {
  public:
    explicit WorkspaceRehomeRefused(WorkspaceRehomeError code);
    WorkspaceRehomeError code() const { return code_; }

  private:
    WorkspaceRehomeError code_;
};

// None when the trimmed target or company is empty or both are equal; throws
// WorkspaceRehomeRefused when the data set's company id cannot be read or a
// counted collection holds a null.
std::optional<WorkspaceRehomePlan> plan_workspace_rehome(const nlohmann::json& dataset,
                                                         const std::optional<std::string>& target_company_id,
                                                         const std::vector<nlohmann::json>& mutations);

nlohmann::json rehome_dataset(const nlohmann::json& dataset, const std::string& from_company_id,
                              const std::string& to_company_id);

std::vector<nlohmann::json> rehome_pending_mutations(const std::vector<nlohmann::json>& mutations,
                                                     const std::string& from_company_id,
                                                     const std::string& to_company_id);

// Each mutation routed to another non-empty company is moved to company_id.
std::vector<nlohmann::json> repair_queued_mutations(const std::vector<nlohmann::json>& mutations,
                                                    const std::string& company_id);

struct StrandedQueueCompany {
    std::string company_id;
    std::int64_t mutation_count = 0;
};

struct QueueRepairPlan {
    std::vector<StrandedQueueCompany> stranded_companies;  // most mutations first
    std::string company_id;                                // trimmed
    std::int64_t mutation_count = 0;
};

std::optional<QueueRepairPlan> plan_queue_company_repair(const std::optional<std::string>& company_id,
                                                         const std::vector<nlohmann::json>& mutations);

}  // namespace orvik_core::replication
