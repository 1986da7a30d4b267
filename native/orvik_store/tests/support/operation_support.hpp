#pragma once
// Shared helpers of the recorded-operation tests: the dispatcher's context,
// refusal capture and the row counts an operation may change.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/operation_receipts/contract.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::test_support {

// The cloud command summary the dispatcher hands to every operation.
inline nlohmann::json command_context(const std::string& command_id = "cmd-1") {
    return {{"cloudCommandId", command_id},
            {"custodyGrant", nullptr},
            {"authorityEpoch", 1},
            {"hubSequence", 1},
            {"payloadHash", "hash-" + command_id}};
}

// The refusal sentence of a call, "(none)" when it answered, "fault: ..." for
// any other store error.
inline std::string refusal_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const store::StoreError& e) {
        return e.kind() == store::StoreError::Kind::WriteRefused ? e.what() : "fault: " + std::string(e.what());
    }
    return "(none)";
}

inline std::int64_t row_count(store::Store& store, const std::string& table) {
    auto query = store.connection().prepare("SELECT count(*) FROM \"" + table + "\"");
    query.step();
    return query.column_int(0);
}

// Rows of every table the command may write, and of the receipts and outbox.
inline std::map<std::string, std::int64_t> manifest_counts(store::Store& store, const std::string& command) {
    std::map<std::string, std::int64_t> counts;
    if (const auto writes = operation_receipts::writes(command))
        for (const auto& [table, mode] : *writes) counts[table] = row_count(store, table);
    for (const char* table : {"backoffice_operation_receipts", "pending_mutations"})
        counts[table] = row_count(store, table);
    return counts;
}

// Runs the call as the dispatcher does: inside one transaction that a
// refusal or fault rolls back whole.
inline nlohmann::json dispatch(store::Store& store, const std::function<nlohmann::json(store::Store&)>& call) {
    return store.transaction([&](store::Store& s) { return call(s); });
}

}  // namespace orvik_store::test_support
