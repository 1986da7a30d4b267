#include "orvik_store/stock/kept_ledgers.hpp"

#include <sqlite3.h>

#include <atomic>
#include <bit>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "orvik_core/stock/costing/stock_costing_kept_ledger.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/stock/costing.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {

namespace rules = orvik_core::stock;
using nlohmann::json;

namespace {

// Each stamp in the chain is 20 digits and a space, newest first; the chain
// keeps the stamps its product's last eight changes replaced.
constexpr std::size_t kKeptStampWidth = 21;

constexpr const char* kKeptMarksInstalled =
    "SELECT count(*) FROM sqlite_temp_master WHERE name IN ('orvik_costing_marks', "
    "'orvik_costing_marks_insert', 'orvik_costing_marks_update', 'orvik_costing_marks_delete')";

// Renews the product's mark: a fresh stamp, the replaced one first in the chain.
std::string kept_bump(const char* product) {
    return std::string("INSERT INTO orvik_costing_marks (product_id, stamp, chain) VALUES (coalesce(") + product +
           ", ''), orvik_costing_stamp(), printf('%020d ', 0)) ON CONFLICT (product_id) DO UPDATE SET "
           "chain = substr(printf('%020d ', stamp) || chain, 1, 168), stamp = excluded.stamp;";
}

// An update counts as two changes, so that it never passes for one insert.
std::string kept_marks_install() {
    return "CREATE TEMP TABLE IF NOT EXISTS orvik_costing_marks (product_id TEXT PRIMARY KEY, "
           "stamp INTEGER NOT NULL, chain TEXT NOT NULL);"
           "CREATE TEMP TRIGGER IF NOT EXISTS orvik_costing_marks_insert AFTER INSERT ON main.stock_movements BEGIN " +
           kept_bump("NEW.product_id") +
           " END;"
           "CREATE TEMP TRIGGER IF NOT EXISTS orvik_costing_marks_update AFTER UPDATE ON main.stock_movements BEGIN " +
           kept_bump("OLD.product_id") + " " + kept_bump("NEW.product_id") +
           " END;"
           "CREATE TEMP TRIGGER IF NOT EXISTS orvik_costing_marks_delete AFTER DELETE ON main.stock_movements BEGIN " +
           kept_bump("OLD.product_id") + " END;";
}

// Stamps are unique in the process, so a mark taken back by a rollback
// never matches a later one.
std::atomic<std::int64_t> kept_last_stamp{0};

void kept_next_stamp(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_int64(context, ++kept_last_stamp);
}

struct KeptMark {
    std::int64_t stamp = 0;  // 0: no change seen since the triggers were made
    std::string chain;
};

KeptMark kept_mark(store::Store& store, const std::string& product_id) {
    auto& statement =
        store.connection().cached("SELECT stamp, chain FROM temp.orvik_costing_marks WHERE product_id = ?1");
    statement.bind(1, product_id);
    KeptMark mark;
    if (statement.step()) {
        mark.stamp = statement.column_int(0);
        mark.chain = statement.column_text(1);
    }
    statement.reset();
    return mark;
}

// The stamp `back` changes before the current one, if the chain reaches it.
std::optional<std::int64_t> kept_stamp_before(const KeptMark& mark, std::size_t back) {
    const std::size_t at = (back - 1) * kKeptStampWidth;
    if (back == 0 || mark.chain.size() < at + kKeptStampWidth - 1) return std::nullopt;
    std::int64_t stamp = 0;
    for (std::size_t i = at; i < at + kKeptStampWidth - 1; ++i) {
        const char c = mark.chain[i];
        if (c < '0' || c > '9') return std::nullopt;
        stamp = stamp * 10 + (c - '0');
    }
    return stamp;
}

bool kept_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool kept_same_lots(const std::optional<std::vector<rules::LotDraw>>& a,
                    const std::optional<std::vector<rules::LotDraw>>& b) {
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const auto& x = (*a)[i];
        const auto& y = (*b)[i];
        if (x.lot != y.lot || x.origin != y.origin || x.date != y.date || !kept_bits(x.qty, y.qty) ||
            !kept_bits(x.cost, y.cost) || x.estimated != y.estimated || x.expensed != y.expensed)
            return false;
    }
    return true;
}

