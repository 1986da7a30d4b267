#include "orvik_core/replication/cloud_roster.hpp"

#include <gtest/gtest.h>

namespace orvik_core::replication {
namespace {

using nlohmann::json;

TEST(CloudRoster, MembershipIdIsTheTruncatedDigest) {
    EXPECT_EQ(membership_record_id("abc", "abc"), "mem_CgVRIX6ldLbfKkqV");
    EXPECT_EQ(membership_record_id("co", "u1"), membership_record_id("co", "u1"));
    EXPECT_NE(membership_record_id("co", "u1"), membership_record_id("u1", "co"));
    EXPECT_EQ(membership_record_id("co", "u1").size(), 20u);
}

TEST(CloudRoster, CloudMintedIds) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"user_", true},         {"user_abc", true},  {"portal_user_", true},
        {"portal_user_9", true}, {"User_abc", false}, {"portal_userx", false},
        {"usr_1", false},        {"", false},         {"local-1", false},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(is_cloud_minted_user_id(id), expected) << id;
}

TEST(CloudRoster, UnfoldSplitsUserAndMembership) {
    json row = {{"id", "u1"},        {"company_id", "other"}, {"name", "Ann"},        {"email", "a@x"},
                {"role", "manager"}, {"is_active", 1},        {"version", 3},         {"created_at", "c"},
                {"updated_at", "u"}, {"pin_hash", "x"},       {"deleted_at", nullptr}};
    auto rows = unfold("co", row, "mem_1");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->user, (json{{"id", "u1"},
                                {"company_id", "co"},
                                {"name", "Ann"},
                                {"email", "a@x"},
                                {"created_at", "c"},
                                {"updated_at", "u"}}));
    EXPECT_EQ(rows->membership, (json{{"id", "mem_1"},
                                      {"company_id", "co"},
                                      {"user_id", "u1"},
                                      {"role", "manager"},
                                      {"is_active", true},
                                      {"version", 3},
                                      {"created_at", "c"},
                                      {"updated_at", "u"},
                                      {"deleted_at", nullptr}}));
}

TEST(CloudRoster, UnfoldActiveFlag) {
    struct Case {
        json is_active;  // discarded when "missing"
        json deleted_at;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, true}, {true, nullptr, true},    {false, nullptr, false},   {0, nullptr, false},
        {0.0, nullptr, false},      {2, nullptr, true},       {"false", nullptr, false}, {"0", nullptr, false},
        {"FALSE", nullptr, true},   {"no", nullptr, true},    {"", nullptr, true},       {json::array(), nullptr, true},
        {nullptr, nullptr, true},   {1, "2026-01-01", false}, {1, "   ", true},
    };
    for (const auto& c : cases) {
        json row = {{"id", "u1"}, {"deleted_at", c.deleted_at}};
        if (c.is_active != json("missing")) row["is_active"] = c.is_active;
        auto rows = unfold("co", row, "m");
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->membership["is_active"], c.expected) << row.dump();
        if (c.deleted_at == json("2026-01-01")) {
            EXPECT_EQ(rows->membership["deleted_at"], "2026-01-01");
        } else {
            EXPECT_TRUE(rows->membership["deleted_at"].is_null());
        }
    }
}

TEST(CloudRoster, UnfoldEdges) {
    EXPECT_FALSE(unfold("co", json{{"name", "x"}}, "m"));
    EXPECT_FALSE(unfold("co", json{{"id", 5}}, "m"));
    auto rows = unfold("co", json{{"id", "u"}, {"role", 4}}, "m");
    ASSERT_TRUE(rows);
    EXPECT_FALSE(rows->membership.contains("role"));
    EXPECT_FALSE(rows->membership.contains("version"));
}

}  // namespace
}  // namespace orvik_core::replication
