#include "orvik_store/authority/terminal_groups.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::authority {

namespace {

using nlohmann::json;

const json& group_member(const json& object, const char* key) {
    static const json kNull = nullptr;
    if (!object.is_object()) return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

bool integer_one(const json& value) {
    return value.is_number_integer() && value.get<long long>() == 1;
}

bool non_empty_group_text(const json& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty();
}

}  // namespace

void ensure_terminal_groups(sqlite::Connection& connection) {
    connection.exec(
        "CREATE TABLE IF NOT EXISTS local_terminal_groups(company_id TEXT NOT NULL,id TEXT NOT NULL,"
        "original TEXT NOT NULL,proof TEXT,PRIMARY KEY(company_id,id)); "
        "CREATE TABLE IF NOT EXISTS local_terminal_custody(company_id TEXT NOT NULL,id TEXT NOT NULL,"
        "peer TEXT NOT NULL,original TEXT NOT NULL,PRIMARY KEY(company_id,id));");
}

void validate_terminal_group(const json& group) {
    const bool valid = integer_one(group_member(group, "version")) && non_empty_group_text(group_member(group, "id")) &&
                       non_empty_group_text(group_member(group, "salesOrderId")) && non_empty_group_text(group_member(group, "createdAt")) &&
                       integer_one(group_member(group_member(group, "terminalOrigin"), "version"));
    if (!valid) throw store::StoreError::write_refused("TERMINAL_GROUP_INVALID");
}

bool terminal_group_owns(const json& group, std::string_view table, std::string_view record_id, const json* row) {
    const json& sale = group_member(group, "salesOrderId");
    if (table == "sales_orders") return sale.is_string() && sale.get_ref<const std::string&>() == record_id;
    if (row == nullptr) return false;
    if (table == "stock_movements") {
        return group_member(*row, "related_document_id") == sale && !sale.is_null() &&
               group_member(*row, "related_document_type") == "sales_order";
    }
    if (table == "sales_order_lines" || table == "sales_order_revisions" || table == "customer_payments" ||
        table == "loyalty_transactions") {
        return !sale.is_null() && group_member(*row, "sales_order_id") == sale;
    }
    return false;
}

void remember_terminal_group(sqlite::Connection& connection, std::string_view company_id, const json& group, const json& original) {
    ensure_terminal_groups(connection);
    validate_terminal_group(group);
    const bool parent = group_member(original, "id").is_string() && group_member(original, "id") == group_member(group, "id") &&
                        group_member(original, "table") == "sales_orders" &&
                        group_member(original, "recordId") == group_member(group, "salesOrderId") &&
                        group_member(group_member(original, "payload"), "__terminal_origin") == group_member(group, "terminalOrigin");
    if (!parent) throw store::StoreError::write_refused("TERMINAL_GROUP_PARENT_MISMATCH");

    const std::string& group_id = group_member(group, "id").get_ref<const std::string&>();
    auto& read = connection.cached("SELECT original FROM local_terminal_groups WHERE company_id=?1 AND id=?2");
    read.bind(1, company_id).bind(2, group_id);
    if (read.step()) {
        const std::string stored_text = read.column_text(0);
        read.reset();
        json stored = json::parse(stored_text, nullptr, false);
        if (stored.is_discarded()) {
            throw store::StoreError::write_refused("The stored original of a terminal group is not valid JSON.");
        }
        if (stored == original) return;
        throw store::StoreError::write_refused("TERMINAL_GROUP_IMMUTABLE");
    }
    read.reset();
    auto& insert = connection.cached("INSERT INTO local_terminal_groups VALUES(?1,?2,?3,NULL)");
    insert.bind(1, company_id).bind(2, group_id).bind(3, orvik_common::json::write_json(original));
    insert.execute();
}

}  // namespace orvik_store::authority
