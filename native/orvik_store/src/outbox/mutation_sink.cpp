#include "orvik_store/outbox/mutation_sink.hpp"

#include <nlohmann/json.hpp>

namespace orvik_store::outbox {

void MutationSink::before_write(store::Store&) {}

void MutationSink::before_upsert(sqlite::Connection&, std::string_view, std::string_view) {}

std::optional<activity::ActivityContext> MutationSink::author(const std::vector<nlohmann::json>&) {
    return std::nullopt;
}

void NullMutationSink::record(sqlite::Connection&, const MutationRecord&) {}

BoxedSink::BoxedSink(std::unique_ptr<MutationSink> inner) : inner_(std::move(inner)) {
    if (!inner_) inner_ = std::make_unique<NullMutationSink>();
}

void BoxedSink::before_write(store::Store& store) { inner_->before_write(store); }

void BoxedSink::before_upsert(sqlite::Connection& connection, std::string_view table, std::string_view id) {
    inner_->before_upsert(connection, table, id);
}

void BoxedSink::record(sqlite::Connection& connection, const MutationRecord& record) {
    inner_->record(connection, record);
}

std::optional<activity::ActivityContext> BoxedSink::author(const std::vector<nlohmann::json>& rows) {
    return inner_->author(rows);
}

OptionalSink::OptionalSink(std::unique_ptr<MutationSink> inner) : inner_(std::move(inner)) {}

void OptionalSink::before_write(store::Store& store) {
    if (inner_) inner_->before_write(store);
}

void OptionalSink::record(sqlite::Connection& connection, const MutationRecord& record) {
    if (inner_) inner_->record(connection, record);
}

}  // namespace orvik_store::outbox
