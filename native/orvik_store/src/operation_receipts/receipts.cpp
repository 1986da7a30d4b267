#include "orvik_store/operation_receipts/receipts.hpp"

#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/contract.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/sale_steps.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

std::int64_t version(const json& row) { return integer_of(row, "version").value_or(0); }

bool readable(const json& receipt) {
    const std::string command = text_of(receipt, "command");
    if (!operation(command)) return false;
    json result;
    try {
        result = orvik_common::json::parse(text_of(receipt, "result_json"));
    } catch (const orvik_common::json::ParseError&) {
        return false;
    }
    if (!result.is_object()) return false;
    if (integer_of(result, "protocolVersion") != 1) return false;
    const auto action = result.find("action");
    return action != result.end() && action->is_string() && *action == command;
}

bool pending(store::Store& store, std::string_view table, std::string_view record_id) {
    auto& query = store.connection().cached(
        "SELECT EXISTS(SELECT 1 FROM pending_mutations WHERE company_id=?1 AND \"table\"=?2 AND record_id=?3)");
    query.bind(1, store.company_id()).bind(2, table).bind(3, record_id);
    const bool found = query.step() && query.column_int(0) != 0;
    query.reset();
    return found;
}

double line_factor(const json& line) {
    const auto found = line.find("unit_factor");
    if (found != line.end() && found->is_number() && found->get<double>() > 0) return found->get<double>();
    return 1.0;
}

std::string operation_time() { return orvik_common::time::rfc3339_utc(std::chrono::system_clock::now()); }

std::optional<json> for_request(store::Store& store, std::string_view request_id) {
    // Rows whose request_id is not text count as the empty request id.
    auto& query = store.connection().cached(
        "SELECT id FROM backoffice_operation_receipts WHERE company_id=?1 AND deleted_at IS NULL AND "
        "(CASE WHEN typeof(request_id)='text' THEN request_id ELSE '' END)=?2 ORDER BY rowid LIMIT 1");
    query.bind(1, store.company_id()).bind(2, request_id);
    std::optional<std::string> id;
    if (query.step()) id = query.column_text(0);
    query.reset();
    if (!id) return std::nullopt;
    return store.entity(kReceiptsTable).by_id(*id);
}

std::optional<json> replay(store::Store& store, std::string_view request_id) {
    const auto receipt = for_request(store, request_id);
    if (!receipt) return std::nullopt;
    try {
        return orvik_common::json::parse(text_of(*receipt, "result_json"));
    } catch (const orvik_common::json::ParseError&) {
        throw cloud_commands::fail(kUnreadableResult);
    }
}

json write_entry(std::string_view table, std::optional<json> before, json row) {
    json entry = json::object();
    entry["table"] = std::string(table);
    entry["before"] = before ? std::move(*before) : json(nullptr);
    entry["row"] = std::move(row);
    return entry;
}

json read_back(store::Store& store, std::string_view table, std::string_view id, const char* not_saved) {
    auto row = store.entity(table).by_id(id);
    if (!row) throw cloud_commands::fail(not_saved);
    return std::move(*row);
}

json sales_receipt(store::Store& store, std::string_view command, const OperationCall& call, json write_entries,
                   const std::string& now) {
    // A count of thousands of lines carries thousands of entries: moved, not copied.
    json result = json::object();
    result["protocolVersion"] = 1;
    result["action"] = std::string(command);
    result["writes"] = std::move(write_entries);
    result["cloudCommand"] = call.context ? *call.context : json::object();
    return save_receipt(store, command, call, std::move(result), now);
}

namespace {

// The result's text. A result of thousands of entries would grow its text
// many times over: room for them all is taken once, sized by the first
// entry (a payment's own row may carry a long allocation record) and one
// from the middle standing for the rest.
std::string receipt_result_text(const json& result) {
    std::string text;
    const auto writes = result.is_object() ? result.find("writes") : result.end();
    if (writes != result.end() && writes->is_array() && writes->size() > 16) {
        std::string first, middle;
        orvik_common::json::append_json(first, writes->front());
        orvik_common::json::append_json(middle, (*writes)[writes->size() / 2]);
        text.reserve(first.size() + (middle.size() + 1) * (writes->size() - 1) * 5 / 4 + 4096);
    }
    orvik_common::json::append_json(text, result);
    return text;
}

}  // namespace

json save_receipt(store::Store& store, std::string_view command, const OperationCall& call, json result,
                  const std::string& now) {
    const json context = call.context ? *call.context : json::object();
    const auto hash = context.is_object() ? context.find("payloadHash") : context.end();
    const json receipt = {{"id", "op-" + call.request_id},
                          {"company_id", store.company_id()},
                          {"created_at", now},
                          {"updated_at", now},
                          {"version", 1},
                          {"deleted_at", nullptr},
                          {"request_id", call.request_id},
                          {"command", std::string(command)},
                          {"actor_id", call.actor_id},
                          {"device_id", call.device_id},
                          {"body_hash", context.is_object() && hash != context.end() ? *hash : json(nullptr)},
                          {"result_json", receipt_result_text(result)}};
    // Its id is made from the request id: new unless an old receipt of the id stays.
    store.transaction([&](store::Store& s) { s.entity(kReceiptsTable).save_new(std::span<const json>(&receipt, 1)); });
    // A payment over a thousand orders carries thousands of rows: no copy.
    return result;
}

}  // namespace orvik_store::operation_receipts
