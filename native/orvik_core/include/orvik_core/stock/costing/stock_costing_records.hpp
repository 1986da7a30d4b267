#pragma once
// What the costing engine reads and writes: the costing section of the
// settings, one stock movement as costing sees it, and the draws a movement
// made from cost lots (stored as text in the movement's "cost_lots").

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::stock {

// A quantity or amount counts only above this.
inline constexpr double kQtyEpsilon = 1e-9;

enum class Method { Fifo, Average };

// "fifo" or "average".
std::string_view method_text(Method method);

struct Period {
    Method method = Method::Fifo;
    std::optional<std::string> from;  // first day, "YYYY-MM-DD"; none: from the beginning

    bool operator==(const Period&) const = default;
};

struct CostingSettings {
    std::vector<Period> periods;  // sorted by start day, stable
    bool suggest_prices = true;
    double round_to = 100;
    bool suggest_lower = false;

    static CostingSettings from_value(const nlohmann::json& value);
    // Reads "/inventory/costing", else a top-level "costing", else defaults.
    static CostingSettings from_settings(const nlohmann::json& settings);

    Method method_on(std::string_view day) const;
    Method current_method(std::string_view today) const { return method_on(today); }
    std::optional<Period> current_period(std::string_view day) const;
    std::optional<Period> scheduled_change(std::string_view day) const;
    // Start day of the first period: the day cost lots began.
    std::optional<std::string> lots_began() const;

    nlohmann::json to_value() const;

    bool operator==(const CostingSettings&) const = default;
};

nlohmann::json normalize_costing(const nlohmann::json& value);

struct LotDraw {
    std::optional<std::string> lot;
    std::optional<std::string> origin;
    std::optional<std::string> date;
    double qty = 0;
    double cost = 0;
    bool estimated = false;
    bool expensed = false;

    bool operator==(const LotDraw&) const = default;
};

struct CostMovement {
    std::string id;
    std::string product_id;
    std::string location_id;
    std::string type;
    std::string day;
    std::string created_at;
    std::string number;
    std::optional<std::string> related_document_id;
    std::optional<std::string> related_document_line_id;
    std::optional<std::string> related_document_type;
    std::optional<std::vector<LotDraw>> cost_lots;
    std::optional<std::string> cost_status;
    double qty = 0;
    double unit_cost = 0;
    bool deleted = false;

    static CostMovement from_row(const nlohmann::json& row);
    // The delivery a landed cost, cost correction or receipt correction names.
    std::optional<std::string> delivery() const;
};

// Kind of the lots an incoming movement makes.
std::string lot_kind(const CostMovement& movement);

std::optional<std::vector<LotDraw>> parse_cost_lots(const nlohmann::json* value);
std::optional<std::vector<LotDraw>> parse_cost_lots(const std::optional<nlohmann::json>& value);
std::string cost_lots_text(const std::vector<LotDraw>& draws);
// One draw as a JSON value (object keys sorted like every JSON value).
nlohmann::json lot_draw_value(const LotDraw& draw);

std::string text_of(const nlohmann::json& row, std::string_view key, std::string_view second_key);
std::string day(std::string_view text);
std::int64_t days_between(std::string_view first, std::string_view second);

// Σ qty and Σ qty × cost of draws.
double draws_qty(const std::vector<LotDraw>& draws);
double draws_value(const std::vector<LotDraw>& draws);

}  // namespace orvik_core::stock
