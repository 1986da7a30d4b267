#include "orvik_store/quotes/originals.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "orvik_common/time/time_text.hpp"
#include "orvik_common/ids/uuid.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"
#include "quotes/review_sql.hpp"

namespace orvik_store::quotes {

namespace {

using nlohmann::json;

struct WireKey {
    const char* internal;
    const char* wire;
};

constexpr std::array<WireKey, 7> kWireKeys = {{
    {"__terminal_origin", "terminalOrigin"},
    {"__origin_protocol_version", "originProtocolVersion"},
    {"__legacy_quote_review", "legacyQuoteReview"},
    {"__review_protocol_version", "reviewProtocolVersion"},
    {"__quote_conversion", "quoteConversion"},
    {"__document_operation", "documentOperation"},
    {"__field_operations", "fieldOperations"},
}};

struct KeyMove {
    const char* table;
    const char* from;
    const char* to;
};

constexpr std::array<KeyMove, 4> kKeyMoves = {{
    {"cash_movements", "recordedByUserId", "userId"},
    {"customer_payments", "receiptJson", "receiptSnapshot"},
    {"purchase_order_lines", "unitPrice", "unitCost"},
    {"purchase_order_lines", "receivedQuantity", "received"},
}};

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

json camel_object(const json& object) {
    json converted = json::object();
    for (const auto& [key, value] : object.items())
        if (key.find('_') == std::string::npos) converted[key] = value;
    for (const auto& [key, value] : object.items()) {
        if (key.find('_') == std::string::npos) continue;
        std::string name = camel_case(key);
        if (!converted.contains(name)) converted[name] = value;
    }
    return converted;
}

}  // namespace

std::string camel_case(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    std::size_t i = 0;
    while (i < key.size()) {
        const char c = key[i];
        if (c == '_' && i + 1 < key.size() && (is_lower(key[i + 1]) || is_digit(key[i + 1]))) {
            const char next = key[i + 1];
            out.push_back(is_lower(next) ? static_cast<char>(next - 'a' + 'A') : next);
            i += 2;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

json cloud_payload(std::string_view table, const json* payload) {
    if (payload == nullptr) return nullptr;
    if (!payload->is_object()) return *payload;
    json converted = camel_object(*payload);
    bool moved = false;
    for (const auto& move : kKeyMoves) {
        if (table != move.table) continue;
        moved = true;
        if (auto found = converted.find(move.from); found != converted.end()) {
            json value = std::move(*found);
            converted.erase(move.from);
            if (!converted.contains(move.to)) converted[move.to] = std::move(value);
        }
    }
    if (!moved && table == "sales_quotes") {
        if (auto lines = converted.find("lines"); lines != converted.end() && lines->is_array()) {
            for (auto& line : *lines) line = cloud_payload("sales_quote_lines", &line);
        }
    }
    return converted;
}

json wire_form(const outbox::PendingMutation& item) {
    if (item.table == "cloud_command_outcomes") {
        return json{{"createdAt", item.created_at},
                    {"id", item.id},
                    {"payload", item.payload ? *item.payload : json()},
                    {"type", "commandOutcome"}};
    }
    json wire = json::object();
    std::optional<json> stripped;
    if (item.payload) {
        stripped = *item.payload;
        if (stripped->is_object()) {
            stripped->erase("__terminal_sale_dependency");
            for (const auto& key : kWireKeys) {
                if (auto found = stripped->find(key.internal); found != stripped->end()) {
                    wire[key.wire] = std::move(*found);
                    stripped->erase(key.internal);
                }
            }
            if (item.operation == "restore") {
                if (auto found = stripped->find("__restore_from_record_id"); found != stripped->end()) {
                    wire["restoreFromRecordId"] = std::move(*found);
                    stripped->erase("__restore_from_record_id");
                }
            }
        }
    }
    wire["id"] = item.id;
    wire["table"] = item.table;
    wire["operation"] = item.operation;
    wire["recordId"] = item.record_id;
    wire["payload"] = cloud_payload(item.table, stripped ? &*stripped : nullptr);
    wire["createdAt"] = item.created_at;
    return wire;
}

std::string new_uuid() { return orvik_common::ids::new_uuid_v4(); }

std::string now_rfc3339() { return orvik_common::time::rfc3339_utc(std::chrono::system_clock::now()); }

outbox::PendingMutation make_item(std::string_view operation, std::string_view quote_id, json payload) {
    outbox::PendingMutation item;
    item.id = new_uuid();
    item.table = "sales_quotes";
    item.operation = std::string(operation);
    item.record_id = std::string(quote_id);
    item.created_at = now_rfc3339();
    item.payload = std::make_shared<const json>(std::move(payload));
    return item;
}

void enqueue(store::Store& store, const outbox::PendingMutation& item) {
    outbox::enqueue_pending_mutation(store.connection(), store.company_id(), item);
    store.note_change("pending_mutations");
}

void withdraw(store::Store& store, std::string_view quote_id, std::string_view marker, std::string_view intents_table,
              std::string_view archive_operation, bool lan_client) {
    const std::string deactivate =
        "UPDATE " + std::string(intents_table) + " SET active=0 WHERE company_id=?1 AND id=?2";
    for (const auto& item : outbox::read_pending_mutations(store.connection(), store.company_id())) {
        if (item.record_id != quote_id || !item.payload || !item.payload->is_object() ||
            !item.payload->contains(marker))
            continue;
        quotes::execute(store, deactivate, item.id);
        quotes::execute(store, "DELETE FROM pending_mutations WHERE company_id=?1 AND id=?2", item.id);
        store.note_change("pending_mutations");
        if (lan_client) enqueue(store, make_item(archive_operation, quote_id, json{{"original", wire_form(item)}}));
    }
}

}  // namespace orvik_store::quotes
