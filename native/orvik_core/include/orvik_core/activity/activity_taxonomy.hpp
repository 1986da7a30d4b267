#pragma once
// What a write to a workspace table means to the audit log: the role of each
// table, the action name of a change, and the content of an entry (labels,
// diffs, line items). Pure functions over row objects (JSON objects).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::activity {

struct RootSpec {
    std::string_view table;
    std::string_view entity;
    std::string_view prefix;
    bool operator==(const RootSpec&) const = default;
};

struct LineSpec {
    std::string_view table;
    std::string_view parent;
    std::string_view parent_key;
    bool operator==(const LineSpec&) const = default;
};

struct ActivityRole {
    enum class Kind { Root, Line, StockMovement, Internal };
    Kind kind = Kind::Internal;
    std::optional<RootSpec> root;  // Root only
    std::optional<LineSpec> line;  // Line only
};

enum class WriteKind { Created = 0, Updated = 1, Deleted = 2 };

struct Diff {
    std::vector<std::string> changed;                  // byte order of the names
    nlohmann::json values = nlohmann::json::object();  // name -> {"from", "to"}
};

// The 28 audited root tables and the 18 line tables, in their fixed order.
const std::vector<RootSpec>& root_specs();
const std::vector<LineSpec>& line_specs();

ActivityRole role(std::string_view table);
std::optional<RootSpec> root_spec(std::string_view table);
bool itemizes(std::string_view table);
bool itemizes_lines_of(std::string_view table, const nlohmann::json* before, const nlohmann::json* after);

bool is_bookkeeping_column(std::string_view name);
bool is_secret_column(std::string_view name);
bool keeps_values(std::string_view name);

Diff diff(const nlohmann::json* before, const nlohmann::json& after);

// None means: write no entry.
std::optional<std::string> action_for(const RootSpec& desc, WriteKind kind, const nlohmann::json* before,
                                      const nlohmann::json& after, const std::vector<std::string>& changed);

std::optional<std::string> merged_into(const nlohmann::json& row);
std::optional<std::string> label(std::string_view table, const nlohmann::json& row);
bool is_pos_sale(const nlohmann::json& row);
std::string stock_action(std::string_view type);
bool is_client_event(std::string_view action);
// The text under the key, or the empty text.
std::string text(const nlohmann::json& row, std::string_view key);

double charged_quantity(const nlohmann::json& line);
nlohmann::json item(const nlohmann::json& line, double quantity, double unit_price);
std::optional<nlohmann::json> line_change(const nlohmann::json* before, const nlohmann::json& after);
std::optional<nlohmann::json> held_line(const nlohmann::json& line);
std::optional<nlohmann::json> discounted_line(const nlohmann::json& line);
std::vector<std::string> changed_setting_keys(const nlohmann::json& before, const nlohmann::json& after);

}  // namespace orvik_core::activity
