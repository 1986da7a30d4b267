// Module signals from attention counts.
#include "features/navigation/menu_attention/module_signals.hpp"

#include <gtest/gtest.h>

using namespace orvik_app::navigation;
using orvik_app::page_registry::OrvikModuleSignal;

TEST(ModuleSignals, CountsRaiseWaitingAndSyncProblemsRaiseWrong) {
    struct Case {
        const char* name;
        AttentionCounts counts;
        bool restaurant;
        std::map<QString, OrvikModuleSignal> expected;  // modules not listed stay none
    };
    const std::vector<Case> cases{
        {"nothing counted", {}, false, {}},
        {"loading keys count as zero", {{"to-fulfil", std::nullopt}, {"approvals", std::nullopt}}, false, {}},
        {"approvals", {{"approvals", 2}}, false, {{"general", OrvikModuleSignal::waiting}}},
        {"below reorder raises both stock modules, only waiting",
         {{"below-reorder", 3}},
         false,
         {{"purchasing", OrvikModuleSignal::waiting}, {"inventory", OrvikModuleSignal::waiting}}},
        {"sync problems are wrong", {{"sync-problems", 1}}, false, {{"options", OrvikModuleSignal::wrong}}},
        {"online orders raise Sell without restaurant mode",
         {{"online-orders", 4}},
         false,
         {{"sales", OrvikModuleSignal::waiting}}},
        {"online orders raise Kitchen in restaurant mode",
         {{"online-orders", 4}},
         true,
         {{"restaurant", OrvikModuleSignal::waiting}}},
        {"zero counts stay none", {{"to-invoice", 0}, {"sync-problems", 0}, {"bills-open", 0}}, true, {}},
        {"restaurant rows", {{"tickets-waiting", 1}}, true, {{"restaurant", OrvikModuleSignal::waiting}}},
    };
    for (const Case& c : cases) {
        for (const auto& [module, signal] : menuModuleSignals(c.counts, c.restaurant)) {
            const auto want = c.expected.count(module) ? c.expected.at(module) : OrvikModuleSignal::none;
            EXPECT_EQ(signal, want) << c.name << ": " << module.toStdString();
        }
    }
    EXPECT_EQ(moduleSignal("sales", nullptr, {{"to-fulfil", 1}}, false), OrvikModuleSignal::none);
}
