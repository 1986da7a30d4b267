// The row guard: which authority family a write posts, where it takes place,
// and whether this installation holds that family there.

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "authority/operation_authority_tables.hpp"
#include "orvik_common/ids/uuid.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/authority/operation_authority.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::authority {

namespace {

using nlohmann::json;

constexpr const char* kRestore = "Restore the current operation authority before posting in this enrolled workspace.";
constexpr const char* kConnectHub = "Connect this installation to its verified hub before posting.";
constexpr const char* kNoLocation = "This hub holds no location for this operation.";
constexpr const char* kOtherHub = "This location belongs to another hub. Post it on the hub that holds the location.";
constexpr const char* kTransfer =
    "This transfer goes to or from another hub's location. Record a stock-out at the source and a "
    "stock-in at the destination instead.";
constexpr const char* kUnassigned =
    "This location is not assigned to a hub yet. Assign it on the web before posting there.";
constexpr const char* kEverywhereOtherHub =
    "This covers every location, and another hub holds some of them. Post it on a hub that holds "
    "every location.";
constexpr const char* kConflicting = "Conflicting execution authorities require reconciliation.";

[[noreturn]] void refuse(const std::string& sentence) { throw store::StoreError::write_refused(sentence); }

// Where an operation takes place.
struct Place {
    enum class Kind { Locations, Unplaced, Everywhere };
    Kind kind = Kind::Unplaced;
    std::set<std::string> locations;

    static Place at(const std::string& location) { return Place{Kind::Locations, {location}}; }
    static Place everywhere() { return Place{Kind::Everywhere, {}}; }

