#include "orvik_core/replication/causal_field_register.hpp"

#include <gtest/gtest.h>

namespace orvik_core::replication {
namespace {

using nlohmann::json;

Operation op(std::string id, json value, std::set<std::string> parents = {}, std::string actor = "device-a") {
    return Operation{std::move(id), std::move(actor), std::move(value), std::move(parents)};
}

std::vector<std::string> ids(const std::vector<Operation>& operations) {
    std::vector<std::string> out;
    for (const auto& o : operations) out.push_back(o.id);
    return out;
}

TEST(CausalFieldRegister, EmptyRegisterHasNothing) {
    Register r;
    EXPECT_TRUE(r.missing_parents().empty());
    EXPECT_TRUE(r.heads().empty());
    EXPECT_FALSE(r.winner());
    EXPECT_TRUE(r.conflicts().empty());
}

TEST(CausalFieldRegister, ConcurrentEditsAndTheirResolution) {
    Register r;
    r.merge({op("A", 1), op("B", 2, {"A"}), op("C", 3, {"A"})});
    EXPECT_EQ(ids(r.heads()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(r.winner()->id, "C");
    EXPECT_EQ(ids(r.conflicts()), (std::vector<std::string>{"B"}));

    r.merge({op("D", 4, {"B", "C"})});
    EXPECT_EQ(ids(r.heads()), (std::vector<std::string>{"D"}));
    EXPECT_EQ(r.winner()->value, json(4));
    EXPECT_TRUE(r.conflicts().empty());
    EXPECT_EQ(r.ancestors("D"), (std::set<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(r.ancestors("Z").empty());
}

TEST(CausalFieldRegister, WinnerIsByByteOrderNotArrival) {
    Register one;
    one.merge({op("op-9", "nine"), op("op-10", "ten")});
    Register two;
    two.merge({op("op-10", "ten")});
    two.merge({op("op-9", "nine")});
    EXPECT_EQ(one.winner()->id, "op-9");
    EXPECT_EQ(two.winner()->id, "op-9");
}

TEST(CausalFieldRegister, MissingParentHidesHeadsUntilItArrives) {
    Register r;
    r.merge({op("B", 2, {"A"})});
    EXPECT_EQ(r.missing_parents(), (std::set<std::string>{"A"}));
    EXPECT_TRUE(r.heads().empty());
    EXPECT_FALSE(r.winner());
    EXPECT_TRUE(r.conflicts().empty());
    r.merge({op("A", 1)});
    EXPECT_EQ(r.winner()->id, "B");
}

TEST(CausalFieldRegister, DuplicatesAreSkippedAndTheFirstActorStays) {
    Register r;
    r.merge({op("A", 1, {}, "first"), op("A", 1, {}, "second")});
    r.merge({op("A", 1, {}, "third")});
    ASSERT_EQ(r.operations().size(), 1u);
    EXPECT_EQ(r.operations().at("A").actor, "first");
}

TEST(CausalFieldRegister, RefusalsLeaveTheRegisterUnchanged) {
    struct Case {
        const char* name;
        std::vector<Operation> list;
        const char* message;
        RegisterError::Kind kind;
    };
    const std::vector<Case> cases = {
        {"empty id",
         {op("", 1)},
         "an operation, actor or parent identity is empty",
         RegisterError::Kind::EmptyIdentity},
        {"empty actor",
         {op("N", 1, {}, "")},
         "an operation, actor or parent identity is empty",
         RegisterError::Kind::EmptyIdentity},
        {"empty parent",
         {op("N", 1, {""})},
         "an operation, actor or parent identity is empty",
         RegisterError::Kind::EmptyIdentity},
        {"reused value",
         {op("N", 1), op("A", 2)},
         "operation A was reused with different content",
         RegisterError::Kind::ReusedOperation},
        {"reused parents",
         {op("A", 1, {"Q"})},
         "operation A was reused with different content",
         RegisterError::Kind::ReusedOperation},
        {"integer vs real",
         {op("A", 1.0)},
         "operation A was reused with different content",
         RegisterError::Kind::ReusedOperation},
        {"two-cycle",
         {op("X", 1, {"Y"}), op("Y", 2, {"X"})},
         "operation X belongs to a causal cycle",
         RegisterError::Kind::CausalCycle},
        {"self parent", {op("S", 1, {"S"})}, "operation S belongs to a causal cycle", RegisterError::Kind::CausalCycle},
        {"descendant sorts first",
         {op("X", 1, {"Y"}), op("Y", 2, {"X"}), op("B0", 3, {"X"})},
         "operation B0 belongs to a causal cycle",
         RegisterError::Kind::CausalCycle},
    };
    for (const auto& c : cases) {
        Register r;
        r.merge({op("A", 1)});
        try {
            r.merge(c.list);
            ADD_FAILURE() << c.name << ": merged";
        } catch (const RegisterError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
            EXPECT_EQ(e.kind(), c.kind) << c.name;
        }
        EXPECT_EQ(r.operations().size(), 1u) << c.name;
    }
}

TEST(CausalFieldRegister, ObjectValuesCompareWholeAndProjectMergesBothLists) {
    Register r = project({op("A", json{{"a", 1}, {"b", {1, 2}}})}, {op("A", json{{"b", {1, 2}}, {"a", 1}})});
    EXPECT_EQ(r.operations().size(), 1u);
    EXPECT_THROW(project({op("A", json{{"a", 1}})}, {op("A", json{{"a", 2}})}), RegisterError);
}

}  // namespace
}  // namespace orvik_core::replication
