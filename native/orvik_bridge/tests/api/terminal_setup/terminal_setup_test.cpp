#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/lan/lan_connection.hpp"
#include "orvik_bridge/api/terminal_setup/terminal_setup.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/lan_history/hub_schemas.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/authority/terminal_facts.hpp"
#include "orvik_store/authority/terminal_registration.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace terminal_setup = orvik_bridge::api::terminal_setup;
namespace lan = orvik_bridge::api::lan;
namespace origins = orvik_store::authority;
using bridge_test::failure_of;
using bridge_test::kCompany;
using nlohmann::json;
using orvik_store::store::Store;

constexpr const char* kIncomplete = "TERMINAL_SALE_TRANSACTION_INCOMPLETE";
constexpr const char* kConnection =
    R"({"baseUrl":"http://hub.local:7070","clientId":"client-7","companyId":"co-1","expiresAt":"","serverName":"Hub","token":"tok-1"})";

std::string sales_order(const std::string& id) {
    return json{{"id", id},
                {"company_id", kCompany},
                {"created_at", "2026-01-05T08:00:00.000Z"},
                {"updated_at", "2026-01-05T08:00:00.000Z"},
                {"version", 1},
                {"number", "SO-" + id},
                {"date", "2026-01-05"},
                {"customer_id", "cust-1"},
                {"customer", "Ada"}}
        .dump();
}

class TerminalSetupTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(kCompany); }
    void TearDown() override { ws::close_workspace_store(handle); }

    void origins_in_force() {
        orvik_bridge::registry::with_store(handle, [](Store& store) { origins::set_authoring_enabled(store, true); });
    }
    long long count(const std::string& sql) {
        return orvik_bridge::registry::with_store(handle,
                                                  [&](Store& store) { return store.connection().query_int(sql); });
    }
    long long sale_origins() {
        return count("SELECT COUNT(*) FROM sqlite_master WHERE name='sync_sale_origins'") == 0
                   ? 0
                   : count("SELECT COUNT(*) FROM sync_sale_origins");
    }
    json queued_payload(const std::string& table, const std::string& record_id) {
        return orvik_bridge::registry::with_store(handle, [&](Store& store) {
            auto statement = store.connection().prepare(
                "SELECT payload FROM pending_mutations WHERE \"table\" = ?1 AND record_id = ?2");
            statement.bind(1, table).bind(2, record_id);
            return statement.step() ? json::parse(statement.column_text(0)) : json();
        });
    }
    // A standalone desktop named "dev-1" with origins in force, prepared once.
    json prepared_desktop() {
        origins_in_force();
        terminal_setup::configure_terminal_hub(handle, "dev-1", "Front till");
        return json::parse(terminal_setup::prepare_pos_terminal_origin(handle, std::nullopt));
    }

    ws::Handle handle = 0;
};

TEST(LanConnection, BindingHashesCompanyUrlClientAndTokenSeparatedByNul) {
    auto connection = lan::LanConnection::from_json(json::parse(kConnection));
    EXPECT_EQ(connection.server_name, "Hub");
    EXPECT_EQ(lan::terminal_connection_binding(connection),
              "51878661fa4f8c8f9286db5296df49956e64d060df201108a53c84f816be6627");
    auto missing = lan::LanConnection::from_json(json{{"companyId", 7}});
    EXPECT_EQ(missing.company_id, "");
    EXPECT_EQ(lan::LanConnection::from_json(json::array()).base_url, "");
}

TEST_F(TerminalSetupTest, WithoutOriginsInForceNothingIsRecorded) {
    EXPECT_EQ(terminal_setup::prepare_pos_terminal_origin(handle, std::nullopt), "null");
    EXPECT_EQ(failure_of([&] { terminal_setup::record_pos_sale_origin(handle, "so-1", "null"); }),
              terminal_setup::kTerminalSaleTransactionRequired);
    auto token = ws::begin_transaction(handle);
    terminal_setup::record_pos_sale_origin(handle, "so-1", "null");
    ws::commit_transaction(handle, token);  // no recorded sale to check, although so-1 was never saved
    EXPECT_EQ(sale_origins(), 0);
    EXPECT_EQ(terminal_setup::pos_terminal_assignment(handle, std::string("dev-1"), std::nullopt),
              R"({"enabled":false,"registration":null})");
}

