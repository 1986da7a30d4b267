#pragma once
// Small pieces the restore tests share: a valid proposal and archives built
// around a dump.

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/backup/oqz_backup.hpp"

namespace orvik_store::backup_test {

inline constexpr const char* kProposalOrigin = "https://cloud.example/";
inline constexpr const char* kProposalKey = "0b6f4a52-3c1e-4d7a-9a4f-2b8e1c7d9e10";

inline std::string proposal_body(const std::string& key = kProposalKey, const std::string& author = "u-admin") {
    return nlohmann::json{{"submissionKey", key},
                          {"workspaceUserId", author},
                          {"document", {{"expected_version", 0}, {"rules", nlohmann::json::array()}}}}
        .dump();
}

inline nlohmann::json archived_proposal(const std::string& company, const std::string& body = proposal_body()) {
    return {{"companyId", company}, {"origin", kProposalOrigin}, {"bodyJson", body}, {"createdAt", 1700000000000}};
}

inline backup::OqzBackup archive_of(const nlohmann::json& dump,
                                    const std::string& created_at = "2026-04-01T10:00:00Z") {
    backup::OqzManifest manifest;
    manifest.created_at = created_at;
    return backup::OqzBackup(manifest, dump, {}, std::nullopt, std::nullopt, {});
}

}  // namespace orvik_store::backup_test
