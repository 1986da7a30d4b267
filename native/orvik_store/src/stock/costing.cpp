#include "orvik_store/stock/costing.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/stock/costing/stock_costing.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/stock/kept_costing_settings.hpp"
#include "orvik_store/stock/kept_ledgers.hpp"
#include "orvik_store/stock/movement_author.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {

using orvik_common::json::Fields;

namespace rules = orvik_core::stock;
using nlohmann::json;

namespace {

constexpr const char* kWorkOrderConsume = "work_order_consume";
constexpr const char* kPurchaseUnstock = "purchase_unstock";

bool is_blank(const std::string& text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

// A non-empty text, or nothing.
const std::string* filled_text(const json& row, const char* key) {
    const auto* text = Fields(row).find_text(key);
    return text && !text->empty() ? text : nullptr;
}

bool has_type(const json& row, const char* type) {
    const auto* text = Fields(row).find_text("type");
    return text && *text == type;
}

// Whether the step gives the row its costs; otherwise it is written as it came.
bool wants_costing(const json& row) {
    if (const auto* deleted = Fields(row).find_text("deleted_at"); deleted && !is_blank(*deleted)) return false;
    const bool landed = has_type(row, "landed_cost");
    if (!filled_text(row, "product_id")) return false;
    if (!has_type(row, "cost_correction")) {
        if (number(row) == 0 && !landed) return false;
    }
    return filled_text(row, "id") != nullptr;
}

double unit_cost_of(const json& row) {
    const auto found = row.find("unit_cost");
    if (found == row.end()) return 0;
    return orvik_core::text::js_to_number(*found, 0);
}

// Output rows that are costed before, or without, being stored count as the
// product's history; the stored copy of a movement stands over them.
std::vector<rules::CostMovement> prior_movements(store::Store& store, const std::string& product_id,
                                                 const std::vector<json>& output) {
    auto prior = product_movements(store, product_id);
    std::unordered_set<std::string> stored_ids;
    for (const auto& movement : prior) stored_ids.insert(movement.id);
    for (const auto& row : output) {
        const auto* product = Fields(row).find_text("product_id");
        if (!product || *product != product_id) continue;
        auto movement = rules::CostMovement::from_row(row);
        if (stored_ids.count(movement.id) != 0) continue;
        prior.push_back(std::move(movement));
    }
    return prior;
}

// A work order's output is worth what the work order consumed. Consumption
// rows of this same call count at the costs the step already gave them.
void price_production(store::Store& store, json& row, const std::vector<json>& output) {
    if (!has_type(row, "work_order_produce")) return;
    const auto* order = filled_text(row, "related_document_id");
    if (!order) return;
    auto& statement = store.connection().cached(
        "SELECT * FROM \"stock_movements\" WHERE \"company_id\" = ?1 AND \"related_document_id\" = ?2 "
        "AND \"type\" = 'work_order_consume' AND \"deleted_at\" IS NULL");
    statement.bind(1, store.company_id()).bind(2, *order);
    const auto& table = store.entity("stock_movements").table();
    std::vector<json> consumed;
    std::unordered_set<std::string> ids;
    while (statement.step()) {
        consumed.push_back(store::read_row(table, statement));
        if (const auto* id = Fields(consumed.back()).find_text("id")) ids.insert(*id);
    }
    statement.reset();
    for (const auto& earlier : output) {
        if (!has_type(earlier, kWorkOrderConsume)) continue;
        const auto* earlier_order = Fields(earlier).find_text("related_document_id");
        if (!earlier_order || *earlier_order != *order) continue;
        const auto* id = Fields(earlier).find_text("id");
        if (id && ids.count(*id) != 0) continue;
        consumed.push_back(earlier);
        if (id) ids.insert(*id);
    }
    const double produced = number(row);
    if (consumed.empty() || !(produced > 0)) return;
    double cost = 0;
    for (const auto& consumption : consumed) cost += -number(consumption) * unit_cost_of(consumption);
    row["unit_cost"] = cost / produced;
}

json lots_or_null(const std::optional<std::vector<rules::LotDraw>>& lots) {
    if (!lots) return nullptr;
    return rules::cost_lots_text(*lots);
}

json status_or_null(const std::optional<std::string>& status) {
    if (!status || status->empty()) return nullptr;
    return *status;
}

std::optional<std::size_t> position_of(const std::vector<json>& rows, const std::string& id) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto* row_id = Fields(rows[i]).find_text("id");
        if (row_id && *row_id == id) return i;
    }
    return std::nullopt;
}

