#include "orvik_store/authority/terminal_groups.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::authority {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

bool integer_one(const json& value) { return value.is_number_integer() && value.get<long long>() == 1; }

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
    const bool valid = integer_one(Fields(group).at("version")) && non_empty_group_text(Fields(group).at("id")) &&
                       non_empty_group_text(Fields(group).at("salesOrderId")) &&
                       non_empty_group_text(Fields(group).at("createdAt")) &&
                       integer_one(Fields(Fields(group).at("terminalOrigin")).at("version"));
    if (!valid) throw store::StoreError::write_refused("TERMINAL_GROUP_INVALID");
}

bool terminal_group_owns(const json& group, std::string_view table, std::string_view record_id, const json* row) {
    const json& sale = Fields(group).at("salesOrderId");
    if (table == "sales_orders") return sale.is_string() && sale.get_ref<const std::string&>() == record_id;
    if (row == nullptr) return false;
    if (table == "stock_movements") {
        return Fields(*row).at("related_document_id") == sale && !sale.is_null() &&
               Fields(*row).at("related_document_type") == "sales_order";
    }
    if (table == "sales_order_lines" || table == "sales_order_revisions" || table == "customer_payments" ||
        table == "loyalty_transactions") {
        return !sale.is_null() && Fields(*row).at("sales_order_id") == sale;
    }
    return false;
}

void remember_terminal_group(sqlite::Connection& connection, std::string_view company_id, const json& group,
                             const json& original) {
    ensure_terminal_groups(connection);
    validate_terminal_group(group);
    const bool parent =
        Fields(original).at("id").is_string() && Fields(original).at("id") == Fields(group).at("id") &&
        Fields(original).at("table") == "sales_orders" &&
        Fields(original).at("recordId") == Fields(group).at("salesOrderId") &&
        Fields(Fields(original).at("payload")).at("__terminal_origin") == Fields(group).at("terminalOrigin");
    if (!parent) throw store::StoreError::write_refused("TERMINAL_GROUP_PARENT_MISMATCH");

    const std::string& group_id = Fields(group).at("id").get_ref<const std::string&>();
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

std::vector<json> terminal_group_originals(sqlite::Connection& connection, std::string_view company_id) {
    std::vector<json> originals;
    if (!connection.table_exists("local_terminal_groups")) return originals;
    auto& read = connection.cached("SELECT original FROM local_terminal_groups WHERE company_id=?1 ORDER BY id");
    read.bind(1, company_id);
    while (read.step()) {
        json original = json::parse(read.column_text(0), nullptr, false);
        if (original.is_discarded()) {
            read.reset();
            throw store::StoreError::write_refused("The stored original of a terminal group is not valid JSON.");
        }
        originals.push_back(std::move(original));
    }
    read.reset();
    return originals;
}

}  // namespace orvik_store::authority
