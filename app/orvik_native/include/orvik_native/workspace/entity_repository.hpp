#pragma once
// Typed access to one store table through the workspace's handle and the
// table's codec. Reads pass no gate; every write passes the write gate of the
// repository's wiring first (NativeWorkspace::passWriteGate).

#include <QCoroTask>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orvik_native/codec/entity_codec.hpp"
#include "orvik_native/workspace/core_reads.hpp"
#include "orvik_native/workspace/live_stream.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_native/workspace/repository_base.hpp"
#include "orvik_native/workspace/row_decoding.hpp"

namespace orvik_native::workspace {

template <class T>
class NativeEntityRepository : public RepositoryBase {
  public:
    NativeEntityRepository(std::shared_ptr<NativeWorkspace> workspace, const codec::EntityCodec<T>& codec,
                           WriteWiring writes)
        : RepositoryBase(std::move(workspace), codec.table, writes), codec_(&codec) {}

    const codec::EntityCodec<T>& codec() const { return *codec_; }

    // --- reads -------------------------------------------------------------------
    QCoro::Task<std::optional<T>> byId(std::string id) { return workspace()->readById(*codec_, std::move(id)); }
    QCoro::Task<std::vector<T>> all() { return workspace()->readAll(*codec_); }
    LiveStream<std::vector<T>> watchAll() {
        auto ws = workspace();
        const codec::EntityCodec<T>* codec = codec_;
        return watching<std::vector<T>>([ws, codec]() { return ws->readAll(*codec); });
    }
    template <class R>
    LiveStream<R> watching(std::function<QCoro::Task<R>()> load) {
        return LiveStream<R>(changes(), tableTicks(changes(), table()), std::move(load));
    }
    // The stored row under "row" and what an edit form needs to save an edit of it.
    QCoro::Task<nlohmann::json> editView(std::string id) {
        const std::string text = co_await editViewText(std::move(id));
        co_return parseObjectAnswer(text);
    }

    // --- writes ------------------------------------------------------------------
    QCoro::Task<void> save(T entity) { return saveRowText(codec_->toJson(entity).dump()); }
    // The fields go as they are: snake_case keys, "id", "company_id", the changed
    // columns, "updated_at" and "version"; the core changes only those columns.
    QCoro::Task<void> savePartial(nlohmann::json fields) { return saveRowText(fields.dump()); }
    QCoro::Task<void> saveAll(std::vector<T> entities) {
        if (entities.empty()) co_return;
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const auto& entity : entities) rows.push_back(codec_->toJson(entity));
        co_await saveRowsText(rows.dump());
    }
    // Retired id -> the row that takes its place, in the order given.
    QCoro::Task<void> restoreAll(std::vector<std::pair<std::string, T>> rowsBySource) {
        if (rowsBySource.empty()) co_return;
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const auto& [source, row] : rowsBySource) {
            nlohmann::ordered_json entry;
            entry["source"] = source;
            entry["row"] = codec_->toJson(row);
            entries.push_back(std::move(entry));
        }
        co_await restoreRowsText(entries.dump());
    }
    // The save of an edit form: changes maps field names to their new values,
    // view is the editView read before the edit.
    QCoro::Task<void> saveEdit(T entity, nlohmann::json changes, nlohmann::json view) {
        return saveEditText(codec_->toJson(entity).dump(), view.dump(), changes.dump());
    }

  private:
    const codec::EntityCodec<T>* codec_;
};

template <class T>
NativeEntityRepository<T> NativeWorkspace::repository(const codec::EntityCodec<T>& codec, WriteWiring writes) {
    return NativeEntityRepository<T>(shared_from_this(), codec, writes);
}

// Search by the store's full-text index; the ids of one kind of record.
template <class T>
class NativeSearchableRepository : public NativeEntityRepository<T> {
  public:
    NativeSearchableRepository(std::shared_ptr<NativeWorkspace> workspace, const codec::EntityCodec<T>& codec,
                               WriteWiring writes, std::string kind)
        : NativeEntityRepository<T>(std::move(workspace), codec, writes), kind_(std::move(kind)) {}

    // A set: the core's order is lost and repeated ids merge.
    QCoro::Task<std::set<std::string>> searchIds(std::string query) {
        const std::vector<std::string> ids = co_await this->searchIdsText(kind_, std::move(query));
        co_return std::set<std::string>(ids.begin(), ids.end());
    }

  private:
    std::string kind_;
};

template <class T>
class NativeCustomersRepositoryOf : public NativeSearchableRepository<T> {
  public:
    NativeCustomersRepositoryOf(std::shared_ptr<NativeWorkspace> workspace, const codec::EntityCodec<T>& codec,
                                WriteWiring writes = WriteWiring::BusinessWrites)
        : NativeSearchableRepository<T>(std::move(workspace), codec, writes, "customer") {}
};

template <class T>
class NativeSuppliersRepositoryOf : public NativeSearchableRepository<T> {
  public:
    NativeSuppliersRepositoryOf(std::shared_ptr<NativeWorkspace> workspace, const codec::EntityCodec<T>& codec,
                                WriteWiring writes = WriteWiring::BusinessWrites)
        : NativeSearchableRepository<T>(std::move(workspace), codec, writes, "supplier") {}
};

template <class T>
class NativeProductsRepositoryOf : public NativeSearchableRepository<T> {
  public:
    NativeProductsRepositoryOf(std::shared_ptr<NativeWorkspace> workspace, const codec::EntityCodec<T>& codec,
                               WriteWiring writes = WriteWiring::BusinessWrites)
        : NativeSearchableRepository<T>(std::move(workspace), codec, writes, "product") {}

    // The products the core lets the till sell.
    QCoro::Task<std::vector<T>> sellable() {
        return core_reads::onWorker<std::vector<T>>([handle = this->workspace()->handle(), codec = &this->codec()]() {
            return decodeRows(*codec, core_reads::sellableProducts(handle));
        });
    }
    // Reloads on ticks of "products" only.
    LiveStream<std::vector<T>> watchSellable() {
        auto self = *this;
        return this->template watching<std::vector<T>>([self]() mutable { return self.sellable(); });
    }
};

}  // namespace orvik_native::workspace
