#include "orvik_store/outbox/pending_mutation_sink.hpp"

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_core/replication/cloud_roster.hpp"
#include "orvik_store/authority/cloud_roster.hpp"
#include "orvik_store/column_refresh/column_refresh.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/lan_history/hub_rows.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/authority/terminal_groups.hpp"
#include "orvik_store/authority/terminal_origins.hpp"

namespace orvik_store::outbox {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

constexpr const char* kOriginRefused =
    "LOCAL_ORIGINAL_PROTOCOL_REQUIRED: original conversion provenance is missing or unsupported";
constexpr const char* kReviewRefused =
    "LOCAL_ORIGINAL_PROTOCOL_REQUIRED: original review provenance is missing or unsupported";

// The one version of the quote provenance protocol this till writes and accepts.
constexpr int kProvenanceProtocol = 1;

bool is_provenance_protocol(const json& value) {
    return value.is_number_integer() && value.get<long long>() == kProvenanceProtocol;
}

// Missing, or a value other than the integer kProvenanceProtocol.
bool unsupported(const Preserved& preserved) {
    return preserved.state == Preserved::State::Missing ||
           (preserved.state == Preserved::State::Value && !is_provenance_protocol(*preserved.value));
}

const schema::TableSpec& table_spec(std::string_view name) {
    const schema::TableSpec* desc = schema::table(name);
    if (desc == nullptr) throw store::StoreError::unknown_table(std::string(name));
    return *desc;
}

bool document_node_exists(sqlite::Connection& connection, std::string_view company_id, std::string_view table,
                          std::string_view record_id) {
    if (!connection.object_exists("sync_document_nodes")) return false;
    auto& node = connection.cached(
        "SELECT EXISTS(SELECT 1 FROM sync_document_nodes WHERE company_id=?1 AND table_name=?2 AND record_id=?3)");
    node.bind(1, company_id).bind(2, table).bind(3, record_id);
    node.step();
    const bool found = node.column_int(0) != 0;
    node.reset();
    return found;
}

json live_quote_lines(sqlite::Connection& connection, std::string_view company_id, std::string_view quote_id) {
    const schema::TableSpec& lines = table_spec("sales_quote_lines");
    std::string sql =
        "SELECT * FROM \"sales_quote_lines\" WHERE \"sales_quote_id\" = ?1 AND company_id = ?2 AND deleted_at IS NULL";
    sql += lines.column("line_number") != nullptr ? " ORDER BY \"line_number\", \"id\"" : " ORDER BY \"id\"";
    auto& statement = connection.cached(sql);
    statement.bind(1, quote_id).bind(2, company_id);
    json result = json::array();
    while (statement.step()) result.push_back(store::read_row(lines, statement));
    statement.reset();
    return result;
}

}  // namespace

std::string base36(std::uint64_t n) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    if (n == 0) return "0";
    std::string digits;
    while (n > 0) {
        digits.insert(digits.begin(), kDigits[n % 36]);
        n /= 36;
    }
    return digits;
}

std::string default_mutation_id() {
    static thread_local std::mt19937 random{std::random_device{}()};
    const auto millis = orvik_common::time::unix_millis(std::chrono::system_clock::now());
    const std::uint32_t draw = std::uniform_int_distribution<std::uint32_t>{}(random);
    return "mutation-" + base36(static_cast<std::uint64_t>(millis)) + "-" + base36(draw);
}

bool is_local_only_table(std::string_view table) { return table == "app_users"; }

bool is_embedded_line_table(std::string_view table) { return table == "sales_quote_lines"; }

std::optional<std::pair<std::string_view, std::string_view>> embedded_lines_of(std::string_view table) {
    if (table == "sales_quotes")
        return std::pair<std::string_view, std::string_view>{"sales_quote_lines", "sales_quote_id"};
    return std::nullopt;
}

Preserved Preserved::from(const json* value) {
    Preserved preserved;
    if (value == nullptr) {
        preserved.state = State::Missing;
    } else {
        preserved.state = State::Value;
        preserved.value = std::make_shared<const json>(*value);
    }
    return preserved;
}

PendingMutationSink::PendingMutationSink(std::string company_id)
    : now(orvik_common::time::now_iso8601_utc), company_id_(std::move(company_id)) {}

PendingMutationSink PendingMutationSink::preserving_origin(const json* origin) && {
    origin_protocol_version_ = Preserved::from(origin);
    review_protocol_version_ = Preserved::from(nullptr);
    return std::move(*this);
}

PendingMutationSink PendingMutationSink::preserving_provenance(const json* origin, const json* review) && {
    origin_protocol_version_ = Preserved::from(origin);
    review_protocol_version_ = Preserved::from(review);
    return std::move(*this);
}

PendingMutationSink PendingMutationSink::preserving_terminal(const json* origin) && {
    terminal_origin_ = Preserved::from(origin);
    return std::move(*this);
}

