// A closed ticket's reconciliation: why the ticket total and the total of
// the sale that settled it differ (discounts, tax on discounts, points).

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_core/activity/activity_taxonomy.hpp"
#include "orvik_core/money/rounding.hpp"
#include "activity/entries.hpp"

namespace orvik_store::activity {
namespace {

namespace taxonomy = orvik_core::activity;
using nlohmann::json;
using orvik_core::money::round_half_away;

constexpr std::size_t kListCap = 50;
constexpr std::string_view kSnapshotReason = "pos.sale_snapshot";

std::optional<json> read_quietly(sqlite::Connection& connection, std::string_view table, const std::string& id) {
    try {
        return read(connection, table, id);
    } catch (...) {
        return std::nullopt;
    }
}

// The snapshot object of the sale's till charge, when it counts.
std::optional<json> sale_snapshot(sqlite::Connection& connection, std::string_view sale_id) {
    const auto row = read_quietly(connection, "sales_order_revisions", std::string(sale_id) + "-pos-snapshot");
    if (!row) return std::nullopt;
    const auto reason = row->find("reason");
    if (reason == row->end() || !reason->is_string() || *reason != kSnapshotReason) return std::nullopt;
    if (non_empty(*row, "deleted_at")) return std::nullopt;
    const auto text = row->find("snapshot");
    if (text == row->end() || !text->is_string()) return std::nullopt;
    json parsed = json::parse(text->get_ref<const std::string&>(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

}  // namespace

double closing_charge(const json& object, std::string_view key) {
    if (!object.is_object()) return 0;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return 0;
    const double value = found->get<double>();
    return std::isfinite(value) && value > 0 ? value : 0;
}

void put_closing_sale(sqlite::Connection& connection, std::string_view company_id, const json& ticket,
                      std::string_view sale_id, json& metadata) {
    const auto sale = read_quietly(connection, "sales_orders", std::string(sale_id));
    metadata["sale"] = sale ? non_empty(*sale, "number").value_or(std::string(sale_id)) : std::string(sale_id);
    if (!sale) return;
    const auto ticket_total = ticket.find("total");
    const auto sale_total = sale->find("total");
    if (ticket_total == ticket.end() || sale_total == sale->end() || !ticket_total->is_number() ||
        !sale_total->is_number())
        return;
    metadata["saleTotal"] = round_half_away(sale_total->get<double>(), 2);
    const double difference = round_half_away(ticket_total->get<double>() - sale_total->get<double>(), 2);
    if (difference == 0) return;
    metadata["difference"] = difference;

    std::vector<json> discounted;
    double discount_sum = 0;
    for (const auto& line : live_lines(connection, company_id, "sales_orders", sale_id)) {
        if (auto item = taxonomy::discounted_line(line)) {
            discount_sum += (*item)["discount"].get<double>();
            discounted.push_back(std::move(*item));
        }
    }
    const double line_discount = round_half_away(discount_sum, 2);
    if (line_discount != 0) metadata["lineDiscount"] = line_discount;

    double snapshot_discount = 0;
    double points = 0;
    double tax_rate = 0;
    if (const auto snapshot = sale_snapshot(connection, sale_id)) {
        snapshot_discount = closing_charge(*snapshot, "discount");
        points = closing_charge(*snapshot, "pointsRedeemed");
        const auto mode = snapshot->find("taxMode");
        if (mode != snapshot->end() && mode->is_string() && *mode == "exclusive")
            tax_rate = closing_charge(*snapshot, "taxRatePercent") / 100;
    }
    double ticket_discount = 0;
    if (const auto found = ticket.find("discount"); found != ticket.end() && found->is_number())
        ticket_discount = std::max(found->get<double>(), 0.0);
    const double ticket_share = round_half_away(std::max(snapshot_discount - ticket_discount, 0.0), 2);
    if (ticket_share > 0) metadata["ticketDiscount"] = ticket_share;
    const double discount_tax = round_half_away(tax_rate * (line_discount + ticket_share), 2);
    if (discount_tax > 0) metadata["discountTax"] = discount_tax;
    const double points_redeemed = round_half_away(points, 2);
    if (points_redeemed > 0) metadata["pointsRedeemed"] = points_redeemed;
    const double other = round_half_away(difference - line_discount - ticket_share - discount_tax - points_redeemed, 2);
    if (other != 0) metadata["otherDifference"] = other;

    if (!discounted.empty()) {
        const auto kept = std::min(discounted.size(), kListCap);
        metadata["lineDiscounts"] =
            std::vector<json>(discounted.begin(), discounted.begin() + static_cast<std::ptrdiff_t>(kept));
        if (discounted.size() > kListCap) metadata["lineDiscountsMore"] = discounted.size() - kListCap;
    }
}

}  // namespace orvik_store::activity
