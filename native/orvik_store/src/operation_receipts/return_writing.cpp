// A return plan written to the stock ledger. Each planned quantity goes back
// to the locations the sale took the goods from, as the core's allocation
// places it; "discard" lines are written off again at once so the returns
// rules see what was restocked and what was not.

#include <nlohmann/json.hpp>

#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/stock/movement_author.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/stock/replenishment_settings.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;
namespace sales = orvik_core::sales;

namespace {

constexpr const char* kReturnWritingTable = "stock_movements";

std::string return_writing_prefix(store::Store& store) { return movement_prefix(stock::settings_document(store)); }

// What one call shares between its movements.
struct ReturnWriting {
    store::Store& store;
    std::string_view actor_id;
    const json& order;
    std::string prefix;
    const std::string& now;
    json entries = json::array();
};

struct ReturnMovement {
    std::string id;
    std::string type;  // "sales_return" or "adjustment"
    double qty = 0;
    std::string note;
    const orvik_core::stock::ReturnPortion& portion;
    const sales::ReturnPlanLine& line;
};

void return_writing_write(ReturnWriting& call, const ReturnMovement& movement) {
    // By id, so a product deleted since the sale still names its return.
    const auto product = call.store.entity("products").by_id(movement.line.product_id);
    const auto value_of = [&](const char* key, json missing) {
        if (!product) return missing;
        const auto found = product->find(key);
        return found == product->end() || found->is_null() ? missing : *found;
    };
    const bool adjustment = movement.type == "adjustment";
    json row = {
        {"id", movement.id},
        {"company_id", call.store.company_id()},
        {"created_at", call.now},
        {"updated_at", call.now},
        {"version", 1},
        {"number",
         stock::next_location_number(call.store, kReturnWritingTable, call.prefix, movement.portion.location_id)},
        {"date", local_document_date(call.now)},
        {"product_id", movement.line.product_id},
        // The column holds text only: a product without a name is the empty text.
        {"product", value_of("name", "")},
        {"type", movement.type},
        {"reason_code", adjustment ? "return_discard" : ""},
        {"qty", movement.qty},
        {"location_id", movement.portion.location_id},
        {"location", movement.portion.location},
        {"related_document_id", text_of(call.order, "id")},
        {"related_document_type", "sales_order"},
        // The costing step of the save costs the movement from here.
        {"unit_cost", value_of("unit_cost", 0)},
        {"note", movement.note},
        {"related_document_line_id", movement.line.line_id ? json(*movement.line.line_id) : json(nullptr)},
    };
    stock::stamp_user(call.store, row, call.actor_id);
    call.store.transaction([&](store::Store& s) { s.entity(kReturnWritingTable).save(row); });
    call.entries.push_back(write_entry(kReturnWritingTable, std::nullopt,
                                       read_back(call.store, kReturnWritingTable, movement.id, kMovementNotSaved)));
}

}  // namespace

json write_sale_returns(store::Store& store, std::string_view actor_id, const json& order,
                        const std::vector<sales::ReturnPlanLine>& plan, std::string_view base_id,
                        const std::string& now) {
    const std::string order_id = text_of(order, "id");
    const std::string order_number = text_of(order, "number");
    auto located = located_movements(store);
    ReturnWriting call{store, actor_id, order, return_writing_prefix(store), now};

    int line_number = 0;
    for (const auto& line : plan) {
        ++line_number;
        const auto portions = orvik_core::stock::allocate_return(located, order_id, line.product_id, line.quantity);
        if (portions.empty()) throw cloud_commands::fail(kNoSaleLocation);
        int portion_number = 0;
        for (const auto& portion : portions) {
            ++portion_number;
            std::string id = std::string(base_id) + "-" + std::to_string(line_number);
            if (portion_number > 1) id += "-" + std::to_string(portion_number);
            return_writing_write(call,
                                 {id, "sales_return", portion.quantity, "Returned on " + order_number, portion, line});
            if (line.disposition == "discard")
                return_writing_write(call, {id + "-writeoff", "adjustment", -portion.quantity,
                                            "Discarded on return of " + order_number, portion, line});
        }
        // Later lines of the same product are placed after what this one
        // brought back; write-offs do not give a location room.
        for (const auto& portion : portions) {
            orvik_core::stock::LocatedMovement back;
            back.product_id = line.product_id;
            back.type = "sales_return";
            back.qty = portion.quantity;
            back.location_id = portion.location_id;
            back.location = portion.location;
            back.related_document_id = order_id;
            located.push_back(std::move(back));
        }
    }
    return std::move(call.entries);
}

}  // namespace orvik_store::operation_receipts