PendingMutationSink PendingMutationSink::with_terminal_group(const json* group) && {
    terminal_group_ = group != nullptr ? std::make_shared<const json>(*group) : nullptr;
    return std::move(*this);
}

void PendingMutationSink::before_write(store::Store& store) {
    if (origin_protocol_version_.state != Preserved::State::NotGiven && unsupported(origin_protocol_version_) &&
        quotes::conversion_floor(store)) {
        throw store::StoreError::write_refused(kOriginRefused);
    }
    const bool review_floor = quotes::review_floor(store);
    if (review_protocol_version_.state != Preserved::State::NotGiven && unsupported(review_protocol_version_) &&
        review_floor) {
        throw store::StoreError::write_refused(kReviewRefused);
    }
    if (review_floor && quotes::old_queue(store.connection(), store.company_id())) {
        throw store::StoreError::write_refused(quotes::kLegacyQueueReviewRequired);
    }
}

void PendingMutationSink::record(sqlite::Connection& connection, const MutationRecord& record) {
    if (embed_lines && is_embedded_line_table(record.table)) return;
    if (is_local_only_table(record.table)) {
        if (!lan_till) expand_roster(connection, record);
        return;
    }
    enqueue(connection, record, std::nullopt);
}

void PendingMutationSink::expand_roster(sqlite::Connection& connection, const MutationRecord& record) {
    const schema::TableSpec& users = table_spec("app_users");
    std::optional<json> row;
    {
        auto& statement = connection.cached("SELECT * FROM \"app_users\" WHERE \"id\" = ?1");
        statement.bind(1, record.record_id);
        if (statement.step()) row = store::read_row(users, statement);
        statement.reset();
    }
    if (!row && record.row != nullptr) row = *record.row;
    if (!row) return;
    if (auto company = Fields(*row).optional_text("company_id"); company && *company != company_id_) return;

    const auto user_id = Fields(*row).optional_text("id");
    const std::string user = user_id.value_or(std::string(record.record_id));
    const auto known = authority::known_membership_id(connection, company_id_, user);
    const std::string membership_id = known.value_or(orvik_core::replication::membership_record_id(company_id_, user));
    auto unfolded = orvik_core::replication::unfold(company_id_, *row, membership_id);
    if (!unfolded) return;

    const std::string operation = record.operation == "insert" ? "insert" : "update";
    const std::string id = next_id();
    const std::string created_at = now();
    const std::string unfolded_user = (*unfolded).user["id"].get<std::string>();
    enqueue(connection, MutationRecord{"users", operation, unfolded_user, &unfolded->user}, std::pair{id, created_at});
    if (!known && orvik_core::replication::is_cloud_minted_user_id(unfolded_user)) return;

    const json& membership = unfolded->membership;
    authority::MembershipState state;
    if (auto role = membership.find("role"); role != membership.end() && role->is_string()) {
        state.role = role->get<std::string>();
    }
    if (auto active = membership.find("is_active"); active != membership.end() && active->is_boolean()) {
        state.active = active->get<bool>();
    }
    if (known) {
        auto remembered = authority::known_membership_state(connection, company_id_, unfolded_user);
        if (remembered && *remembered == state) return;
    }
    authority::remember_membership(connection, company_id_, unfolded_user, membership_id, state);
    enqueue(connection, MutationRecord{"memberships", operation, membership_id, &membership},
            std::pair{id + "-membership", created_at});
}

struct PendingMutationSink::Draft {
    explicit Draft(const MutationRecord& written)
        : record(written), table(written.table), record_id(written.record_id) {}

    const MutationRecord& record;
    std::string table;
    std::string record_id;
    std::optional<json> payload;
    bool group_applies = false;  // the terminal sale group owns the row
    bool group_head = false;     // the item is the group's own original
    std::string id;
    std::string created_at;

    // Sets a marker key, making a payload for an item that had none.
    void mark(const char* key, json value) {
        if (!payload) payload = json::object();
        (*payload)[key] = std::move(value);
    }
};

void PendingMutationSink::enqueue(sqlite::Connection& connection, const MutationRecord& record,
                                  const std::optional<std::pair<std::string, std::string>>& preset) {
    Draft item = draft_of(connection, record);
    adapt_for_older_hub(item);
    embed_quote_lines(connection, item);
    key_company_settings(item);
    mark_provenance(connection, item);
    mark_terminal_origin(connection, item);
    mark_terminal_group(item);
    name_item(item, preset);
    write_item(connection, item);
}

// The payload is a copy of the row; a delete carries it only to a LAN hub.
PendingMutationSink::Draft PendingMutationSink::draft_of(sqlite::Connection& connection,
                                                         const MutationRecord& record) const {
    Draft item(record);
    if (record.row != nullptr && (record.operation != "delete" || lan_till)) item.payload = *record.row;
    if (item.payload && !lan_till) column_refresh::omit_unrefreshed_defaults(connection, item.table, *item.payload);
    return item;
}

