#include "orvik_store/policy_proposals/policy_proposals.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using orvik_store::store::StoreError;
namespace proposals = orvik_store::policy_proposals;

constexpr const char* kKey = "5f0c3a1e-8b7d-4c2a-9e6f-1a2b3c4d5e6f";
constexpr const char* kOrigin = "https://policies.example/";

json proposal_json(const std::string& author = "u-1") {
    return {{"submissionKey", kKey},
            {"workspaceUserId", author},
            {"document", {{"expected_version", 3}, {"rules", json::array()}}}};
}

std::string proposal_refusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const StoreError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(PolicyProposalsTest, ValidateRefusesEachFaultWithItsSentence) {
    const auto with = [](const std::function<void(json&)>& change) {
        json body = proposal_json();
        change(body);
        return body.dump();
    };
    const struct {
        const char* name;
        std::string author;
        std::string origin;
        std::string body;
        const char* result;
    } cases[] = {
        {"good", "u-1", kOrigin, proposal_json().dump(), "accepted"},
        {"scheme and host only", "u-1", "http://policies.example", proposal_json().dump(), "accepted"},
        {"port", "u-1", "https://policies.example:8443/", proposal_json().dump(), "accepted"},
        {"not a URL", "u-1", "policies.example", proposal_json().dump(), "Invalid policy server."},
        {"no host", "u-1", "https:///", proposal_json().dump(), "Invalid policy server."},
        {"path", "u-1", "https://policies.example/v1", proposal_json().dump(), "Invalid policy proposal scope."},
        {"query", "u-1", "https://policies.example/?a=1", proposal_json().dump(), "Invalid policy proposal scope."},
        {"fragment", "u-1", "https://policies.example/#x", proposal_json().dump(), "Invalid policy proposal scope."},
        {"user", "u-1", "https://me:pw@policies.example/", proposal_json().dump(), "Invalid policy proposal scope."},
        {"ftp", "u-1", "ftp://policies.example/", proposal_json().dump(), "Invalid policy proposal scope."},
        {"empty author", "", kOrigin, proposal_json("").dump(), "Invalid policy proposal scope."},
        {"long author", std::string(201, 'a'), kOrigin, proposal_json(std::string(201, 'a')).dump(),
         "Invalid policy proposal scope."},
        {"body not JSON", "u-1", kOrigin, "{", "Invalid policy proposal."},
        {"no key", "u-1", kOrigin, with([](json& b) { b.erase("submissionKey"); }), "Missing policy submission key."},
        {"key not a UUID", "u-1", kOrigin, with([](json& b) { b["submissionKey"] = "abc"; }),
         "Invalid policy submission key."},
        {"largest version", "u-1", kOrigin,
         with([](json& b) { b["document"]["expected_version"] = 9223372036854775807LL; }),
         "Invalid expected policy version."},
        {"negative version", "u-1", kOrigin, with([](json& b) { b["document"]["expected_version"] = -1; }),
         "Invalid expected policy version."},
        {"fractional version", "u-1", kOrigin, with([](json& b) { b["document"]["expected_version"] = 1.5; }),
         "Invalid expected policy version."},
        {"another author", "u-2", kOrigin, proposal_json().dump(),
         "The policy proposal must retain its original author."},
        {"no rules", "u-1", kOrigin, with([](json& b) { b["document"].erase("rules"); }),
         "The policy proposal must retain its original author."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(proposal_refusal([&] { proposals::validate(c.author, c.origin, c.body); }), c.result) << c.name;
    }
    EXPECT_EQ(proposals::validate("u-1", kOrigin, proposal_json().dump()),
              std::make_pair(std::string(kKey), std::int64_t{3}));
}

TEST(PolicyProposalsTest, ASubmissionKeyHoldsOneIntent) {
    auto store = Store::open_memory("co-1");
    const std::string body = proposal_json().dump();
    const auto first = proposals::enqueue(*store, "u-1", kOrigin, body, 100);
    EXPECT_EQ(first.created_at, 100);
    EXPECT_EQ(first.expected_version, 3);
    EXPECT_EQ(first.attempts, 0);
    EXPECT_FALSE(first.last_error.has_value());
    // The same intent returns the stored row with its first creation time.
    EXPECT_EQ(proposals::enqueue(*store, "u-1", kOrigin, body, 200).created_at, 100);
    EXPECT_EQ(proposal_refusal([&] { proposals::enqueue(*store, "u-1", "https://other.example/", body, 300); }),
              "This policy submission key already belongs to different intent.");
    EXPECT_EQ(proposals::export_archived(*store),
              json::array({json{{"bodyJson", body}, {"companyId", "co-1"}, {"createdAt", 100}, {"origin", kOrigin}}}));
}

TEST(PolicyProposalsTest, ARestoreIsAllOrNothing) {
    auto store = Store::open_memory("co-1");
    json second = proposal_json();
    second["submissionKey"] = "6f0c3a1e-8b7d-4c2a-9e6f-1a2b3c4d5e6f";
    const json good = {
        {"companyId", "co-1"}, {"origin", kOrigin}, {"bodyJson", proposal_json().dump()}, {"createdAt", 7}};
    json foreign = good;
    foreign["companyId"] = "co-2";
    foreign["bodyJson"] = second.dump();
    EXPECT_EQ(proposal_refusal([&] {
                  proposals::restore_archived(*store, json::array({good, foreign}));
              }),
              "Archived policy proposals belong to another company.");
    EXPECT_EQ(proposals::export_archived(*store), json::array());
    EXPECT_EQ(proposal_refusal([&] { proposals::restore_archived(*store, json::object()); }),
              "Invalid archived policy proposals.");

    proposals::restore_archived(*store, json::array({good}));
    EXPECT_EQ(proposals::export_archived(*store), json::array({good}));
    // A dump that carries an old copy of a stored proposal yields one element.
    EXPECT_EQ(proposals::snapshot(*store, json::array({good})), json::array({good}));
}

}  // namespace