    Place and_(const Place& other) const {
        if (kind == Kind::Everywhere || other.kind == Kind::Everywhere) return everywhere();
        if (kind == Kind::Unplaced) return other;
        if (other.kind == Kind::Unplaced) return *this;
        Place out = *this;
        out.locations.insert(other.locations.begin(), other.locations.end());
        return out;
    }
};

bool non_empty_text(const json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

bool is_set(const json& value) {
    return !value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty());
}

std::optional<json> stored(store::Store& store, std::string_view table, const json& row) {
    if (!non_empty_text(row, "id")) return std::nullopt;
    return store.entity(table).by_id(row["id"].get_ref<const std::string&>());
}

// Distinct non-empty texts of a column in the written row, then in the stored one.
std::vector<std::string> ends(const json& first, const std::optional<json>& second, const char* column) {
    std::vector<std::string> values;
    auto take = [&](const json& row) {
        if (!non_empty_text(row, column)) return;
        const auto& text = row[column].get_ref<const std::string&>();
        if (std::find(values.begin(), values.end(), text) == values.end()) values.push_back(text);
    };
    take(first);
    if (second) take(*second);
    return values;
}

Place places_of(const std::vector<std::string>& locations) {
    Place place;
    for (const auto& location : locations) place = place.and_(Place::at(location));
    return place;
}

Place shift_place(store::Store& store, const std::string& shift_id) {
    auto statement = store.connection().prepare("SELECT location_id FROM pos_shifts WHERE company_id=?1 AND id=?2");
    statement.bind(1, store.company_id()).bind(2, shift_id);
    if (!statement.step() || statement.is_null(0)) return Place::everywhere();
    std::string location = statement.column_text(0);
    return location.empty() ? Place::everywhere() : Place::at(location);
}

Place shifts_place(store::Store& store, const std::vector<std::string>& shift_ids) {
    Place place;
    for (const auto& id : shift_ids) place = place.and_(shift_place(store, id));
    return place;
}

Place order_place(store::Store& store, const std::string& order_id) {
    auto statement = store.connection().prepare(
        "SELECT DISTINCT pos_shift_id FROM customer_payments WHERE company_id=?1 "
        "AND sales_order_id=?2 AND deleted_at IS NULL AND pos_shift_id IS NOT NULL "
        "AND pos_shift_id<>''");
    statement.bind(1, store.company_id()).bind(2, order_id);
    std::vector<std::string> shifts;
    while (statement.step()) shifts.push_back(statement.column_text(0));
    return shifts_place(store, shifts);
}

Place orders_place(store::Store& store, const std::vector<std::string>& order_ids) {
    Place place;
    for (const auto& id : order_ids) place = place.and_(order_place(store, id));
    return place;
}

Place everywhere_if_unplaced(Place place) { return place.kind == Place::Kind::Unplaced ? Place::everywhere() : place; }

Place place_of(store::Store& store, std::string_view table, const json& row) {
    if (table == "stock_movements" || table == "inventory_balances") {
        return everywhere_if_unplaced(places_of(ends(row, stored(store, table, row), "location_id")));
    }
    if (table == "cash_movements") {
        return everywhere_if_unplaced(shifts_place(store, ends(row, stored(store, table, row), "shift_id")));
    }
    if (table == "sales_orders") {
        if (!non_empty_text(row, "id")) return Place::everywhere();
        return order_place(store, row["id"].get<std::string>());
    }
    if (table == "invoices") {
        return orders_place(store, ends(row, stored(store, table, row), "sales_order_id"));
    }
    if (table == "sales_order_lines") {
        return everywhere_if_unplaced(orders_place(store, ends(row, stored(store, table, row), "sales_order_id")));
    }
    if (table == "customer_payments") {
        auto before = stored(store, table, row);
        Place shifts = shifts_place(store, ends(row, before, "pos_shift_id"));
        std::vector<std::string> orders;
        auto invoices = store.entity("invoices");
        for (const auto& invoice_id : ends(row, before, "invoice_id")) {
            auto invoice = invoices.by_id(invoice_id);
            if (!invoice || !non_empty_text(*invoice, "sales_order_id")) continue;
            const auto& order = (*invoice)["sales_order_id"].get_ref<const std::string&>();
            if (std::find(orders.begin(), orders.end(), order) == orders.end()) orders.push_back(order);
        }
        if (orders.empty()) orders = ends(row, before, "sales_order_id");
        return everywhere_if_unplaced(shifts.and_(orders_place(store, orders)));
    }
    return Place::everywhere();
}

std::optional<std::string> row_scope(const json& row) {
    auto it = row.find("scope_location_id");
    if (it == row.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<std::string> scope_of(const json& row) {
    auto scope = row_scope(row);
    if (scope && scope->empty()) return std::nullopt;
    return scope;
}

struct Held {
    enum class Kind { Nothing, CompanyWide, PerLocation };
    Kind kind = Kind::Nothing;
    std::vector<json> rows;
};

Held held_rows(store::Store& store, std::string_view family) {
    // The live authorities of the company for this family, in insertion order.
    // Asked on every guarded write, hence the cached statement.
    std::vector<json> rows;
    {
        auto& query = store.connection().cached(
            "SELECT * FROM \"operation_authorities\" WHERE +\"company_id\" = ?1 AND \"deleted_at\" IS NULL "
            "AND \"operation_family\" = ?2 ORDER BY rowid");
        query.bind(1, store.company_id()).bind(2, family);
        const schema::TableSpec& desc = *schema::table("operation_authorities");
        while (query.step()) rows.push_back(store::read_row(desc, query));
        query.reset();
    }
    if (rows.empty()) {
        auto& connection = store.connection();
        if (table_exists(connection, "authority_enrollment_floors")) {
            auto statement = connection.prepare(
                "SELECT EXISTS(SELECT 1 FROM authority_enrollment_floors WHERE company_id=?1 AND "
                "operation_family=?2 AND scope_location_id<>'')");
            statement.bind(1, store.company_id()).bind(2, family);
            if (statement.step() && statement.column_int(0) != 0) return Held{Held::Kind::PerLocation, {}};
        }
        return Held{};
    }
    std::size_t located =
        std::count_if(rows.begin(), rows.end(), [](const json& row) { return scope_of(row).has_value(); });
    if (located == 0) {
        if (rows.size() > 1) refuse(kConflicting);
        return Held{Held::Kind::CompanyWide, std::move(rows)};
    }
    if (located < rows.size()) refuse(kMixedScope);
    std::set<std::string> seen;
    for (const auto& row : rows) {
        if (!seen.insert(*scope_of(row)).second) refuse(kConflicting);
    }
    return Held{Held::Kind::PerLocation, std::move(rows)};
}

// The device's replica incarnation, made on first use.
std::string replica_incarnation(store::Store& store, const std::string& device_id) {
    if (device_id.empty() || device_id.size() > 200) refuse("A valid device identity is required.");
    auto& connection = store.connection();
    connection.exec(
        "CREATE TABLE IF NOT EXISTS cloud_replica_identity(company_id TEXT NOT NULL, device_id TEXT "
        "NOT NULL, incarnation TEXT NOT NULL, PRIMARY KEY(company_id, device_id))");
    auto insert = connection.prepare(
        "INSERT OR IGNORE INTO cloud_replica_identity(company_id, device_id, incarnation) VALUES "
        "(?1, ?2, ?3)");
    insert.bind(1, store.company_id()).bind(2, device_id).bind(3, orvik_common::ids::new_uuid_v4());
    insert.execute();
    auto read =
        connection.prepare("SELECT incarnation FROM cloud_replica_identity WHERE company_id=?1 AND device_id=?2");
    read.bind(1, store.company_id()).bind(2, device_id);
    read.step();
    return read.column_text(0);
}

bool text_equals(const json& row, const char* key, const std::string& expected) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() && it->get_ref<const std::string&>() == expected;
}

std::optional<std::int64_t> epoch_of(const json& row) {
    auto it = row.find("authority_epoch");
    if (it == row.end()) return std::nullopt;
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<std::int64_t>();
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(it->get<std::uint64_t>());
    }
    return std::nullopt;
}

// Refuses unless this installation holds the authority row right now.
void holds(store::Store& store, std::string_view family, const json& row, const std::optional<EnrollmentFloor>& floor) {
    auto& connection = store.connection();
    ensure_authority_tables(connection);
    auto identity = store.authority_identity();
    if (!identity) refuse(kConnectHub);
    auto epoch = epoch_of(row);
    if (!epoch || *epoch < 1) refuse("The installed authority epoch is invalid.");
    if (!floor || floor->epoch != *epoch || !text_equals(row, "authority", floor->authority) ||
        (floor->incarnation && !text_equals(row, "authority_incarnation", *floor->incarnation))) {
        refuse("The installed operation authority is older than this workspace's enrollment history.");
    }
    if (!text_equals(row, "authority", identity->identity) || !text_equals(row, "state", "active")) {
        refuse("This operation is being transferred or belongs to another hub.");
    }
    auto fence = connection.prepare(
        "SELECT EXISTS(SELECT 1 FROM authority_freeze_fences WHERE company_id=?1 AND "
        "operation_family=?2 AND scope_location_id=?3 AND authority_epoch>=?4)");
    fence.bind(1, store.company_id()).bind(2, family).bind(3, scope_key(scope_of(row))).bind(4, *epoch);
    if (fence.step() && fence.column_int(0) != 0) refuse("This operation family is frozen for reconciliation.");
    if (identity->adopted_from_hub) return;  // a terminal posts under its hub's authority

    std::string incarnation = replica_incarnation(store, identity->identity);
    auto bound = row.find("authority_incarnation");
    if (bound != row.end() && !bound->is_null() &&
        !(bound->is_string() && bound->get_ref<const std::string&>() == incarnation)) {
        refuse("This authority epoch belongs to a different installation.");
    }
    auto grant = connection.prepare(
        "SELECT EXISTS(SELECT 1 FROM authority_installation_grants WHERE company_id=?1 AND "
        "device_id=?2 AND incarnation=?3 AND state='active')");
    grant.bind(1, store.company_id()).bind(2, identity->identity).bind(3, incarnation);
    if (!(grant.step() && grant.column_int(0) != 0)) {
        refuse("Reconcile and register this installation before posting.");
    }
}

void company_wide(store::Store& store, std::string_view family, const json* row) {
    auto floor = enrollment_floor(store, family, std::nullopt);
    if (row) {
        holds(store, family, *row, floor);
        return;
    }
    if (floor) refuse(kRestore);
}

bool belongs_to_this_hub(const json& row, const std::optional<store::AuthorityIdentity>& identity) {
    return identity && text_equals(row, "authority", identity->identity);
}

void per_location(store::Store& store, std::string_view family, const std::vector<json>& rows, const Place& place,
                  bool transfer) {
    auto identity = store.authority_identity();
    switch (place.kind) {
        case Place::Kind::Unplaced: {
            if (rows.empty()) refuse(kRestore);
            if (!identity) refuse(kConnectHub);
            std::optional<store::StoreError> first_refusal;
            for (const auto& row : rows) {
                if (!belongs_to_this_hub(row, identity)) continue;
                auto floor = enrollment_floor(store, family, scope_of(row));
                try {
                    holds(store, family, row, floor);
                    return;
                } catch (const store::StoreError& error) {
                    if (error.kind() != store::StoreError::Kind::WriteRefused) throw;
                    if (!first_refusal) first_refusal = error;
                }
            }
            if (first_refusal) throw *first_refusal;
            refuse(kNoLocation);
        }
        case Place::Kind::Locations: {
            for (const auto& location : place.locations) {
                auto floor = enrollment_floor(store, family, location);
                auto held =
                    std::find_if(rows.begin(), rows.end(), [&](const json& row) { return scope_of(row) == location; });
                if (held == rows.end()) {
                    if (floor) refuse(kRestore);
                    refuse(transfer ? kTransfer : kUnassigned);
                }
                if (identity && !belongs_to_this_hub(*held, identity)) {
                    refuse(transfer ? kTransfer : kOtherHub);
                }
                holds(store, family, *held, floor);
            }
            return;
        }
        case Place::Kind::Everywhere: {
            std::vector<std::string> floor_locations;
            auto& connection = store.connection();
            if (table_exists(connection, "authority_enrollment_floors")) {
                auto statement = connection.prepare(
                    "SELECT scope_location_id FROM authority_enrollment_floors WHERE company_id=?1 "
                    "AND operation_family=?2 AND scope_location_id<>''");
                statement.bind(1, store.company_id()).bind(2, family);
                while (statement.step()) floor_locations.push_back(statement.column_text(0));
            }
            if (rows.empty()) refuse(kRestore);
            for (const auto& location : floor_locations) {
                bool covered =
                    std::any_of(rows.begin(), rows.end(), [&](const json& row) { return scope_of(row) == location; });
                if (!covered) refuse(kRestore);
            }
            if (identity) {
                for (const auto& row : rows) {
                    if (!belongs_to_this_hub(row, identity)) refuse(kEverywhereOtherHub);
                }
            }
            for (const auto& row : rows) holds(store, family, row, enrollment_floor(store, family, scope_of(row)));
            return;
        }
    }
}

// The family a table's writes post, or nothing for tables outside authority.
std::optional<std::string_view> family_of_table(std::string_view table) {
    static constexpr std::pair<std::string_view, std::string_view> kFamilies[] = {
        {"stock_movements", "stock"},
        {"inventory_balances", "stock"},
        {"shipments", "stock"},
        {"shipment_lines", "stock"},
        {"stock_transfer_legs", "stock"},
        {"purchase_requisitions", "replenishment"},
        {"purchase_requisition_lines", "replenishment"},
        {"shift_stock_reports", "replenishment"},
        {"shift_stock_report_lines", "replenishment"},
        {"replenishment_command_receipts", "replenishment"},
        {"expenses", "expense"},
        {"expense_payments", "expense"},
        {"expense_evidence", "expense"},
        {"expense_command_receipts", "expense"},
        {"sales_orders", "settlement"},
        {"sales_order_lines", "settlement"},
        {"invoices", "settlement"},
        {"customer_payments", "settlement"},
        {"supplier_payments", "settlement"},
        {"cash_movements", "settlement"},
    };
    for (const auto& [name, family] : kFamilies) {
        if (name == table) return family;
    }
    return std::nullopt;
}

// A product write posts stock only when it deletes the product or moves its on-hand.
bool product_changes_stock(store::Store& store, const json& row) {
    auto deleted = row.find("deleted_at");
    if (deleted != row.end() && is_set(*deleted)) return true;
    auto on_hand = row.find("on_hand");
    if (on_hand == row.end()) return false;
    double before = 0;
    if (auto product = stored(store, "products", row)) {
        auto it = product->find("on_hand");
        if (it != product->end() && it->is_number()) before = it->get<double>();
    }
    return !(on_hand->is_number() && on_hand->get<double>() == before);
}

void refuse_mixed_scope(store::Store& store, const json& row, std::string_view family,
                        const std::optional<std::string>& scope) {
    auto deleted = row.find("deleted_at");
    if (deleted != row.end() && is_set(*deleted)) return;
    std::string id;
    if (auto it = row.find("id"); it != row.end() && it->is_string()) id = it->get<std::string>();
    for (const auto& other : store.entity("operation_authorities").all()) {
        if (!text_equals(other, "operation_family", std::string(family))) continue;
        if (text_equals(other, "id", id)) continue;
        auto other_deleted = other.find("deleted_at");
        if (other_deleted != other.end() && is_set(*other_deleted)) continue;
        if (scope_of(other).has_value() != scope.has_value()) refuse(kMixedScope);
    }
}

void watch_authority_row(store::Store& store, const json& row) {
    auto company = row.find("company_id");
    if (company != row.end() &&
        !(company->is_string() && company->get_ref<const std::string&>() == store.company_id())) {
        refuse(kForeignAuthority);
    }
    auto family = row.find("operation_family");
    auto authority = row.find("authority");
    auto epoch = row.find("authority_epoch");
    if (family == row.end() || !family->is_string() || authority == row.end() || !authority->is_string() ||
        epoch == row.end() || !epoch_of(row)) {
        return;
    }
    std::optional<std::string> scope;
    if (row.contains("scope_location_id")) {
        scope = scope_of(row);
    } else if (row.contains("id") && row["id"].is_string()) {
        if (auto before = store.entity("operation_authorities").by_id(row["id"].get<std::string>())) {
            scope = scope_of(*before);
        }
    }
    const auto& family_text = family->get_ref<const std::string&>();
    if (store.replicating() == 0) refuse_mixed_scope(store, row, family_text, scope);
    std::optional<std::string> incarnation;
    auto bound = row.find("authority_incarnation");
    if (bound != row.end() && bound->is_string()) incarnation = bound->get<std::string>();
    remember_enrollment(store.connection(), store.company_id(), family_text, scope,
                        authority->get_ref<const std::string&>(), *epoch_of(row), incarnation);
}

}  // namespace