// An older hub takes an adapted row; a refusal is left to the drain.
void PendingMutationSink::adapt_for_older_hub(Draft& item) const {
    if (!hub_schema_version || *hub_schema_version >= lan_history::kHubSchemaTakingRowsAsWritten || !item.payload)
        return;
    auto prepared = lan_history::prepare_row_for_hub_schema(item.table, *item.payload, *hub_schema_version);
    if (auto* adapted = std::get_if<json>(&prepared); adapted != nullptr && adapted->is_object())
        item.payload = std::move(*adapted);
}

// Quote lines travel inside their quote unless it is a collaborative document.
void PendingMutationSink::embed_quote_lines(sqlite::Connection& connection, Draft& item) const {
    const bool has_node = document_node_exists(connection, company_id_, item.table, item.record_id);
    if (embed_lines && !has_node && item.payload && item.table == "sales_quotes")
        (*item.payload)["lines"] = live_quote_lines(connection, company_id_, item.record_id);
}

// Settings are one row per company.
void PendingMutationSink::key_company_settings(Draft& item) const {
    if (item.table != "company_settings") return;
    item.record_id = company_id_;
    if (item.payload) {
        (*item.payload)["id"] = company_id_;
        (*item.payload)["company_id"] = company_id_;
    }
}

// Quote provenance markers: the protocol this till speaks, unless preserved.
void PendingMutationSink::mark_provenance(sqlite::Connection& connection, Draft& item) const {
    switch (origin_protocol_version_.state) {
        case Preserved::State::NotGiven:
            if (quotes::supports_conversions(connection, company_id_))
                item.mark("__origin_protocol_version", kProvenanceProtocol);
            break;
        case Preserved::State::Missing:
            break;
        case Preserved::State::Value:
            item.mark("__origin_protocol_version", *origin_protocol_version_.value);
            break;
    }
    switch (review_protocol_version_.state) {
        case Preserved::State::NotGiven:
            if (quotes::may_mark(connection, company_id_)) item.mark("__review_protocol_version", kProvenanceProtocol);
            break;
        case Preserved::State::Missing:
            break;
        case Preserved::State::Value:
            item.mark("__review_protocol_version", *review_protocol_version_.value);
            break;
    }
}

// The terminal that authored a sale.
void PendingMutationSink::mark_terminal_origin(sqlite::Connection& connection, Draft& item) const {
    const auto& operation = item.record.operation;
    if (item.table != "sales_orders" || (operation != "insert" && operation != "update")) return;
    if (terminal_origin_.state == Preserved::State::NotGiven) {
        if (auto origin = authority::queued_origin(connection, company_id_, item.record_id))
            item.mark("__terminal_origin", std::move(*origin));
    } else if (terminal_origin_.state == Preserved::State::Value) {
        item.mark("__terminal_origin", *terminal_origin_.value);
    }
}

// Effects of the terminal sale group carry the group.
void PendingMutationSink::mark_terminal_group(Draft& item) const {
    if (!terminal_group_ ||
        !authority::terminal_group_owns(*terminal_group_, item.table, item.record_id, item.record.row))
        return;
    authority::validate_terminal_group(*terminal_group_);
    item.mark("__terminal_sale_dependency", *terminal_group_);
    item.group_applies = true;
}

// Id and time; the group's head item takes the group's own.
void PendingMutationSink::name_item(Draft& item,
                                    const std::optional<std::pair<std::string, std::string>>& preset) const {
    if (preset) {
        item.id = preset->first;
        item.created_at = preset->second;
    } else {
        item.id = next_id();
        item.created_at = now();
    }
    if (!item.group_applies || item.table != "sales_orders") return;
    const json& group = *terminal_group_;
    auto sale = group.find("salesOrderId");
    if (sale != group.end() && sale->is_string() && sale->get_ref<const std::string&>() == item.record_id) {
        item.id = group.at("id").get<std::string>();
        item.created_at = group.at("createdAt").get<std::string>();
        item.group_head = true;
    }
}

// The payload as compact text with keys in byte order; the head item is
// also remembered as the group's original.
void PendingMutationSink::write_item(sqlite::Connection& connection, const Draft& item) const {
    std::optional<std::string> payload_text;
    if (item.payload) payload_text = orvik_common::json::write_json(*item.payload);
    if (item.group_head) {
        json original = {{"id", item.id},
                         {"table", item.table},
                         {"operation", std::string(item.record.operation)},
                         {"recordId", item.record_id},
                         {"createdAt", item.created_at},
                         {"payload", item.payload ? *item.payload : json(nullptr)}};
        authority::remember_terminal_group(connection, company_id_, *terminal_group_, original);
    }
    outbox::store_item(connection, item.id, company_id_, item.table, item.record.operation, item.record_id,
                       payload_text ? &*payload_text : nullptr, item.created_at);
}

}  // namespace orvik_store::outbox
