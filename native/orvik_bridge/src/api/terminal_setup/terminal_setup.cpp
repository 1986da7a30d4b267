#include "orvik_bridge/api/terminal_setup/terminal_setup.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "orvik_bridge/api/lan/lan_connection.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_common/json/json_equality.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/lan_history/hub_schemas.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/authority/terminal_facts.hpp"
#include "orvik_store/authority/terminal_group_creation.hpp"
#include "orvik_store/authority/terminal_registration.hpp"

namespace orvik_bridge::api::terminal_setup {

namespace authority = orvik_store::authority;
using nlohmann::json;
using registry::Open;

namespace {

// A connection parsed on the calling worker; a parse failure waits for the
// step of the job that reads the connection.
using ParsedConnection = std::variant<std::monostate, lan::LanConnection, error::BridgeError>;

ParsedConnection parse_connection(const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    try {
        return lan::LanConnection::from_json(workspace::parse_json(*text));
    } catch (const error::BridgeError& error) {
        return error;
    }
}

const lan::LanConnection& connection_of(const ParsedConnection& parsed) {
    if (const auto* failure = std::get_if<error::BridgeError>(&parsed)) throw *failure;
    return std::get<lan::LanConnection>(parsed);
}

// Empty once Unicode white space is trimmed from both ends.

// The connection must belong to this workspace's company and to a LAN seat.
void check_seat(const Open& open, const lan::LanConnection& connection) {
    if (connection.company_id != open.store->company_id() || !open.lan_seat) {
        throw error::BridgeError(kTerminalAssignmentMismatch);
    }
}

std::shared_ptr<const json> shared(json value) { return std::make_shared<const json>(std::move(value)); }

}  // namespace

void configure_terminal_hub(Handle handle, const std::string& terminal_id, const std::string& terminal_name) {
    registry::with_open(handle, [&](Open& open) {
        if (orvik_core::text::is_blank(terminal_id) || open.lan_seat) throw error::BridgeError(kTerminalHubRequired);
        open.store->set_authority_identity(terminal_id, false);
        open.terminal_hub_identity = registry::TerminalHubIdentity{terminal_id, terminal_name};
        open.terminal_context.reset();
    });
}

std::string pos_terminal_assignment(Handle handle, const std::optional<std::string>& device_id,
                                    const std::optional<std::string>& connection) {
    ParsedConnection parsed = parse_connection(connection);
    return registry::with_open(handle, [&](Open& open) {
        auto& store = *open.store;
        std::optional<json> registration;
        if (!std::holds_alternative<std::monostate>(parsed)) {
            const lan::LanConnection& lan_connection = connection_of(parsed);
            check_seat(open, lan_connection);
            registration = authority::peer(store, lan::terminal_connection_binding(lan_connection));
        } else if (device_id && !orvik_core::text::is_blank(*device_id)) {
            if (open.lan_seat) throw error::BridgeError(kTerminalHubRequired);
            registration = authority::assigned(store, *device_id, "self");
        }
        json answer = {{"enabled", authority::authoring_enabled(store)},
                       {"registration", registration ? std::move(*registration) : json(nullptr)}};
        return orvik_common::json::write_json(answer);
    });
}

std::string prepare_pos_terminal_origin(Handle handle, const std::optional<std::string>& connection) {
    ParsedConnection parsed = parse_connection(connection);
    return registry::with_open(handle, [&](Open& open) {
        auto& store = *open.store;
        orvik_store::quotes::refuse_authoring(store);
        std::optional<json> context;
        std::optional<std::int64_t> preparation;
        if (std::holds_alternative<std::monostate>(parsed)) {
            if (authority::authoring_enabled(store)) {
                if (!open.terminal_hub_identity) throw error::BridgeError(kTerminalHubRequired);
                const auto& hub = *open.terminal_hub_identity;
                json registration =
                    authority::register_terminal(store, hub.terminal_id, "self", hub.terminal_name, "hub");
                context = authority::terminal_context_of(registration);
            }
        } else {
            const lan::LanConnection& lan_connection = connection_of(parsed);
            check_seat(open, lan_connection);
            const std::string binding = lan::terminal_connection_binding(lan_connection);
            preparation = orvik_store::lan_history::hub_schema_version(store, binding);
            if (authority::authoring_enabled(store)) {
                auto registration = authority::peer(store, binding);
                if (!registration) throw error::BridgeError(kTerminalRegistrationRequired);
                context = authority::terminal_context_of(*registration);
            }
        }
        open.origin_preparation = preparation;
        if (!context) {
            open.terminal_context.reset();
            return std::string("null");
        }
        open.terminal_context = shared(*context);
        return orvik_common::json::write_json(*context);
    });
}

void record_pos_sale_origin(Handle handle, const std::string& sales_order_id, const std::string& origin) {
    json parsed = workspace::parse_json(origin);
    registry::with_open(handle, [&](Open& open) {
        if (!open.app_transaction) throw error::BridgeError(kTerminalSaleTransactionRequired);
        const bool prepared = open.terminal_context != nullptr;
        if (parsed.is_null() && !prepared) return;
        if (parsed.is_null() || !prepared || !orvik_common::json::same_json_value(parsed, *open.terminal_context)) {
            throw error::BridgeError(kTerminalContextStale);
        }
        auto& store = *open.store;
        if (store.entity("sales_orders").by_id(sales_order_id)) throw error::BridgeError(kTerminalLegacyOriginUnknown);
        authority::birth(store, sales_order_id, parsed);
        open.current_terminal_group = shared(orvik_store::authority::create_terminal_group(sales_order_id, parsed));
        open.recorded_sales.push_back(sales_order_id);
    });
}

}  // namespace orvik_bridge::api::terminal_setup