TEST_F(TerminalSetupTest, ConfigureTerminalHubRefusals) {
    struct Case {
        const char* id;
        bool lan_seat;
        const char* expected;
    };
    const Case cases[] = {
        {"", false, terminal_setup::kTerminalHubRequired},
        {" \t\xe2\x80\x83", false, terminal_setup::kTerminalHubRequired},
        {"cloud", false, "A verified authority identity is required."},
        {"dev-1", true, terminal_setup::kTerminalHubRequired},
    };
    for (const auto& c : cases) {
        ws::set_write_wiring(handle, c.lan_seat);
        EXPECT_EQ(failure_of([&] { terminal_setup::configure_terminal_hub(handle, c.id, "Till"); }), c.expected)
            << c.id;
    }
    ws::set_write_wiring(handle, false);
    EXPECT_EQ(failure_of([&] { terminal_setup::configure_terminal_hub(999, "dev-1", "Till"); }),
              "workspace 999 is not open");
    terminal_setup::configure_terminal_hub(handle, "dev-1", "Till");
    auto identity = orvik_bridge::registry::with_store(handle, [](Store& store) { return store.authority_identity(); });
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->identity, "dev-1");
    EXPECT_FALSE(identity->adopted_from_hub);
}

TEST_F(TerminalSetupTest, StandaloneDesktopRegistersItselfOnce) {
    origins_in_force();
    EXPECT_EQ(failure_of([&] { terminal_setup::prepare_pos_terminal_origin(handle, std::nullopt); }),
              terminal_setup::kTerminalHubRequired);
    EXPECT_EQ(bridge_test::queued_count(handle), 0);

    terminal_setup::configure_terminal_hub(handle, "dev-1", "Front till");
    json context = json::parse(terminal_setup::prepare_pos_terminal_origin(handle, std::nullopt));
    EXPECT_EQ(context["authorityHubId"], "dev-1");
    EXPECT_EQ(context["version"], 1);
    ASSERT_TRUE(context["terminalId"].is_string());
    EXPECT_EQ(context["terminalId"].get<std::string>().size(), 36u);
    EXPECT_EQ(bridge_test::queued_count(handle), 1);  // the new terminal record goes to the cloud
    EXPECT_EQ(queued_payload("workspace_terminals", context["terminalId"])["kind"], "hub");

    // Preparing again reuses the registration.
    EXPECT_EQ(json::parse(terminal_setup::prepare_pos_terminal_origin(handle, std::nullopt)), context);
    EXPECT_EQ(bridge_test::queued_count(handle), 1);

    json view = json::parse(terminal_setup::pos_terminal_assignment(handle, std::string("dev-1"), std::nullopt));
    EXPECT_EQ(view["enabled"], true);
    EXPECT_EQ(view["registration"]["name"], "Front till");
    EXPECT_EQ(view["registration"]["id"], context["terminalId"]);
    EXPECT_EQ(terminal_setup::pos_terminal_assignment(handle, std::string("  "), std::nullopt),
              R"({"enabled":true,"registration":null})");
    EXPECT_EQ(terminal_setup::pos_terminal_assignment(handle, std::string("dev-2"), std::nullopt),
              R"({"enabled":true,"registration":null})");
}

TEST_F(TerminalSetupTest, RecordedSaleCommitsWithItsOriginAndGroup) {
    json context = prepared_desktop();
    auto token = ws::begin_transaction(handle);
    // Other white space and key order: still the same value.
    std::string reordered = "{ \"version\" : 1, \"terminalId\": " + context["terminalId"].dump() +
                            ", \"registrationId\": " + context["registrationId"].dump() +
                            ", \"authorityHubId\": \"dev-1\" }";
    terminal_setup::record_pos_sale_origin(handle, "so-1", reordered);
    ws::save_row(handle, "sales_orders", sales_order("so-1"), ws::kBusinessData);
    ws::commit_transaction(handle, token);

    EXPECT_EQ(sale_origins(), 1);
    json payload = queued_payload("sales_orders", "so-1");
    EXPECT_EQ(payload["__terminal_origin"], context);
    EXPECT_EQ(payload["__terminal_sale_dependency"]["salesOrderId"], "so-1");
    EXPECT_EQ(payload["__terminal_sale_dependency"]["terminalOrigin"], context);
    // The transaction's group and preparation end with it; the context stays.
    orvik_bridge::registry::with_open(handle, [&](orvik_bridge::registry::Open& open) {
        EXPECT_EQ(open.current_terminal_group, nullptr);
        EXPECT_TRUE(open.recorded_sales.empty());
        ASSERT_NE(open.terminal_context, nullptr);
        EXPECT_EQ(*open.terminal_context, context);
    });
}