// Every field costing reads, bit for bit.
bool kept_same_row(const rules::CostMovement& a, const rules::CostMovement& b) {
    return a.id == b.id && a.product_id == b.product_id && a.location_id == b.location_id && a.type == b.type &&
           a.day == b.day && a.created_at == b.created_at && a.number == b.number &&
           a.related_document_id == b.related_document_id && a.related_document_line_id == b.related_document_line_id &&
           a.related_document_type == b.related_document_type && kept_same_lots(a.cost_lots, b.cost_lots) &&
           a.cost_status == b.cost_status && kept_bits(a.qty, b.qty) && kept_bits(a.unit_cost, b.unit_cost) &&
           a.deleted == b.deleted;
}

// This write's rows of the product so far, as costing reads them.
std::vector<rules::CostMovement> kept_output_rows(const std::vector<const json*>& output) {
    std::vector<rules::CostMovement> rows;
    rows.reserve(output.size());
    for (const auto* row : output) rows.push_back(rules::CostMovement::from_row(*row));
    return rows;
}

bool kept_same_rows(const std::vector<rules::CostMovement>& a, const std::vector<rules::CostMovement>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!kept_same_row(a[i], b[i])) return false;
    return true;
}

// The product's history as a fresh costing reads it: the stored rows in
// rowid order, then this write's rows.
class KeptHistory final : public rules::HistoryLookup {
  public:
    KeptHistory(store::Store& store, const std::string& product_id, const std::vector<rules::CostMovement>& written)
        : store_(store), product_id_(product_id), written_(written) {}

    std::optional<rules::CostMovement> with_id(const std::string& id) const override {
        if (auto stored = product_movement(store_, product_id_, id); stored && stored->id == id) return stored;
        for (const auto& m : written_)
            if (m.id == id) return m;
        return std::nullopt;
    }

    std::vector<rules::CostMovement> with_document(const std::string& document) const override {
        auto found = product_movements_of_document(store_, product_id_, document);
        std::erase_if(found, [&](const rules::CostMovement& m) { return m.related_document_id != document; });
        for (const auto& m : written_)
            if (m.related_document_id == document) found.push_back(m);
        return found;
    }

    std::vector<rules::CostMovement> at_moment(const std::string& day, const std::string& created_at) const override {
        auto found = product_movements_created_at(store_, product_id_, created_at);
        auto other = [&](const rules::CostMovement& m) {
            return m.related_document_id || m.day != day || m.created_at != created_at;
        };
        std::erase_if(found, other);
        for (const auto& m : written_)
            if (!other(m)) found.push_back(m);
        return found;
    }

  private:
    store::Store& store_;
    const std::string& product_id_;
    const std::vector<rules::CostMovement>& written_;
};

}  // namespace

struct KeptLedgers::Entry {
    rules::KeptLedger ledger;
    std::int64_t stamp = 0;                    // the product's mark when the ledger last matched its stored rows
    std::vector<rules::CostMovement> written;  // rows costed since, as they are to be stored, in order
    bool awaiting = false;                     // cost() answered and written() has not settled it
};

KeptLedgers::KeptLedgers() = default;
KeptLedgers::~KeptLedgers() = default;

void KeptLedgers::clear() { entries_.clear(); }

void KeptLedgers::set_enabled(bool on) {
    enabled_ = on;
    if (!on) entries_.clear();
}

bool KeptLedgers::ready(store::Store& store) {
    if (batch_depth_ > 0 && batch_ready_) return *batch_ready_;
    const bool answer = check_ready(store);
    if (batch_depth_ > 0) batch_ready_ = answer;
    return answer;
}