void guard_row(store::Store& store, std::string_view table, const nlohmann::json& row) {
    if (table == "operation_authorities") {
        watch_authority_row(store, row);
        return;
    }
    if (store.replicating() > 0) return;

    std::optional<std::string_view> family;
    if (table == "products") {
        if (product_changes_stock(store, row)) family = "stock";
    } else {
        family = family_of_table(table);
    }
    if (!family) return;

    Held held = held_rows(store, *family);
    switch (held.kind) {
        case Held::Kind::Nothing:
            company_wide(store, *family, nullptr);
            return;
        case Held::Kind::CompanyWide:
            company_wide(store, *family, &held.rows.front());
            return;
        case Held::Kind::PerLocation: {
            bool transfer = table == "stock_movements" && text_equals(row, "kind", "transfer");
            per_location(store, *family, held.rows, place_of(store, table, row), transfer);
            return;
        }
    }
}

void require_transfer(store::Store& store, std::string_view source_location_id,
                      std::string_view destination_location_id) {
    Held held = held_rows(store, "stock");
    switch (held.kind) {
        case Held::Kind::Nothing:
            company_wide(store, "stock", nullptr);
            return;
        case Held::Kind::CompanyWide:
            company_wide(store, "stock", &held.rows.front());
            return;
        case Held::Kind::PerLocation: {
            const Place both =
                Place::at(std::string(source_location_id)).and_(Place::at(std::string(destination_location_id)));
            per_location(store, "stock", held.rows, both, true);
            return;
        }
    }
}

}  // namespace orvik_store::authority