TEST_F(TerminalSetupTest, StaleOriginsAreRefused) {
    json context = prepared_desktop();
    json real = context;
    real["version"] = 1.0;
    json other = context;
    other["registrationId"] = "r-other";
    auto token = ws::begin_transaction(handle);
    for (const std::string& origin : {std::string("null"), real.dump(), other.dump(), std::string("{}")}) {
        EXPECT_EQ(failure_of([&] { terminal_setup::record_pos_sale_origin(handle, "so-1", origin); }),
                  terminal_setup::kTerminalContextStale)
            << origin;
    }
    EXPECT_NE(failure_of([&] { terminal_setup::record_pos_sale_origin(handle, "so-1", "{"); }).find("parse error"),
              std::string::npos);
    ws::rollback_transaction(handle, token);

    // Naming the terminal hub again clears the context: the old one is stale.
    terminal_setup::configure_terminal_hub(handle, "dev-1", "Front till");
    token = ws::begin_transaction(handle);
    EXPECT_EQ(failure_of([&] { terminal_setup::record_pos_sale_origin(handle, "so-1", context.dump()); }),
              terminal_setup::kTerminalContextStale);
    ws::rollback_transaction(handle, token);
    // And with no context, only "null" passes.
    token = ws::begin_transaction(handle);
    terminal_setup::record_pos_sale_origin(handle, "so-1", "null");
    ws::rollback_transaction(handle, token);
}

TEST_F(TerminalSetupTest, ExistingSaleCannotReceiveAnOrigin) {
    json context = prepared_desktop();
    ws::save_row(handle, "sales_orders", sales_order("so-old"), ws::kBusinessData);
    auto token = ws::begin_transaction(handle);
    EXPECT_EQ(failure_of([&] { terminal_setup::record_pos_sale_origin(handle, "so-old", context.dump()); }),
              terminal_setup::kTerminalLegacyOriginUnknown);
    ws::rollback_transaction(handle, token);
    EXPECT_EQ(sale_origins(), 0);
}

TEST_F(TerminalSetupTest, CommitWithAnUnwrittenSaleRollsEverythingBack) {
    json context = prepared_desktop();
    auto token = ws::begin_transaction(handle);
    terminal_setup::record_pos_sale_origin(handle, "so-1", context.dump());
    terminal_setup::record_pos_sale_origin(handle, "so-2", context.dump());
    orvik_bridge::registry::with_open(handle, [](orvik_bridge::registry::Open& open) {
        ASSERT_NE(open.current_terminal_group, nullptr);
        EXPECT_EQ((*open.current_terminal_group)["salesOrderId"], "so-2");
        EXPECT_EQ(open.recorded_sales, (std::vector<std::string>{"so-1", "so-2"}));
    });
    ws::save_row(handle, "sales_orders", sales_order("so-1"), ws::kBusinessData);
    EXPECT_EQ(failure_of([&] { ws::commit_transaction(handle, token); }), kIncomplete);
    EXPECT_FALSE(ws::in_transaction(handle));
    EXPECT_FALSE(ws::read_by_id(handle, "sales_orders", "so-1"));
    EXPECT_EQ(sale_origins(), 0);

    // Both written: the commit keeps both.
    token = ws::begin_transaction(handle);
    for (const char* id : {"so-1", "so-2"}) {
        terminal_setup::record_pos_sale_origin(handle, id, context.dump());
        ws::save_row(handle, "sales_orders", sales_order(id), ws::kBusinessData);
    }
    ws::commit_transaction(handle, token);
    EXPECT_EQ(sale_origins(), 2);
}

