#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/authority/terminal_facts.hpp"
#include "orvik_store/authority/terminal_origins.hpp"
#include "orvik_store/authority/terminal_registration.hpp"
#include "support/store_rows.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::StoreError;
namespace authority = orvik_store::authority;
namespace test_support = orvik_store::test_support;

json terminal(const std::string& id, const std::string& name = "Till", const std::string& kind = "peer") {
    return json{{"id", id},     {"companyId", "co-1"}, {"registrationId", "r-" + id}, {"authorityHubId", "hub-1"},
                {"name", name}, {"kind", kind}};
}

class TerminalFacts : public ::testing::Test {
  protected:
    std::string refusal(const std::function<void()>& call) {
        try {
            call();
        } catch (const StoreError& error) {
            return error.what();
        }
        return "(accepted)";
    }
    json stored_terminal(const std::string& id) {
        return *authority::read_terminal_fact(store->connection(), "co-1", "workspace_terminals", id);
    }
    long long queued() { return store->connection().query_int("SELECT COUNT(*) FROM pending_mutations"); }

    std::unique_ptr<orvik_store::store::Store> store = orvik_store::store::Store::open_memory("co-1");
};

TEST_F(TerminalFacts, AcceptedTerminalsKeepTheirIdentity) {
    json aliased = terminal("t-1");
    aliased.erase("authorityHubId");
    aliased.erase("companyId");
    aliased["authority_hub_id"] = "hub-1";
    aliased["company_id"] = "other";
    aliased["companyId"] = "co-1";  // the camelCase value wins
    authority::accept_terminal_fact(*store, "workspace_terminals", aliased);
    EXPECT_EQ(stored_terminal("t-1"), terminal("t-1"));
    authority::accept_terminal_fact(*store, "workspace_terminals", terminal("t-1"));  // the same record again

    json with_device = terminal("t-2");
    with_device["deviceId"] = "dev-a";
    authority::accept_terminal_fact(*store, "workspace_terminals", with_device);
    authority::accept_terminal_fact(*store, "workspace_terminals", terminal("t-2"));
    json null_device = terminal("t-2");
    null_device["deviceId"] = nullptr;
    authority::accept_terminal_fact(*store, "workspace_terminals", null_device);
    EXPECT_EQ(stored_terminal("t-2")["deviceId"], "dev-a");

    json other_device = with_device;
    other_device["deviceId"] = "dev-b";
    json blank_name = terminal("t-3", "   ");
    json other_company = terminal("t-4");
    other_company["companyId"] = "co-2";
    struct Case {
        const char* name;
        std::string table;
        json record;
        const char* expected;
    };
    const Case cases[] = {
        {"renamed", "workspace_terminals", terminal("t-1", "Other"), "TERMINAL_FACT_IMMUTABLE"},
        {"second device", "workspace_terminals", other_device, "TERMINAL_FACT_IMMUTABLE"},
        {"blank name", "workspace_terminals", blank_name, "TERMINAL_REGISTRATION_INVALID"},
        {"odd kind", "workspace_terminals", terminal("t-5", "Till", "till"), "TERMINAL_REGISTRATION_INVALID"},
        {"other company", "workspace_terminals", other_company, "TERMINAL_COMPANY_MISMATCH"},
        {"other table", "sales_orders", terminal("t-6"), "Invalid terminal fact table"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal([&] { authority::accept_terminal_fact(*store, c.table, c.record); }), c.expected) << c.name;
    }
}

TEST_F(TerminalFacts, AStoredBodyThatDoesNotReadIsRefused) {
    authority::accept_terminal_fact(*store, "workspace_terminals", terminal("t-1"));
    struct Case {
        const char* body;
        const char* refusal;
    };
    const Case cases[] = {
        {"{",
         "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing object "
         "key - unexpected end of input; expected string literal"},
        {R"({"id":"t-1","slot":1e999})", "[json.exception.out_of_range.406] number overflow parsing '1e999'"},
    };
    for (const auto& c : cases) {
        auto update = store->connection().prepare("UPDATE workspace_terminals SET body=?1");
        update.bind(1, c.body);
        update.execute();
        EXPECT_EQ(refusal([&] { authority::all_terminal_facts(*store, "workspace_terminals"); }), c.refusal) << c.body;
    }
}

