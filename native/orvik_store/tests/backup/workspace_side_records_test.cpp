#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/policy_proposals/policy_proposals.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/quotes/side_revisions.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "workspace_fixture.hpp"

namespace {

using nlohmann::json;
using namespace orvik_store::backup;
using namespace orvik_store::backup_test;
using orvik_store::store::Store;
using orvik_store::store::StoreError;

json side_terminal(const std::string& id) {
    return {{"id", id},
            {"companyId", kDumpCompany},
            {"registrationId", "r-" + id},
            {"authorityHubId", "hub-1"},
            {"name", "Till"},
            {"kind", "peer"}};
}

json side_dependency() {
    return {{"version", 1},
            {"id", "g"},
            {"salesOrderId", "so"},
            {"createdAt", "t"},
            {"terminalOrigin", {{"version", 1}, {"terminalId", "t1"}}}};
}

json side_original(const json& dependency, int total) {
    return {{"id", "g"},
            {"table", "sales_orders"},
            {"operation", "insert"},
            {"recordId", "so"},
            {"createdAt", "t"},
            {"payload",
             {{"__terminal_origin", dependency["terminalOrigin"]},
              {"__terminal_sale_dependency", dependency},
              {"total", total}}}};
}

std::string side_refusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const StoreError& error) {
        return error.what();
    }
    return "no refusal";
}

class WorkspaceSideRecordsTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kDumpCompany);
    WorkspaceBackup backup{*store};
};

TEST_F(WorkspaceSideRecordsTest, TerminalRecordsAndGroupOriginalsTravelThroughTheDump) {
    const json original = side_original(side_dependency(), 1);
    const json dump = {{"workspaceTerminals", json::array({side_terminal("t-1")})},
                       {"saleOrigins", "not a list"},
                       {"terminalGroupOriginals", json::array({original})}};
    backup.replace_dataset(dump, std::nullopt);
    const json rebuilt = backup.build_lan_dataset();
    ASSERT_EQ(rebuilt.at("workspaceTerminals").size(), 1u);
    EXPECT_EQ(rebuilt.at("workspaceTerminals")[0].at("id"), "t-1");
    EXPECT_EQ(rebuilt.at("saleOrigins"), json::array());
    EXPECT_EQ(rebuilt.at("terminalGroupOriginals"), json::array({original}));

    // The same original again is harmless; a changed one is refused.
    backup.replace_dataset(dump, std::nullopt);
    json changed = dump;
    changed["terminalGroupOriginals"][0] = side_original(side_dependency(), 2);
    EXPECT_EQ(side_refusal([&] { backup.replace_dataset(changed, std::nullopt); }), "TERMINAL_GROUP_IMMUTABLE");
}

TEST_F(WorkspaceSideRecordsTest, AGroupRefusalRollsTheWholeReplacementBack) {
    json original = side_original(side_dependency(), 1);
    original["recordId"] = "another-sale";
    const json dump = {{"workspaceTerminals", json::array({side_terminal("t-1")})},
                       {"products", json::array()},
                       {"terminalGroupOriginals", json::array({original})}};
    store->entity("products").upsert(filled_row(schema_table("products"), "p-1"));
    EXPECT_EQ(side_refusal([&] { backup.replace_dataset(dump, std::nullopt); }), "TERMINAL_GROUP_PARENT_MISMATCH");
    const json after = backup.build_lan_dataset();
    EXPECT_EQ(after.at("workspaceTerminals"), json::array());
    EXPECT_EQ(after.at("products").size(), 1u);
}

TEST_F(WorkspaceSideRecordsTest, PolicyProposalSnapshotChecksEveryArchivedProposal) {
    const json good = {{"companyId", kDumpCompany},
                       {"createdAt", 5},
                       {"bodyJson", R"({"workspaceUserId":"u"})"},
                       {"origin", "cloud"},
                       {"extra", 1}};
    EXPECT_EQ(orvik_store::policy_proposals::snapshot(*store, nullptr), json::array());
    EXPECT_EQ(orvik_store::policy_proposals::snapshot(*store, json::array({good})),
              json::array({json{{"companyId", kDumpCompany},
                                {"createdAt", 5},
                                {"bodyJson", R"({"workspaceUserId":"u"})"},
                                {"origin", "cloud"}}}));
    const struct {
        const char* member;
        json value;
        const char* refusal;
    } cases[] = {
        {"companyId", "co-other", "Archived policy proposal scope is invalid."},
        {"createdAt", 1.5, "Archived policy proposal scope is invalid."},
        {"createdAt", 18446744073709551615ULL, "Archived policy proposal scope is invalid."},
        {"bodyJson", "{oops", "Invalid archived policy proposal."},
        {"bodyJson", 3, "Invalid archived policy proposal."},
    };
    for (const auto& c : cases) {
        json bad = good;
        bad[c.member] = c.value;
        EXPECT_EQ(side_refusal([&] { orvik_store::policy_proposals::snapshot(*store, json::array({bad})); }), c.refusal)
            << c.member << " " << c.value.dump();
    }
    EXPECT_EQ(side_refusal([&] {
                  backup.build_dataset({{"nativePolicyProposals", json::object()}});
              }),
              "Invalid archived policy proposals.");
}

TEST_F(WorkspaceSideRecordsTest, SideRevisionsAreStableAndMoveWithTheirTables) {
    const struct {
        const char* prefix;
        std::function<std::string(Store&)> revision;
        std::function<void(Store&)> change;
    } cases[] = {
        {"conversion:", orvik_store::quotes::conversions_revision,
         [](Store& s) { orvik_store::quotes::set_conversions_enabled(s, true); }},
        {"conversion:", orvik_store::quotes::conversions_revision,
         [](Store& s) {
             s.connection().exec(
                 "INSERT INTO sync_quote_conversion_intents(company_id,id,source_id,body) "
                 "VALUES('co-dump','i-1','q-1','{}')");
         }},
        {"review:", orvik_store::quotes::reviews_revision,
         [](Store& s) { orvik_store::quotes::set_review_capability(s, true, true, false); }},
        {"review:", orvik_store::quotes::reviews_revision,
         [](Store& s) {
             s.connection().exec(
                 "INSERT INTO sync_quote_review_intents(company_id,id,source_id,body) "
                 "VALUES('co-dump','i-1','q-1','{}')");
         }},
        {"documents:", orvik_store::document_snapshots::revision,
         [](Store& s) {
             s.connection().exec(
                 "INSERT INTO sync_document_nodes(company_id,table_name,record_id,operation_id,snapshot,command_id,"
                 "accepted,actor) VALUES('co-dump','sales_orders','so-1','op-1','{}','c-1',1,'a')");
         }},
    };
    for (const auto& c : cases) {
        auto fresh = Store::open_memory(kDumpCompany);
        const std::string before = c.revision(*fresh);
        EXPECT_EQ(before.rfind(c.prefix, 0), 0u) << before;
        EXPECT_EQ(c.revision(*fresh), before);
        c.change(*fresh);
        EXPECT_NE(c.revision(*fresh), before) << c.prefix;
    }
}

}  // namespace
