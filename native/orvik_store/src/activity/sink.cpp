#include "orvik_store/activity/sink.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_core/activity/activity_taxonomy.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::activity {
namespace {

namespace taxonomy = orvik_core::activity;
using Kind = taxonomy::ActivityRole::Kind;

}  // namespace

ActivitySink::ActivitySink(std::unique_ptr<outbox::MutationSink> inner, store::Store& store,
                           std::optional<ActivityContext> context)
    : inner_(std::move(inner)),
      buffer_(&store.activity()),
      context_(std::make_shared<const ActivityContext>(context.value_or(ActivityContext{}))) {
    if (!inner_) inner_ = std::make_unique<outbox::NullMutationSink>();
}

void ActivitySink::before_write(store::Store& store) { inner_->before_write(store); }

void ActivitySink::before_upsert(sqlite::Connection& connection, std::string_view table, std::string_view id) {
    const auto kind = taxonomy::role(table).kind;
    if (kind != Kind::Root && kind != Kind::Line) return;
    const std::string table_name(table);
    const std::string record_id(id);
    if (buffer_->has_before_image(table_name, record_id)) return;
    std::shared_ptr<const nlohmann::json> image;
    try {
        if (auto row = read(connection, table, id)) image = std::make_shared<const nlohmann::json>(std::move(*row));
    } catch (...) {
        // Without an image the entry writer treats the row as not captured.
        return;
    }
    buffer_->keep_before_image(table_name, record_id, std::move(image));
}

void ActivitySink::record(sqlite::Connection& connection, const outbox::MutationRecord& record) {
    inner_->record(connection, record);
    if (taxonomy::role(record.table).kind == Kind::Internal) return;
    buffer_->observe(
        Observation{std::string(record.table), std::string(record.record_id), std::string(record.operation), context_});
}

std::optional<ActivityContext> ActivitySink::author(const std::vector<nlohmann::json>&) { return *context_; }

}  // namespace orvik_store::activity
