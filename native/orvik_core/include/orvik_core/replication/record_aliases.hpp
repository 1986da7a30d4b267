#pragma once
// Record-id aliases: when the server renames a record a device created, the
// new id is carried into a data set and into the upload queue, wherever the
// record is referred to.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace orvik_core::replication {

struct SyncRecordAlias {
    std::string table;  // snake_case table name
    std::string from_record_id;
    std::string to_record_id;

    // Each member the empty text when missing or not a text.
    static SyncRecordAlias from_json(const nlohmann::json& value);
};

// The aliases of a JSON value; a value other than an array gives none.
std::vector<SyncRecordAlias> sync_record_aliases(const nlohmann::json& value);

// A new data set with every aliased id replaced and records that end up with
// one id reduced to the first. No aliases, or a data set that is not an
// object: the data set as it is.
nlohmann::json apply_record_aliases_to_dataset(const nlohmann::json& dataset,
                                               const std::vector<SyncRecordAlias>& aliases);

// Each object mutation with its "recordId" and "payload" rewritten under its
// "table"; other values as they are. No aliases: the list as it is.
std::vector<nlohmann::json> rewrite_mutation_aliases(const std::vector<nlohmann::json>& mutations,
                                                     const std::vector<SyncRecordAlias>& aliases);

}  // namespace orvik_core::replication