bool KeptLedgers::check_ready(store::Store& store) {
    auto& connection = store.connection();
    if (!function_registered_) {
        if (sqlite3_create_function_v2(connection.handle(), "orvik_costing_stamp", 0, SQLITE_UTF8, nullptr,
                                       kept_next_stamp, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        function_registered_ = true;
    }
    // Another connection's commit is seen only here.
    auto& data_version = connection.cached("PRAGMA data_version");
    const std::int64_t version = data_version.step() ? data_version.column_int(0) : -1;
    data_version.reset();
    if (version != data_version_) {
        entries_.clear();
        data_version_ = version;
    }
    // A rollback can take back the triggers themselves, and what was written
    // while they were missing left no mark.
    auto& installed = connection.cached(kKeptMarksInstalled);
    const std::int64_t objects = installed.step() ? installed.column_int(0) : 0;
    installed.reset();
    if (objects != 4) {
        entries_.clear();
        try {
            connection.exec(kept_marks_install());
        } catch (const std::exception&) {
            // Without the marks every costing replays, as before.
            return false;
        }
    }
    return true;
}

bool KeptLedgers::valid(store::Store& store, Entry& entry, const std::vector<const json*>& output,
                        std::optional<std::int64_t>& stamp_read) {
    if (entry.awaiting) return false;
    const KeptMark mark = kept_mark(store, entry.ledger.ledger().product_id());
    stamp_read = mark.stamp;
    // Unchanged: the rows costed since must still be this write's own.
    if (mark.stamp == entry.stamp)
        return output.size() == entry.written.size() && kept_same_rows(kept_output_rows(output), entry.written);
    if (entry.written.empty()) return false;
    const auto before = kept_stamp_before(mark, entry.written.size());
    if (!before || *before != entry.stamp) return false;
    for (const auto& m : entry.written) {
        const auto stored = product_movement(store, m.product_id, m.id);
        if (!stored || !kept_same_row(*stored, m)) return false;
    }
    entry.stamp = mark.stamp;
    entry.written.clear();
    return output.empty();
}

rules::CostedMovement KeptLedgers::cost(store::Store& store, const rules::CostingSettings& settings,
                                        const rules::CostMovement& m, double fallback_cost,
                                        const std::vector<const json*>& output,
                                        const std::function<std::vector<rules::CostMovement>()>& history) {
    auto replay = [&](const std::vector<rules::CostMovement>& movements) {
        ++replays_;
        return rules::cost_new_movement(settings, movements, m, fallback_cost);
    };
    auto found = entries_.find(m.product_id);
    if (!enabled_ || !ready(store)) {
        if (found != entries_.end()) entries_.erase(found);
        return replay(history());
    }
    found = entries_.find(m.product_id);
    // The product's mark as valid() read it; nothing is written in between.
    std::optional<std::int64_t> stamp_read;
    if (found != entries_.end() && !valid(store, *found->second, output, stamp_read)) {
        entries_.erase(found);
        found = entries_.end();
    }
    std::optional<std::vector<rules::CostMovement>> stored;
    if (found == entries_.end()) {
        if (!output.empty()) return replay(history());
        const std::int64_t stamp = stamp_read ? *stamp_read : kept_mark(store, m.product_id).stamp;
        stored = product_movements(store, m.product_id);
        ++replays_;
        auto entry = std::make_unique<Entry>(
            Entry{rules::KeptLedger(settings, m.product_id, *stored, fallback_cost), stamp, {}, false});
        found = entries_.emplace(m.product_id, std::move(entry)).first;
    }
    Entry& entry = *found->second;
    std::optional<rules::CostedMovement> answer;
    try {
        answer = entry.ledger.cost(settings, KeptHistory(store, m.product_id, entry.written), m, fallback_cost);
    } catch (...) {
        entries_.erase(found);
        throw;
    }
    if (!answer) {
        entries_.erase(found);
        if (stored) return replay(*stored);
        return replay(history());
    }
    entry.awaiting = true;
    return std::move(*answer);
}

void KeptLedgers::written(const rules::CostMovement& stored) {
    auto found = entries_.find(stored.product_id);
    if (found == entries_.end()) return;
    Entry& entry = *found->second;
    if (!entry.awaiting || !entry.ledger.hold(stored)) {
        entries_.erase(found);
        return;
    }
    entry.awaiting = false;
    entry.written.push_back(stored);
}

}  // namespace orvik_store::stock
