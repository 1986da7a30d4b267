#include "orvik_native/lan/native_lan.hpp"

#include <gtest/gtest.h>

#include "support/operations_workspace.hpp"
#include "support/unavailable_expect.hpp"

namespace native_lan_test {

using namespace orvik_native::lan;
using nlohmann::json;
using operations_test::endingOf;
using operations_test::NamedCall;

TEST(InactiveUsersTest, TheHubsInactiveListGivesItsTextsInOrder) {
    const json answer = {{"result", {{"inactive", {"u-1", 7, "u-3"}}}}};
    EXPECT_EQ(inactiveUsersFrom(answer), (std::vector<std::string>{"u-1", "u-3"}));
    EXPECT_TRUE(inactiveUsersFrom({{"result", {{"inactive", json::array()}}}}).empty());

    const json unsaid[] = {
        {{"result", json::object()}},
        {{"result", {{"inactive", "u-1"}}}},
        {{"result", json::array({"u-1"})}},
        {{"inactive", {"u-1"}}},
        json::object(),
    };
    for (const auto& answer : unsaid) {
        try {
            inactiveUsersFrom(answer);
            ADD_FAILURE() << answer.dump() << " was taken";
        } catch (const LanFormatError& error) {
            EXPECT_STREQ(error.what(), "The hub did not say who is switched off.");
        }
    }
}

TEST(NativeLanTest, EveryHubCallFailsAsUnavailable) {
    operations_test::OperationsWorkspace fixture;
    const auto connection = LanConnection::parse(R"({"baseUrl":"https://127.0.0.1:9443","clientId":"till-1"})");
    NativeLanClient client(fixture.shared(), connection);
    NativeLanHub hub(fixture.shared());
    const NamedCall calls[] = {
        {"pair", [&] { return endingOf(NativeLanClient::pair("https://127.0.0.1:9443", "Till 1", "123456", "d")); }},
        {"signIn", [&] { return endingOf(NativeLanClient::signIn(connection, "1234", "asha")); }},
        {"signOut", [&] { return endingOf(NativeLanClient::signOut(connection)); }},
        {"renew", [&] { return endingOf(NativeLanClient::renew(connection)); }},
        {"send", [&] { return endingOf(NativeLanClient::send(connection, "till.ping", "r-1")); }},
        {"ping", [&] { return endingOf(NativeLanClient::ping(connection)); }},
        {"inactiveUsers", [&] { return endingOf(NativeLanClient::inactiveUsers(connection, {"u-1"})); }},
        {"command",
         [&] {
             return endingOf(client.command("till.ping", "r-2", {{"a", 1}}));
         }},
        {"bootstrap", [&] { return endingOf(client.bootstrap()); }},
        {"drainOutbox", [&] { return endingOf(client.drainOutbox()); }},
        {"hubSchemaVersion", [&] { return endingOf(client.hubSchemaVersion()); }},
        {"start", [&] { return endingOf(hub.start("Back office", fixture.folder().string() + "/pairings.json")); }},
        {"stop", [&] { return endingOf(hub.stop()); }},
        {"status", [&] { return endingOf(hub.status()); }},
        {"pairedClients", [&] { return endingOf(hub.pairedClients()); }},
        {"revokePairing", [&] { return endingOf(hub.revokePairing("till-1")); }},
        {"tellCustomerDisplay",
         [&] {
             return endingOf(hub.tellCustomerDisplay(json{{"total", 5}}));
         }},
    };
    for (const auto& call : calls) EXPECT_EQ(call.ending(), kLanUnavailable) << call.name;
    // Starting the hub wrote no pairings file.
    EXPECT_FALSE(std::filesystem::exists(fixture.folder() / "pairings.json"));
}

}  // namespace native_lan_test
