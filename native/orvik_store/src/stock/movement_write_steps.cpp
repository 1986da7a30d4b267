#include "orvik_store/stock/movement_write_steps.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/stock/stock_rules.hpp"
#include "orvik_store/stock/costing.hpp"
#include "orvik_store/stock/movement_author.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/store/write_steps.hpp"

namespace orvik_store::stock {

namespace {

using nlohmann::json;
using orvik_common::json::Fields;

bool is_adjustment(const json& row) {
    const auto type = Fields(row).optional_text("type");
    return type && (*type == "adjustment" || *type == "count_adjustment");
}

bool present(const json& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() && !found->is_null();
}

}  // namespace

void add_movement_write_steps(store::WriteSteps& steps) {
    constexpr const char* kMovements = "stock_movements";
    steps.add(kMovements, [](store::EntityRepository& movements, std::vector<json> rows) {
        refuse_unreasoned_adjustments(movements, rows);
        return rows;
    });
    steps.add(kMovements, fill_adjustment_quantities);
    steps.add(kMovements, stamp_authors);
    steps.add(kMovements, [](store::EntityRepository& movements, std::vector<json> rows) {
        return prepare(movements.store(), std::move(rows), &movements);
    });
}

double on_hand_at(store::Store& store, std::string_view product_id, std::string_view location_id) {
    auto statement = store.connection().prepare(
        "SELECT COALESCE(SUM(\"qty\"), 0) FROM \"stock_movements\"\n"
        "WHERE \"company_id\" = ?1 AND \"product_id\" = ?2\n"
        "AND \"location_id\" = ?3 AND \"deleted_at\" IS NULL");
    statement.bind(1, store.company_id()).bind(2, product_id).bind(3, location_id);
    statement.step();
    return statement.column_double(0);
}

void refuse_unreasoned_adjustments(store::EntityRepository& movements, const std::vector<json>& rows) {
    if (!movements.entry_checks() || rows.empty()) return;
    for (const auto& row : rows) {
        if (!is_adjustment(row) || present(row, "deleted_at")) continue;
        const std::string reason = Fields(row).optional_text("reason_code").value_or(std::string());
        if (orvik_core::stock::is_system_reason(reason)) continue;
        const auto id = Fields(row).optional_text("id");
        if (!id || movements.by_id(*id)) continue;
        const auto note = Fields(row).optional_text("note");
        const auto outcome = orvik_core::stock::manual_reason_outcome(
            reason, note ? std::optional<std::string_view>(*note) : std::nullopt);
        switch (outcome) {
            case orvik_core::stock::ManualReasonOutcome::Ok:
                break;
            case orvik_core::stock::ManualReasonOutcome::MissingReason:
                throw store::StoreError::write_refused(kMissingReason);
            case orvik_core::stock::ManualReasonOutcome::ReasonNotAllowed:
                throw store::StoreError::write_refused(kReasonNotAllowed);
            case orvik_core::stock::ManualReasonOutcome::OtherWithoutNote:
                throw store::StoreError::write_refused(kOtherWithoutNote);
        }
    }
}

std::vector<json> fill_adjustment_quantities(store::EntityRepository& movements, std::vector<json> rows) {
    if (!movements.entry_checks()) return rows;
    std::map<std::pair<std::string, std::string>, double> running;
    for (auto& row : rows) {
        if (!is_adjustment(row) || present(row, "deleted_at")) continue;
        const auto id = Fields(row).optional_text("id");
        const auto product = Fields(row).optional_text("product_id");
        const auto location = Fields(row).optional_text("location_id");
        if (!id || !product || !location) continue;
        if (movements.by_id(*id)) continue;
        const double qty = Fields(row).number("qty");
        double& total = running[{*product, *location}];
        const double pending = total;
        total += qty;
        if (present(row, "quantity_before") && present(row, "quantity_after")) continue;
        const double on_hand = on_hand_at(movements.store(), *product, *location);
        row["quantity_before"] = on_hand + pending;
        row["quantity_after"] = qty + on_hand + pending;
    }
    return rows;
}

std::vector<json> stamp_authors(store::EntityRepository& movements, std::vector<json> rows) {
    const auto context = movements.sink().author(rows);
    if (!context) return rows;
    const auto actor_id = context->actor_id ? std::optional<std::string_view>(*context->actor_id) : std::nullopt;
    const auto actor_name = context->actor_name ? std::optional<std::string_view>(*context->actor_name) : std::nullopt;
    for (auto& row : rows) {
        const auto* id = Fields(row).find_text("id");
        if (id != nullptr && movements.known_new(*id))
            stamp_unstored(row, actor_id, actor_name);
        else
            stamp_new(movements.store(), row, actor_id, actor_name);
    }
    return rows;
}

}  // namespace orvik_store::stock
