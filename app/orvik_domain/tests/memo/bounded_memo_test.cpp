#include <gtest/gtest.h>

#include <string>

#include "orvik_domain/memo/bounded_memo.hpp"

namespace orvik_domain::memo {
namespace {

TEST(BoundedMemoTest, ComputesOnceAndEmptiesWholePastTheLimit) {
    BoundedMemo<int, std::string> memo;
    int computed = 0;
    const auto compute = [&computed](int key) {
        ++computed;
        return std::to_string(key * 2);
    };
    EXPECT_EQ(memo.getOrCompute(21, compute), "42");
    EXPECT_EQ(memo.getOrCompute(21, compute), "42");
    EXPECT_EQ(computed, 1) << "a repeat is a lookup";

    for (int key = 0; key <= static_cast<int>(memoEntryLimit); ++key) memo.getOrCompute(key, compute);
    EXPECT_EQ(memo.size(), memoEntryLimit + 1) << "the limit is passed, not yet emptied";
    computed = 0;
    EXPECT_EQ(memo.getOrCompute(7, compute), "14");
    EXPECT_EQ(computed, 1) << "the next call empties first, so the answer is computed again";
    EXPECT_EQ(memo.size(), 1U);
}

TEST(BoundedMemoTest, HoldsUpToTheLimitWithoutEmptying) {
    BoundedMemo<int, int> memo;
    for (int key = 0; key < static_cast<int>(memoEntryLimit); ++key) memo.getOrCompute(key, [](int k) { return k; });
    memo.getOrCompute(-1, [](int k) { return k; });
    EXPECT_EQ(memo.size(), memoEntryLimit + 1) << "50,000 entries are kept; the memo empties only above that";
}

}  // namespace
}  // namespace orvik_domain::memo
