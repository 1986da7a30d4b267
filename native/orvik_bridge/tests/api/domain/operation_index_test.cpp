#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/domain/frame_guard.hpp"
#include "api/domain/walk_cases.hpp"
#include "orvik_bridge/api/domain/frame.hpp"

namespace domain_walk {

std::map<std::string, CaseList>& walk_groups() {
    static std::map<std::string, CaseList> groups;
    return groups;
}

}  // namespace domain_walk

namespace {

using namespace orvik_bridge::api::domain;

const domain_walk::WalkGroup kFrameWalk{
    "frame", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_base64_url_decode_bytes", [] { return domain_base64_url_decode_bytes("a=").empty(); }},
            {"domain_base64_url_encode_bytes", [] { return domain_base64_url_encode_bytes({}).empty(); }},
            {"domain_canonical_json", [] { return domain_canonical_json("[").empty(); }},
            {"domain_local_day_of", [] { return domain_local_day_of("soon") == ""; }},
        };
    }};

TEST(OperationIndexTest, NamesAreUniqueAndFindable) {
    std::set<std::string_view> names;
    for (const auto& op : operation_index()) {
        EXPECT_TRUE(names.insert(op.name).second) << op.name;
        EXPECT_TRUE(op.name.starts_with("domain_")) << op.name;
        ASSERT_NE(find_operation(op.name), nullptr);
        EXPECT_EQ(find_operation(op.name)->group, op.group);
    }
    EXPECT_EQ(find_operation("domain_no_such_rule"), nullptr);
}

// Every operation of a registered group is called once with unusable input:
// an infallible one answers its default, a fallible one fails with one
// sentence, and nothing else escapes.
TEST(OperationIndexTest, EveryOperationAnswersUnusableInputByItsClass) {
    for (const auto& [group, list] : domain_walk::walk_groups()) {
        std::set<std::string> indexed;
        for (const auto& op : operation_index())
            if (op.group == group) indexed.insert(std::string(op.name));
        std::set<std::string> walked;
        for (const auto& c : list()) {
            EXPECT_TRUE(walked.insert(c.name).second) << group << ": " << c.name << " walked twice";
            const OperationInfo* op = find_operation(c.name);
            if (op == nullptr) {
                ADD_FAILURE() << c.name << " is not in the index";
                continue;
            }
            if (op->kind == OperationClass::Infallible) {
                try {
                    EXPECT_TRUE(c.call()) << c.name << " did not answer its default";
                } catch (const std::exception& e) {
                    ADD_FAILURE() << c.name << " is infallible but threw: " << e.what();
                }
                continue;
            }
            try {
                c.call();
                ADD_FAILURE() << c.name << " is fallible but answered unusable input";
            } catch (const DomainError& e) {
                const std::string sentence = e.what();
                EXPECT_FALSE(sentence.empty()) << c.name;
                EXPECT_EQ(sentence.find('\n'), std::string::npos) << c.name << ": " << sentence;
            } catch (const std::exception& e) {
                ADD_FAILURE() << c.name << " failed with something other than its sentence: " << e.what();
            }
        }
        EXPECT_EQ(walked, indexed) << "the walk of " << group << " and the index disagree";
    }
}

TEST(OperationIndexTest, EveryGroupOfTheIndexIsWalked) {
    std::set<std::string> groups;
    for (const auto& op : operation_index()) groups.insert(std::string(op.group));
    std::set<std::string> walked;
    for (const auto& [group, list] : domain_walk::walk_groups()) walked.insert(group);
    EXPECT_EQ(groups, walked);
    EXPECT_EQ(operation_index().size(), 307u);
}

TEST(OperationIndexTest, FaultsInsideACallBecomeFaultsOfThatCall) {
    EXPECT_THROW(fallible([]() -> int { throw std::out_of_range("index 9 of 3"); }), DomainFault);
    EXPECT_THROW(infallible([]() -> int { throw std::logic_error("broken"); }), DomainFault);
    EXPECT_THROW(infallible([]() -> int { throw DomainError("misplaced"); }), DomainFault);
    EXPECT_THROW(fallible([]() -> int { throw 42; }), DomainFault);
    try {
        fallible([]() -> int { throw DomainError("Enter a transfer quantity."); });
    } catch (const DomainError& e) {
        EXPECT_STREQ(e.what(), "Enter a transfer quantity.");
    }
    try {
        fallible([] { return nlohmann::json::parse("[").size(); });
        ADD_FAILURE() << "an unclosed array parsed";
    } catch (const DomainFault&) {
        // the library's own exception is not the reader's sentence: a fault
    }
}