std::int64_t next_version(const json& row) {
    const auto version = row.find("version");
    if (version == row.end() || !version->is_number_integer()) return 2;
    return version->get<std::int64_t>() + 1;
}

// Corrected movements follow the movement that corrected them. A row of
// this call is taken out and rewritten; a stored row is versioned once.
void write_corrections(store::Store& store, const std::vector<rules::Correction>& corrections,
                       std::vector<json>& output) {
    for (const auto& correction : corrections) {
        json row;
        if (const auto position = position_of(output, correction.id)) {
            row = std::move(output[*position]);
            output.erase(output.begin() + static_cast<std::ptrdiff_t>(*position));
        } else {
            auto stored = store.entity("stock_movements").by_id(correction.id);
            if (!stored) continue;
            row = std::move(*stored);
            row["version"] = next_version(row);
            row["updated_at"] = orvik_common::time::now_iso8601_utc();
        }
        row["unit_cost"] = stored_cost(correction.unit_cost, has_type(row, kPurchaseUnstock));
        row["cost_lots"] = rules::cost_lots_text(correction.lots);
        row["cost_status"] = status_or_null(correction.status);
        output.push_back(std::move(row));
    }
}

}  // namespace

std::vector<json> prepare(store::Store& store, std::vector<json> movements, const store::EntityRepository* writer) {
    std::vector<json> output;
    output.reserve(movements.size());
    // Where each product's rows sit in output: a write may carry thousands.
    std::unordered_map<std::string, std::vector<std::size_t>> positions;
    auto place = [&](json row) {
        if (const auto* product = Fields(row).find_text("product_id")) positions[*product].push_back(output.size());
        output.push_back(std::move(row));
    };
    auto rows_of = [&](const std::string& product_id) {
        std::vector<const json*> rows;
        if (const auto found = positions.find(product_id); found != positions.end())
            for (const auto at : found->second) rows.push_back(&output[at]);
        return rows;
    };
    std::optional<rules::CostingSettings> costing;
    const stock::KeptLedgers::Batch batch(store.kept_ledgers());
    for (auto& given : movements) {
        // A row the writer found unstored has no stored copy to read.
        const auto* given_id = Fields(given).find_text("id");
        const bool known_new = writer != nullptr && given_id != nullptr && writer->known_new(*given_id);
        json row = known_new ? std::move(given) : stock::keep_stored_authors(store, given);
        // Replicated rows arrive with the costs their origin gave them.
        if (store.replicating() > 0 || !wants_costing(row) || (!known_new && stock::stored_movement(store, row))) {
            place(std::move(row));
            continue;
        }
        if (!costing) costing = store.kept_costing_settings().settings(store);
        const std::string product_id = *Fields(row).find_text("product_id");
        price_production(store, row, output);

        const auto movement = rules::CostMovement::from_row(row);
        const double fallback = product_cost(store, product_id);
        auto& kept = store.kept_ledgers();
        const auto costed = kept.cost(store, *costing, movement, fallback, rows_of(product_id),
                                      [&] { return prior_movements(store, product_id, output); });

        const bool exempt = has_type(row, kPurchaseUnstock) && movement.unit_cost > 0;
        row["unit_cost"] = stored_cost(costed.unit_cost, exempt);
        row["cost_lots"] = lots_or_null(costed.lots);
        row["cost_status"] = status_or_null(costed.status);
        kept.written(rules::CostMovement::from_row(row));
        place(std::move(row));
        if (costed.corrections.empty()) continue;
        write_corrections(store, costed.corrections, output);
        // Corrections take rows out of the middle: count the positions again.
        positions.clear();
        std::vector<json> placed = std::move(output);
        output.clear();
        for (auto& each : placed) place(std::move(each));
    }
    return output;
}

}  // namespace orvik_store::stock
