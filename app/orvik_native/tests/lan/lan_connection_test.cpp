#include "orvik_native/lan/lan_connection.hpp"

#include <gtest/gtest.h>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_native/bridge/json_answer.hpp"

namespace lan_connection_test {

using namespace std::chrono_literals;
using orvik_native::lan::LanConnection;
using orvik_native::lan::untilExpiry;

constexpr const char* kPinnedRecord =
    R"({"baseUrl":"https://192.0.2.20:9443/hub#sha256=AB12","companyId":"co-1","clientId":"till-7",)"
    R"("token":"secret","expiresAt":"2026-03-01T10:00:00Z","serverName":"Back office"})";

TEST(LanConnectionTest, AddressPortAndPinnedFingerprintComeFromTheBaseUrl) {
    const auto pinned = LanConnection::parse(kPinnedRecord);
    EXPECT_EQ(pinned.raw(), kPinnedRecord);
    EXPECT_EQ(pinned.host(), "192.0.2.20");
    EXPECT_EQ(pinned.port(), 9443);
    EXPECT_EQ(pinned.hubFingerprint(), "ab12");
    EXPECT_EQ(pinned.clientId(), "till-7");
    EXPECT_EQ(pinned.serverName(), "Back office");
    EXPECT_EQ(pinned.companyId(), "co-1");

    const auto plain = LanConnection::parse(R"({"baseUrl":"https://192.0.2.20"})");
    EXPECT_EQ(plain.host(), "192.0.2.20");
    EXPECT_EQ(plain.port(), 443);
    EXPECT_FALSE(plain.hubFingerprint());
}

TEST(LanConnectionTest, FingerprintsAndAddressesOnlyWhereTheUrlHoldsThem) {
    struct Case {
        const char* baseUrl;
        std::optional<std::string> host;
        std::optional<std::int64_t> port;
        std::optional<std::string> fingerprint;
    };
    const Case cases[] = {
        {"https://hub.local#sha256=%20Ff00%20", "hub.local", 443, "ff00"},  // trimmed and lower-cased
        {"https://hub.local#sha256=", "hub.local", 443, std::nullopt},      // nothing after the mark
        {"https://hub.local#md5=ab", "hub.local", 443, std::nullopt},       // another mark
        {"http://hub.local:8080", "hub.local", 8080, std::nullopt},
        {"not a url", std::nullopt, std::nullopt, std::nullopt},
        {"https://", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto connection = LanConnection::parse(nlohmann::json{{"baseUrl", c.baseUrl}}.dump());
        EXPECT_EQ(connection.host(), c.host) << c.baseUrl;
        EXPECT_EQ(connection.port(), c.port) << c.baseUrl;
        EXPECT_EQ(connection.hubFingerprint(), c.fingerprint) << c.baseUrl;
    }
}

TEST(LanConnectionTest, MissingAndBlankEntriesReadAsDesigned) {
    const auto bare = LanConnection::parse("{}");
    EXPECT_EQ(bare.clientId(), "null");
    EXPECT_EQ(bare.baseUrl(), "null");
    EXPECT_EQ(bare.serverName(), "");
    EXPECT_EQ(bare.expiresAt(), "");
    EXPECT_FALSE(bare.companyId());
    EXPECT_FALSE(bare.host());
    EXPECT_FALSE(LanConnection::parse(R"({"companyId":"   "})").companyId());
    EXPECT_FALSE(LanConnection::parse(R"({"companyId":7})").companyId());
    EXPECT_EQ(LanConnection::parse(R"({"companyId":" co-1 "})").companyId(), " co-1 ");
    EXPECT_EQ(LanConnection::parse(R"({"clientId":42})").clientId(), "42");
}

TEST(LanConnectionTest, WithAddressMovesOnlyHostAndPort) {
    const auto moved = LanConnection::parse(kPinnedRecord).withAddress("192.0.2.31", 9444);
    std::string expected = kPinnedRecord;
    expected.replace(expected.find("192.0.2.20:9443"), std::string("192.0.2.20:9443").size(), "192.0.2.31:9444");
    EXPECT_EQ(moved.raw(), expected);
    EXPECT_EQ(moved.hubFingerprint(), "ab12");
    EXPECT_EQ(moved.object().at("token"), "secret");
    EXPECT_EQ(LanConnection::parse(moved.raw()).host(), "192.0.2.31");
}

TEST(LanConnectionTest, OnlyAJsonObjectIsAPairingRecord) {
    EXPECT_THROW(LanConnection::parse("[]"), orvik_native::bridge::AnswerTypeError);
    EXPECT_THROW(LanConnection::parse("\"https://hub\""), orvik_native::bridge::AnswerTypeError);
    EXPECT_THROW(LanConnection::parse("{"), orvik_common::json::ParseError);
}

TEST(LanConnectionTest, UntilExpiryCountsFromNowAndKnowsNoUnreadableTime) {
    const auto now = *orvik_common::time::parse_rfc3339("2026-03-01T09:00:00Z");
    const auto connection = LanConnection::parse(kPinnedRecord);
    EXPECT_EQ(untilExpiry(connection, now), std::chrono::milliseconds(1h));
    EXPECT_EQ(untilExpiry(connection, now + 2h), std::chrono::milliseconds(-1h));
    EXPECT_FALSE(untilExpiry(LanConnection::parse(R"({"expiresAt":"soon"})"), now));
    EXPECT_FALSE(untilExpiry(LanConnection::parse("{}"), now));
}

}  // namespace lan_connection_test
