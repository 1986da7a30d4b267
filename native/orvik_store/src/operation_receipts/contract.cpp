#include "orvik_store/operation_receipts/contract.hpp"

#include <nlohmann/json.hpp>
#include <unordered_map>

namespace orvik_store::operation_receipts {

namespace {

constexpr std::string_view kContract = R"json({
  "version": 1,
  "_comment": "Which tables each command recorded in backoffice_operation_receipts may write, and how: insert creates a row under a new identity; update merges fields over the before and after images. Hub operations are uploaded by the device holding their family's authority; cloud operations are authored by the cloud only and never admitted from a device. Read by the cloud server and by the store.",
  "operations": {
    "stock.adjust": {"authority": "hub", "family": "stock", "writes": {"stock_movements": "insert"}},
    "stock.receive": {"authority": "hub", "family": "stock", "writes": {"stock_movements": "insert", "purchase_order_lines": "update"}},
    "order.fulfill": {"authority": "hub", "family": "stock", "writes": {"stock_movements": "insert"}},
    "stock.transfer.dispatch": {"authority": "hub", "family": "stock", "writes": {"stock_movements": "insert"}},
    "stock.count": {"authority": "hub", "family": "stock", "writes": {"stock_movements": "insert"}},
    "stock.assemble": {"authority": "hub", "family": "stock", "writes": {"stock_movements": "insert"}},
    "sale.return": {"authority": "hub", "family": "stock", "writes": {"stock_movements": "insert"}},
    "stock.return": {"authority": "hub", "family": "stock", "writes": {"stock_movements": "insert", "purchase_order_lines": "update"}},
    "invoice.issue": {"authority": "hub", "family": "settlement", "writes": {"invoices": "insert", "sales_orders": "update"}},
    "invoice.correct": {"authority": "hub", "family": "settlement", "writes": {"invoices": "update", "sales_orders": "update"}},
    "customer_payment.record": {"authority": "hub", "family": "settlement", "writes": {"customer_payments": "insert", "sales_orders": "update", "invoices": "update"}},
    "supplier_payment.record": {"authority": "hub", "family": "settlement", "writes": {"supplier_payments": "insert", "purchase_orders": "update"}},
    "location.manage": {"authority": "cloud", "family": null, "writes": {"locations": "update", "sublocations": "update"}},
    "product.category": {"authority": "cloud", "family": null, "writes": {"product_categories": "update"}},
    "sale.cancel": {"authority": "hub", "family": "settlement", "writes": {"sales_orders": "update"}},
    "sale.void": {"authority": "hub", "family": "settlement", "writes": {"stock_movements": "insert", "customer_payments": "insert", "sales_orders": "update"}},
    "sale.discount": {"authority": "hub", "family": "settlement", "writes": {"sales_orders": "update", "sales_order_lines": "update"}},
    "customer_payment.reverse": {"authority": "hub", "family": "settlement", "writes": {"customer_payments": "update", "sales_orders": "update", "invoices": "update"}},
    "supplier_payment.reverse": {"authority": "hub", "family": "settlement", "writes": {"supplier_payments": "update", "purchase_orders": "update"}},
    "product.classify": {"authority": "cloud", "family": null, "writes": {"products": "update"}},
    "order.ship": {"authority": "hub", "family": "stock", "writes": {"shipments": "insert"}},
    "order.ship.edit": {"authority": "hub", "family": "stock", "writes": {"shipments": "update"}},
    "order.ship.cancel": {"authority": "hub", "family": "stock", "writes": {"shipments": "update"}}
  }
})json";

using Manifest = std::unordered_map<std::string, Operation>;

Manifest parse_manifest() {
    // ordered_json keeps each operation's writes in the document's order.
    const auto document = nlohmann::ordered_json::parse(kContract);
    Manifest out;
    for (const auto& [name, entry] : document.at("operations").items()) {
        Operation op;
        for (const auto& [table, mode] : entry.at("writes").items())
            op.writes.emplace_back(table, mode.get<std::string>() == "insert" ? Write::Insert : Write::Update);
        if (const auto& family = entry.at("family"); family.is_string()) op.family = family.get<std::string>();
        out.emplace(name, std::move(op));
    }
    return out;
}

const Manifest& manifest() {
    static const Manifest parsed = parse_manifest();  // a once-only guard for concurrent first callers
    return parsed;
}

}  // namespace

std::string_view contract_text() { return kContract; }

const Operation* operation(std::string_view command) {
    const auto found = manifest().find(std::string(command));
    return found == manifest().end() ? nullptr : &found->second;
}

std::optional<std::string> family(std::string_view command) {
    const Operation* op = operation(command);
    return op ? op->family : std::nullopt;
}

std::optional<std::vector<std::pair<std::string, Write>>> writes(std::string_view command) {
    const Operation* op = operation(command);
    if (!op) return std::nullopt;
    return op->writes;
}

std::optional<Write> write_mode(std::string_view command, std::string_view table) {
    const Operation* op = operation(command);
    if (!op) return std::nullopt;
    for (const auto& [name, mode] : op->writes)
        if (name == table) return mode;
    return std::nullopt;
}

}  // namespace orvik_store::operation_receipts
