#pragma once
// The outbox queue "pending_mutations": items read in upload order, counted,
// stored by callers with their own ids, and forgotten once delivered.
// Every operation passes the database error through unchanged.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::outbox {

struct PendingMutation {
    std::string id;
    std::string table;
    std::string operation;
    std::string record_id;
    std::string created_at;
    // Absent for NULL or unparseable text. Shared, so the record copies freely.
    std::shared_ptr<const nlohmann::json> payload;

    bool has_payload() const { return payload != nullptr; }
};

// The upsert shared with the outbox sink: a new id takes MAX(sequence)+1 over
// the whole table, an existing id keeps its sequence.
extern const char* const kEnqueueSql;

void create_indexes(sqlite::Connection& connection);
std::vector<PendingMutation> read_pending_mutations(sqlite::Connection& connection, std::string_view company_id);
std::int64_t count_pending_mutations(sqlite::Connection& connection, std::string_view company_id);
std::vector<std::string> pending_record_ids(sqlite::Connection& connection, std::string_view company_id,
                                            std::string_view table);
void enqueue_pending_mutation(sqlite::Connection& connection, std::string_view company_id,
                              const PendingMutation& mutation);
// All or none of the listed items are deleted.
void forget_pending_mutations(sqlite::Connection& connection, std::string_view company_id,
                              const std::vector<std::string>& ids);
// Number of deleted items; "app_users" also removes its roster items.
std::int64_t forget_pending_mutations_for(sqlite::Connection& connection, std::string_view company_id,
                                          std::string_view table, const std::vector<std::string>& record_ids);

// Stores one item with the upsert above; payload_text null gives SQL NULL.
void store_item(sqlite::Connection& connection, std::string_view id, std::string_view company_id,
                std::string_view table, std::string_view operation, std::string_view record_id,
                const std::string* payload_text, std::string_view created_at);

}  // namespace orvik_store::outbox
