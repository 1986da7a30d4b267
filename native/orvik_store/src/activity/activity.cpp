#include "orvik_store/activity/activity.hpp"

#include <chrono>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include "activity/entries.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::activity {
namespace {

constexpr std::chrono::seconds kDeviceLogKept{7'776'000};  // 90 days

bool blank(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

// Leaves a cached statement reset however the read ends.
struct ResetOnExit {
    sqlite::Statement& statement;
    ~ResetOnExit() { statement.reset(); }
};

}  // namespace

void ActivityBuffer::begin() {
    const auto count = observation_count();
    marks_.with([&](auto& marks) { marks.push_back(count); });
}

void ActivityBuffer::end(bool committed) {
    const bool had_marks = mark_count() > 0;
    if (!had_marks) {
        before_images_.with([](auto& images) { images.clear(); });
        return;
    }
    const auto mark = marks_.with([](auto& marks) {
        const auto last = marks.back();
        marks.pop_back();
        return last;
    });
    if (!committed) {
        observations_.with([&](auto& observations) {
            if (observations.size() > mark) observations.resize(mark);
        });
    }
    if (mark_count() == 0) before_images_.with([](auto& images) { images.clear(); });
}

void ActivityBuffer::clear() {
    observations_.with([](auto& observations) { observations.clear(); });
    before_images_.with([](auto& images) { images.clear(); });
}

bool ActivityBuffer::has_pending() const { return observation_count() > 0; }

std::size_t ActivityBuffer::observation_count() const {
    return observations_.read([](const auto& observations) { return observations.size(); });
}

std::size_t ActivityBuffer::mark_count() const {
    return marks_.read([](const auto& marks) { return marks.size(); });
}

void ActivityBuffer::observe(Observation observation) {
    observations_.with([&](auto& observations) { observations.push_back(std::move(observation)); });
}

std::vector<Observation> ActivityBuffer::observations() const { return observations_.get(); }

bool ActivityBuffer::has_before_image(const std::string& table, const std::string& id) const {
    return before_images_.read([&](const auto& images) { return images.find({table, id}) != images.end(); });
}

void ActivityBuffer::keep_before_image(const std::string& table, const std::string& id,
                                       std::shared_ptr<const nlohmann::json> row) {
    before_images_.with([&](auto& images) { images.try_emplace({table, id}, std::move(row)); });
}

std::size_t ActivityBuffer::before_image_count() const {
    return before_images_.read([](const auto& images) { return images.size(); });
}

std::vector<Observation> ActivityBuffer::take_observations() { return observations_.take(); }

BeforeImages ActivityBuffer::take_before_images() { return before_images_.take(); }

void flush(store::Store& store) {
    auto& buffer = store.activity();
    auto observations = buffer.take_observations();
    auto images = buffer.take_before_images();
    if (observations.empty()) return;
    try {
        store.transaction([&](store::Store& inner) {
            if (const auto& writer = buffer.entry_writer())
                writer(inner, buffer, std::move(observations), std::move(images));
            else
                write_entries(inner, buffer.entry_counter(), std::move(observations), std::move(images));
        });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "activity log: entries for this commit were not written: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "activity log: entries for this commit were not written: %s\n", "unknown error");
    }
}

std::optional<nlohmann::json> read(sqlite::Connection& connection, std::string_view table, std::string_view id) {
    const auto* desc = schema::table(table);
    if (desc == nullptr) return std::nullopt;
    auto& statement = connection.cached("SELECT * FROM \"" + std::string(desc->name) + "\" WHERE \"id\" = ?1");
    ResetOnExit reset{statement};
    statement.bind(1, id);
    if (!statement.step()) return std::nullopt;
    return store::read_row(*desc, statement);
}

std::string stamp_of(const nlohmann::json& row) {
    if (row.is_object()) {
        const auto found = row.find("updated_at");
        if (found != row.end() && found->is_string()) {
            const auto& text = found->get_ref<const std::string&>();
            if (!blank(text)) return text;
        }
    }
    return orvik_common::time::now_iso8601_utc();
}

std::uint64_t prune_device_log(store::Store& store, orvik_common::time::Instant now) {
    const auto cutoff = orvik_common::time::iso8601_utc(now - kDeviceLogKept);
    auto& statement =
        store.connection().cached("DELETE FROM \"audit_logs\" WHERE \"company_id\" = ?1 AND \"created_at\" < ?2");
    ResetOnExit reset{statement};
    statement.bind(1, store.company_id()).bind(2, cutoff);
    const auto removed = static_cast<std::uint64_t>(statement.execute());
    if (removed > 0) store.note_change("audit_logs");
    return removed;
}

}  // namespace orvik_store::activity
