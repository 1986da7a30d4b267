#pragma once
// The generic way to read and write the rows of one entity table. Every write
// passes the write road: policy, authority guard, sink hooks, retirement
// checks, SQL, change note, and finally the sink's record of each row.

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_store/outbox/mutation_sink.hpp"
#include "orvik_store/schema/schema.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::store {

// Answers a refusal text, or nothing when the write may go on.
using WritePolicy = std::function<std::optional<std::string>()>;

inline constexpr const char* kRetiredRow =
    "This record was deleted in the cloud. Recreate it with a new identity.";
inline constexpr const char* kRetiredParent = "This record belongs to a retired identity";
inline constexpr const char* kMissingReason = "Pick a reason for this stock adjustment.";
inline constexpr const char* kReasonNotAllowed = "That reason can't be picked for an adjustment.";
inline constexpr const char* kOtherWithoutNote =
    "Say what happened in the note when the reason is Other.";

class EntityRepository {
public:
    // Throws UnknownTable when the name is not a catalogue table.
    EntityRepository(store::Store& store, std::string_view table);
    EntityRepository(EntityRepository&&) noexcept = default;
    EntityRepository& operator=(EntityRepository&&) noexcept = default;

    EntityRepository with_mutations(std::unique_ptr<outbox::MutationSink> sink) &&;
    EntityRepository with_write_policy(WritePolicy policy) &&;
    EntityRepository with_adjustment_checks(bool on) &&;
    void set_mutations(std::unique_ptr<outbox::MutationSink> sink);
    void set_write_policy(WritePolicy policy);

    const schema::TableSpec& table() const { return *table_; }
    store::Store& store() const { return *store_; }
    outbox::MutationSink& sink() const { return *sink_; }
    bool adjustment_checks() const { return adjustment_checks_; }
    std::optional<std::string> ask_write_policy() const;

    // Reads: no hooks, no transaction of their own.
    std::vector<nlohmann::json> all() const;
    std::optional<nlohmann::json> by_id(std::string_view id) const;

    // Writes.
    void save(const nlohmann::json& row);
    void save_all(const std::vector<nlohmann::json>& rows);
    void write_all(const std::vector<nlohmann::json>& rows);
    void upsert(const nlohmann::json& row);
    void record(const nlohmann::json& row);
    std::size_t purge(const std::vector<std::string>& ids);

    // The stock-movement steps of the write road.
    std::vector<nlohmann::json> stamp_authors(const std::vector<nlohmann::json>& rows);
    std::vector<nlohmann::json> fill_adjustment_quantities(const std::vector<nlohmann::json>& rows);
    void refuse_unreasoned_adjustments(const std::vector<nlohmann::json>& rows);

private:
    void write_road(const std::vector<nlohmann::json>& rows);

    store::Store* store_;
    const schema::TableSpec* table_;
    WritePolicy write_policy_;
    std::unique_ptr<outbox::MutationSink> sink_;
    bool adjustment_checks_ = false;
};

// "delete" for a non-blank "deleted_at", "insert" for the integer version 1,
// "update" otherwise.
const char* operation_of(const nlohmann::json& row);

// The SELECT of all() for a table name.
std::string all_sql(std::string_view table);

// Stock on hand of a product at a location (live movements of the company).
double on_hand_at(store::Store& store, std::string_view product_id, std::string_view location_id);

}  // namespace orvik_store::store
