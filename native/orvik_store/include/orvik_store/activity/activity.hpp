#pragma once
// The audit log's buffer: writes observed through activity sinks wait here
// until the outermost transaction commits, following savepoint rollbacks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvik_common/time/time_text.hpp"
#include "orvik_store/store/single_thread_cell.hpp"

namespace orvik_store::store {
class Store;
}
namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::activity {

// Who acted, on which device and till. All absent is a valid context.
struct ActivityContext {
    std::optional<std::string> actor_id;
    std::optional<std::string> actor_name;
    std::optional<std::string> device_id;
    std::optional<std::string> device_name;
    std::optional<std::string> terminal_name;

    bool operator==(const ActivityContext&) const = default;
};

struct Observation {
    std::string table;
    std::string record_id;
    std::string operation;  // "insert", "update" or "delete"
    std::shared_ptr<const ActivityContext> context;
};

// (table, record id) -> the stored row before the transaction first touched
// it; a null pointer records that the row did not exist.
using BeforeImages = std::map<std::pair<std::string, std::string>, std::shared_ptr<const nlohmann::json>>;

class ActivityBuffer;

// Turns a commit's observations into audit rows (installed by the audit log).
using EntryWriter = std::function<void(store::Store&, ActivityBuffer&, std::vector<Observation>, BeforeImages)>;

class ActivityBuffer {
  public:
    ActivityBuffer() = default;
    ActivityBuffer(const ActivityBuffer&) = delete;
    ActivityBuffer& operator=(const ActivityBuffer&) = delete;

    // A savepoint began: remember how many observations it starts after.
    void begin();
    // A savepoint ended (whether or not its statement succeeded).
    void end(bool committed);
    // Drops every observation and before image; marks stay.
    void clear();

    bool has_pending() const;
    std::size_t observation_count() const;
    std::size_t mark_count() const;

    void observe(Observation observation);
    std::vector<Observation> observations() const;

    bool has_before_image(const std::string& table, const std::string& id) const;
    // The first image of a key wins; later calls for the same key change nothing.
    void keep_before_image(const std::string& table, const std::string& id, std::shared_ptr<const nlohmann::json> row);
    std::size_t before_image_count() const;

    std::vector<Observation> take_observations();
    BeforeImages take_before_images();

    std::uint32_t& entry_counter() { return entry_counter_; }

    void set_entry_writer(EntryWriter writer) { entry_writer_ = std::move(writer); }
    const EntryWriter& entry_writer() const { return entry_writer_; }

  private:
    store::SingleThreadCell<std::vector<Observation>> observations_;
    store::SingleThreadCell<std::vector<std::size_t>> marks_;
    store::SingleThreadCell<BeforeImages> before_images_;
    std::uint32_t entry_counter_ = 0;
    EntryWriter entry_writer_;
};

// Writes the buffered observations as audit rows in a nested transaction of
// the store (the installed entry writer, or write_entries). Never fails: a
// failure is reported on standard error and the surrounding commit goes on.
void flush(store::Store& store);

// The stored row of a workspace table by id, of any company and deleted or
// not; nothing when there is no such row or the table is not a workspace table.
std::optional<nlohmann::json> read(sqlite::Connection& connection, std::string_view table, std::string_view id);

// The row's "updated_at" as stored when it is non-blank text, else the current time.
std::string stamp_of(const nlohmann::json& row);

// Deletes the company's audit rows created more than 90 days before `now`
// (not queued for sync). Returns how many were deleted.
std::uint64_t prune_device_log(store::Store& store, orvik_common::time::Instant now);

}  // namespace orvik_store::activity