TEST_F(TerminalSetupTest, LanTillTakesItsRegistrationFromTheHub) {
    origins_in_force();
    const std::string binding =
        lan::terminal_connection_binding(lan::LanConnection::from_json(json::parse(kConnection)));
    // Connections of another company or for a workspace that is no LAN seat are refused.
    json foreign = json::parse(kConnection);
    foreign.erase("companyId");
    struct Case {
        std::string connection;
        bool lan_seat;
        const char* expected;  // null: the JSON reader's message
    };
    const Case cases[] = {
        {foreign.dump(), true, terminal_setup::kTerminalAssignmentMismatch},
        {kConnection, false, terminal_setup::kTerminalAssignmentMismatch},
        {"{\"baseUrl\":", true, nullptr},
    };
    for (const auto& c : cases) {
        ws::set_write_wiring(handle, c.lan_seat);
        for (bool prepare : {false, true}) {
            std::string failure = failure_of([&] {
                if (prepare)
                    terminal_setup::prepare_pos_terminal_origin(handle, c.connection);
                else
                    terminal_setup::pos_terminal_assignment(handle, std::nullopt, c.connection);
            });
            if (c.expected)
                EXPECT_EQ(failure, c.expected) << c.connection;
            else
                EXPECT_NE(failure.find("parse error"), std::string::npos) << failure;
        }
    }

    ws::set_write_wiring(handle, true);
    EXPECT_EQ(failure_of([&] { terminal_setup::pos_terminal_assignment(handle, std::string("dev-1"), std::nullopt); }),
              terminal_setup::kTerminalHubRequired);
    EXPECT_EQ(terminal_setup::pos_terminal_assignment(handle, std::nullopt, std::string(kConnection)),
              R"({"enabled":true,"registration":null})");
    EXPECT_EQ(failure_of([&] { terminal_setup::prepare_pos_terminal_origin(handle, std::string(kConnection)); }),
              terminal_setup::kTerminalRegistrationRequired);

    // The hub registered this till and reported its schema version.
    json till = {{"id", "t-9"},      {"companyId", kCompany}, {"registrationId", "r-9"}, {"authorityHubId", "hub-1"},
                 {"name", "Till 9"}, {"kind", "peer"}};
    orvik_bridge::registry::with_store(handle, [&](Store& store) {
        origins::accept_terminal_fact(store, "workspace_terminals", till);
        origins::remember_peer(store, binding, origins::terminal_context_of(till));
        orvik_store::lan_history::set_hub_schema_version(store, binding, 41);
    });
    json context = json::parse(terminal_setup::prepare_pos_terminal_origin(handle, std::string(kConnection)));
    EXPECT_EQ(context, origins::terminal_context_of(till));
    orvik_bridge::registry::with_open(handle, [](orvik_bridge::registry::Open& open) {
        EXPECT_EQ(open.origin_preparation, std::optional<std::int64_t>(41));
    });
    EXPECT_EQ(json::parse(terminal_setup::pos_terminal_assignment(handle, std::nullopt,
                                                                  std::string(kConnection)))["registration"],
              till);
    // A later prepare without a connection drops the preparation.
    ws::set_write_wiring(handle, false);
    EXPECT_EQ(failure_of([&] { terminal_setup::prepare_pos_terminal_origin(handle, std::nullopt); }),
              terminal_setup::kTerminalHubRequired);
    orvik_bridge::registry::with_open(handle, [](orvik_bridge::registry::Open& open) {
        EXPECT_EQ(open.origin_preparation, std::optional<std::int64_t>(41));  // a refusal changes nothing
        ASSERT_NE(open.terminal_context, nullptr);
    });
}

TEST_F(TerminalSetupTest, OriginPreparationShapesQueuedRowsForAnOlderHub) {
    auto movement = [](const std::string& id) {
        return json{{"id", id},
                    {"company_id", kCompany},
                    {"created_at", "2026-01-05T08:00:00.000Z"},
                    {"updated_at", "2026-01-05T08:00:00.000Z"},
                    {"version", 1},
                    {"number", "M-" + id},
                    {"date", "2026-01-05"},
                    {"product_id", "p-1"},
                    {"product", "Soap"},
                    {"type", "receipt"},
                    {"qty", 3},
                    {"location_id", "loc-1"},
                    {"location", "Main"},
                    {"unit_cost", 1},
                    {"note", ""},
                    {"related_document_line_id", nullptr}};
    };
    // A hub at schema 38 does not know the column; its neutral value is left out.
    orvik_bridge::registry::with_open(handle, [](orvik_bridge::registry::Open& open) { open.origin_preparation = 38; });
    ws::save_row(handle, "stock_movements", movement("m-old").dump(), ws::kBusinessData);
    EXPECT_FALSE(queued_payload("stock_movements", "m-old").contains("related_document_line_id"));
    orvik_bridge::registry::with_open(handle,
                                      [](orvik_bridge::registry::Open& open) { open.origin_preparation.reset(); });
    ws::save_row(handle, "stock_movements", movement("m-new").dump(), ws::kBusinessData);
    EXPECT_TRUE(queued_payload("stock_movements", "m-new").contains("related_document_line_id"));
}

TEST_F(TerminalSetupTest, LegacyQueueStopsThePreparation) {
    orvik_bridge::registry::with_store(handle, [](Store& store) {
        orvik_store::quotes::set_review_capability(store, true, true, true);
        store.connection().exec(
            "INSERT INTO pending_mutations(id, company_id, \"table\", operation, record_id, payload, created_at) "
            "VALUES('m-1', 'co-1', 'products', 'update', 'p-1', NULL, '2026-01-01T00:00:00.000Z')");
    });
    EXPECT_EQ(failure_of([&] { terminal_setup::prepare_pos_terminal_origin(handle, std::nullopt); }),
              ws::kLegacyQueueReviewRequired);
}

}  // namespace