TEST(DomainJsValueTest, ConvertsToAndFromJsonByKind) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        DomainJsValue value;
        nlohmann::json json;
    } into[] = {
        {DomainJsValue::of_number(12), 12.0},
        {DomainJsValue::of_text("12"), "12"},
        {{"number", std::nullopt, std::nullopt}, nullptr},
        {{"number", inf, std::nullopt}, nullptr},
        {{"number", nan, std::nullopt}, nullptr},
        {{"string", std::nullopt, std::nullopt}, nullptr},
        {{"Number", 3.0, std::nullopt}, nullptr},
        {{"null", 3.0, "x"}, nullptr},
    };
    for (const auto& c : into) EXPECT_EQ(c.value.into_json(), c.json) << c.value.kind;

    EXPECT_EQ(DomainJsValue::from(7), DomainJsValue::of_number(7.0));
    EXPECT_EQ(DomainJsValue::from(2.5), DomainJsValue::of_number(2.5));
    EXPECT_EQ(DomainJsValue::from("x"), DomainJsValue::of_text("x"));
    for (const auto& other :
         {nlohmann::json(nullptr), nlohmann::json(true), nlohmann::json::array(), nlohmann::json::object()})
        EXPECT_EQ(DomainJsValue::from(other), DomainJsValue{}) << other.dump();
}

TEST(FrameOperationsTest, CanonicalJsonOrdersKeysByBytesAndKeepsNumberKinds) {
    EXPECT_EQ(domain_canonical_json(R"({ "b" : 1, "a" : [ true, null, "s" ] })"), R"({"a":[true,null,"s"],"b":1})");
    EXPECT_EQ(domain_canonical_json("1.0"), "1.0");
    EXPECT_EQ(domain_canonical_json("1"), "1");
    EXPECT_EQ(domain_canonical_json("[0.1,1e-7,1e16]"), "[0.1,1e-7,1e16]");
    EXPECT_EQ(domain_canonical_json(R"({"b":0,"aa":0,"a":0,"B":0})"), R"({"B":0,"a":0,"aa":0,"b":0})");
    for (const char* bad : {"", "[1,", "{\"a\":}"}) {
        try {
            domain_canonical_json(bad);
            ADD_FAILURE() << bad;
        } catch (const DomainError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("line 1, column")) << bad;
        }
    }
}

TEST(FrameOperationsTest, Base64UrlPairRefusesPaddingWithItsSentence) {
    const std::vector<std::uint8_t> two{0xFA, 0x01};
    const std::string text = domain_base64_url_encode_bytes(two);
    EXPECT_EQ(text.size(), 3u);
    EXPECT_EQ(domain_base64_url_decode_bytes(text), two);
    try {
        domain_base64_url_decode_bytes(text + "=");
        ADD_FAILURE() << "padding was accepted";
    } catch (const DomainError& e) {
        EXPECT_STREQ(e.what(), "invalid base64url value");
    }
    EXPECT_TRUE(domain_base64_url_decode_bytes("").empty());
}

TEST(FrameOperationsTest, LocalDayFollowsTheDeviceZone) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    ::setenv("TZ", "Africa/Nairobi", 1);  // three hours east of UTC
    ::tzset();
    EXPECT_EQ(domain_local_day_of("2026-03-04"), "2026-03-04");
    EXPECT_EQ(domain_local_day_of("2026-03-04T23:30:00Z"), "2026-03-05");
    EXPECT_EQ(domain_local_day_of("2026-03-04T23:30"), "2026-03-04");
    EXPECT_EQ(domain_local_day_of("word"), "");
    EXPECT_EQ(domain_local_day_of(""), "");
    if (before)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