TEST_F(TerminalFacts, BirthNeedsATransactionAValidContextAndANewSale) {
    authority::accept_terminal_fact(*store, "workspace_terminals", terminal("t-1"));
    const json context = authority::terminal_context_of(terminal("t-1"));
    EXPECT_EQ(refusal([&] { authority::birth(*store, "so-1", context); }), "TERMINAL_SALE_TRANSACTION_REQUIRED");

    json real_version = context;
    real_version["version"] = 1.0;
    json fifth = context;
    fifth["extra"] = true;
    json other_registration = context;
    other_registration["registrationId"] = "r-x";
    json unknown = context;
    unknown["terminalId"] = "t-9";
    struct Case {
        const char* name;
        json context;
        const char* expected;
    };
    const Case cases[] = {
        {"real version", real_version, "TERMINAL_ORIGIN_INVALID"},
        {"fifth member", fifth, "TERMINAL_ORIGIN_INVALID"},
        {"other registration", other_registration, "TERMINAL_ASSIGNMENT_MISMATCH"},
        {"unknown terminal", unknown, "TERMINAL_REGISTRATION_REQUIRED"},
    };
    store->transaction([&](orvik_store::store::Store& inside) {
        for (const auto& c : cases) {
            EXPECT_EQ(refusal([&] { authority::birth(inside, "so-1", c.context); }), c.expected) << c.name;
        }
        authority::birth(inside, "so-1", context);
        authority::birth(inside, "so-1", context);  // the same origin again writes nothing
        authority::accept_terminal_fact(inside, "workspace_terminals", terminal("t-2"));
        EXPECT_EQ(refusal([&] { authority::birth(inside, "so-1", authority::terminal_context_of(terminal("t-2"))); }),
                  "TERMINAL_FACT_IMMUTABLE");
        inside.entity("sales_orders").save(test_support::sales_order("so-2"));
        EXPECT_EQ(refusal([&] { authority::birth(inside, "so-2", context); }), "TERMINAL_LEGACY_ORIGIN_UNKNOWN");
    });
    EXPECT_EQ(authority::queued_origin(store->connection(), "co-1", "so-1"), context);
    auto fact = authority::read_terminal_fact(store->connection(), "co-1", "sync_sale_origins", "so-1");
    ASSERT_TRUE(fact);
    EXPECT_EQ((*fact)["terminalName"], "Till");
    EXPECT_EQ((*fact)["kind"], "peer");
}

TEST_F(TerminalFacts, RegistrationIsFoundOrMadeOncePerScope) {
    EXPECT_FALSE(authority::authoring_enabled(*store));
    authority::set_authoring_enabled(*store, true);
    EXPECT_TRUE(authority::authoring_enabled(*store));

    json first = authority::register_device(*store, "hub-1", "client-1", "Till 1", "peer", std::nullopt);
    json again = authority::register_device(*store, "hub-1", "client-1", "Renamed", "peer", std::nullopt);
    EXPECT_EQ(again, first);
    EXPECT_EQ(queued(), 1);
    // A device id arrives once, as an update; a later one changes nothing.
    json with_device =
        authority::register_device(*store, "hub-1", "client-1", "Till 1", "peer", std::string(" dev-1 "));
    EXPECT_EQ(with_device["deviceId"], "dev-1");
    EXPECT_EQ(queued(), 2);
    EXPECT_EQ(
        authority::register_device(*store, "hub-1", "client-1", "Till 1", "peer", std::string("dev-2"))["deviceId"],
        "dev-1");
    EXPECT_EQ(queued(), 2);
    // Blank device ids and the hub's own id are not recorded.
    for (const std::string device : {"   ", "hub-1"}) {
        json other = authority::register_device(*store, "hub-1", "client-" + device, "Till", "peer", device);
        EXPECT_FALSE(other.contains("deviceId")) << device;
    }

    json hub = authority::register_terminal(*store, "hub-1", "self", "Hub", "hub");
    EXPECT_EQ(authority::register_terminal(*store, "hub-1", "other-key", "Hub", "hub"), hub);  // the one hub terminal
    EXPECT_EQ(authority::assigned(*store, "hub-1", "other-key"), hub);
    EXPECT_EQ(refusal([&] { authority::register_terminal(*store, "hub-1", "self", "Hub", "peer"); }),
              "TERMINAL_ASSIGNMENT_MISMATCH");
    EXPECT_EQ(refusal([&] { authority::register_terminal(*store, "", "self", "Hub", "hub"); }),
              "TERMINAL_HUB_REQUIRED");
    json second_hub = terminal("t-hub-2", "Hub 2", "hub");
    authority::accept_terminal_fact(*store, "workspace_terminals", second_hub);
    EXPECT_EQ(refusal([&] { authority::register_terminal(*store, "hub-1", "third-key", "Hub", "hub"); }),
              "TERMINAL_HUB_AMBIGUOUS");

    EXPECT_FALSE(authority::peer(*store, "binding"));
    authority::remember_peer(*store, "binding", authority::terminal_context_of(first));
    EXPECT_EQ((*authority::peer(*store, "binding"))["id"], first["id"]);
    authority::remember_peer(*store, "binding", authority::terminal_context_of(hub));
    EXPECT_EQ((*authority::peer(*store, "binding"))["id"], hub["id"]);
}

}  // namespace
