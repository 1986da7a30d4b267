#include "features/shared/bulk_actions/bulk_selection.hpp"

#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/workspace/completion.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <stdexcept>

namespace {

using namespace orvik_app::shared;
using orvik_native::bridge::waitForTask;
using orvik_native::workspace::Completion;

const orvik_ui::foundation::OrvikLocalizations kBulkEn{QStringLiteral("en")};
const orvik_ui::foundation::OrvikLocalizations kBulkSw{QStringLiteral("sw")};

TEST(BulkTextsTest, CountNounAndDemonstrativeFollowTheNumberInBothLanguages) {
    const BulkDeleteTexts one = bulkDeleteTexts(kBulkEn, 1, "invoice");
    EXPECT_EQ(one.title, "Delete 1 invoice?");
    EXPECT_EQ(one.message,
              "This removes this invoice from your workspace and queues the change for sync. This can't be undone.");
    EXPECT_EQ(one.confirm, "Delete 1");
    EXPECT_EQ(one.cancel, "Keep them");
    EXPECT_EQ(bulkDeletedMessage(1, "invoice"), "1 invoice deleted.");

    const BulkDeleteTexts three = bulkDeleteTexts(kBulkEn, 3, "purchase order");
    EXPECT_EQ(three.title, "Delete 3 purchase orders?");
    EXPECT_EQ(three.message,
              "This removes these purchase orders from your workspace and queues the change for sync. This can't be "
              "undone.");
    EXPECT_EQ(three.confirm, "Delete 3");
    EXPECT_EQ(bulkDeletedMessage(3, "purchase order"), "3 purchase orders deleted.");

    const BulkDeleteTexts sw = bulkDeleteTexts(kBulkSw, 2, "ankara");
    EXPECT_EQ(sw.title, "Futa 2 ankaras?");
    EXPECT_EQ(sw.message,
              "Hii huondoa these ankaras kwenye eneo lako la kazi na kuweka mabadiliko kwenye foleni ya usawazishaji. "
              "Hii haiwezi kutenduliwa.");
    EXPECT_EQ(sw.confirm, "Futa 2");
    EXPECT_EQ(sw.cancel, "Vihifadhi");
    EXPECT_EQ(bulkDeletedMessage(2, "ankara"), "2 ankaras deleted.");
    EXPECT_EQ(bulkRoleNotice(kBulkEn), "Your role cannot do this. Ask the owner.");
    EXPECT_EQ(bulkRoleNotice(kBulkSw), "Akaunti yako hairuhusiwi kufanya hili. Muulize mmiliki.");
}

// A list of quotes: what the screen would do, recorded.
struct QuoteList {
    bool allowed = true;
    bool confirmAnswer = true;
    std::vector<std::pair<int, QString>> asked;
    std::vector<std::vector<int>> deleted;
    std::vector<std::vector<int>> printed;
    std::vector<QString> bars;
    int rebuilds = 0;
    std::vector<std::string> failures;
    bool failDelete = false;
    std::optional<Completion> printPageOpen;  // the print page stays open until completed
    std::optional<Completion> draftsReady;    // the drafts are built once completed
    bool noDrafts = false;
    std::vector<std::vector<std::string>> pages;  // the draft numbers of each opened print page

    std::unique_ptr<BulkSelection<int>> make() {
        ListBulkActions<int> actions{
            "sales quote", "quote.delete",
            [this](std::vector<int> rows) -> QCoro::Task<int> {
                if (failDelete) throw std::runtime_error("The store refused the write.");
                deleted.push_back(rows);
                co_return static_cast<int>(rows.size());
            },
            [this](std::vector<int> rows) -> QCoro::Task<std::vector<orvik_domain::documents::DocumentDraft>> {
                printed.push_back(rows);
                if (draftsReady) co_await *draftsReady;
                std::vector<orvik_domain::documents::DocumentDraft> drafts;
                if (noDrafts) co_return drafts;
                for (int r : rows) {
                    drafts.emplace_back();
                    drafts.back().content.number = "Q-" + std::to_string(r);
                }
                co_return drafts;
            }};
        BulkSelectionHooks hooks;
        hooks.catalogue = kBulkEn;
        hooks.allows = [this](const QString& permission) { return allowed && permission == "quote.delete"; };
        hooks.confirm = [this](int n, QString noun) -> QCoro::Task<bool> {
            asked.emplace_back(n, noun);
            co_return confirmAnswer;
        };
        hooks.showBar = [this](const QString& text, int ms) {
            EXPECT_EQ(ms, 4000);
            bars.push_back(text);
        };
        hooks.rebuild = [this] { ++rebuilds; };
        hooks.showPrintPage = [this](std::vector<orvik_domain::documents::DocumentDraft> drafts) -> QCoro::Task<void> {
            pages.emplace_back();
            for (const auto& d : drafts) pages.back().push_back(d.content.number);
            if (printPageOpen) co_await *printPageOpen;
        };
        hooks.failed = [this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& error) {
                failures.push_back(error.what());
            }
        };
        return std::make_unique<BulkSelection<int>>(std::move(actions), std::move(hooks));
    }
};

std::vector<QString> keysOf(const std::vector<orvik_ui::menu::OrvikMenuItem>& items) {
    std::vector<QString> keys;
    for (const auto& i : items) keys.push_back(i.key + (i.enabled ? "" : " (off)"));
    return keys;
}

TEST(BulkSelectionTest, ADeleteAsksThenPrunesTheSelectionAndSetsTheNotice) {
    QuoteList list;
    auto bulk = list.make();
    bulk->onSelectionChanged({1, 2, 3});
    const int rebuilds = list.rebuilds;
    bulk->onSelectionChanged({1, 2, 3});  // the same list: nothing
    EXPECT_EQ(list.rebuilds, rebuilds);
    waitForTask(bulk->deleteRows({2}));  // from row 2's menu
    EXPECT_EQ(list.asked, (std::vector<std::pair<int, QString>>{{1, "sales quote"}}));
    EXPECT_EQ(list.deleted, (std::vector<std::vector<int>>{{2}}));
    EXPECT_EQ(bulk->held(), (std::vector<int>{1, 3}));
    EXPECT_EQ(bulk->notice(), std::optional<QString>("1 sales quote deleted."));
    EXPECT_FALSE(bulk->busy());
    waitForTask(bulk->deleteSelected());
    EXPECT_EQ(list.deleted.back(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(bulk->held().empty());
    EXPECT_EQ(bulk->notice(), std::optional<QString>("2 sales quotes deleted."));

    // A cancelled question writes nothing and changes nothing.
    bulk->onSelectionChanged({5});
    list.confirmAnswer = false;
    waitForTask(bulk->deleteSelected());
    EXPECT_EQ(list.deleted.size(), 2u);
    EXPECT_EQ(bulk->held(), (std::vector<int>{5}));
    EXPECT_EQ(bulk->notice(), std::optional<QString>("2 sales quotes deleted."));
}

TEST(BulkSelectionTest, WithoutTheRightThereIsNoDeleteItemAndNoWrite) {
    QuoteList list;
    list.allowed = false;
    auto bulk = list.make();
    EXPECT_FALSE(bulk->canDeleteRows());
    EXPECT_EQ(keysOf(bulk->rowActions(7, {}, [](const int&) {})), (std::vector<QString>{"row.open", "row.print"}));
    bulk->onSelectionChanged({7});
    waitForTask(bulk->deleteSelected());
    EXPECT_EQ(list.bars, (std::vector<QString>{"Your role cannot do this. Ask the owner."}));
    EXPECT_TRUE(list.asked.empty());
    EXPECT_TRUE(list.deleted.empty());
}

TEST(BulkSelectionTest, TheRowMenuIsDisabledWhileThePrintPageIsOpen) {
    QuoteList list;
    list.printPageOpen.emplace();
    auto bulk = list.make();
    std::vector<int> opened;
    const std::vector<orvik_ui::menu::OrvikMenuItem> extra{{.label = "Convert", .key = "row.convert"}};
    // The purchase order list gives its own Open item and no open callback.
    EXPECT_EQ(keysOf(bulk->rowActions(4, extra)), (std::vector<QString>{"row.convert", "row.print", "row.delete"}));
    auto items = bulk->rowActions(4, extra, [&](const int& r) { opened.push_back(r); });
    EXPECT_EQ(keysOf(items), (std::vector<QString>{"row.open", "row.convert", "row.print", "row.delete"}));
    EXPECT_EQ(items[0].label, "Open");
    items[0].action();
    EXPECT_EQ(opened, (std::vector<int>{4}));

    items[2].action();  // Print: the page opens and stays open
    QCoreApplication::processEvents();
    EXPECT_EQ(list.printed, (std::vector<std::vector<int>>{{4}}));
    EXPECT_EQ(list.pages, (std::vector<std::vector<std::string>>{{"Q-4"}}));
    EXPECT_TRUE(bulk->busy());
    EXPECT_EQ(keysOf(bulk->rowActions(4, {}, [](const int&) {})),
              (std::vector<QString>{"row.open", "row.print (off)", "row.delete (off)"}));
    list.printPageOpen->complete();
    for (int i = 0; i < 5 && bulk->busy(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(bulk->busy());
    EXPECT_EQ(keysOf(bulk->rowActions(4)), (std::vector<QString>{"row.print", "row.delete"}));
}

TEST(BulkSelectionTest, AFailedDeleteClearsBusyKeepsTheSelectionAndPassesTheFailureOn) {
    QuoteList list;
    list.failDelete = true;
    auto bulk = list.make();
    bulk->onSelectionChanged({1, 2});
    EXPECT_THROW(waitForTask(bulk->deleteSelected()), std::runtime_error);
    EXPECT_FALSE(bulk->busy());
    EXPECT_FALSE(bulk->notice());
    EXPECT_EQ(bulk->held(), (std::vector<int>{1, 2}));
    // The same from the row menu reaches the list's failure hook.
    auto items = bulk->rowActions(1);
    items.back().action();
    for (int i = 0; i < 5 && list.failures.empty(); ++i) QCoreApplication::processEvents();
    EXPECT_EQ(list.failures, (std::vector<std::string>{"The store refused the write."}));
}

TEST(BulkSelectionTest, PrintingTheSelectionOpensOnePageWithEveryDraftUnlessThereAreNone) {
    QuoteList list;
    auto bulk = list.make();
    bulk->onSelectionChanged({3, 1});
    waitForTask(bulk->printSelected());
    EXPECT_EQ(list.printed, (std::vector<std::vector<int>>{{3, 1}}));
    EXPECT_EQ(list.pages, (std::vector<std::vector<std::string>>{{"Q-3", "Q-1"}}));
    EXPECT_FALSE(bulk->busy());

    list.noDrafts = true;
    waitForTask(bulk->printSelected());
    EXPECT_EQ(list.printed.size(), 2u);
    EXPECT_EQ(list.pages.size(), 1u);  // no drafts, no page
    EXPECT_FALSE(bulk->busy());
}

TEST(BulkSelectionTest, AListThatClosedWhileItsDraftsWereBuiltOpensNoPage) {
    QuoteList list;
    list.draftsReady.emplace();
    auto bulk = list.make();
    bulk->rowActions(2)[0].action();  // print row 2
    QCoreApplication::processEvents();
    EXPECT_TRUE(bulk->busy());
    bulk.reset();
    list.draftsReady->complete();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(list.printed, (std::vector<std::vector<int>>{{2}}));
    EXPECT_TRUE(list.pages.empty());
}

TEST(BulkSelectionTest, AListThatClosedMeanwhileIsLeftAlone) {
    QuoteList list;
    list.printPageOpen.emplace();
    auto bulk = list.make();
    bulk->onSelectionChanged({1});
    bulk->rowActions(1)[0].action();  // print, page open
    QCoreApplication::processEvents();
    const int rebuilds = list.rebuilds;
    bulk.reset();  // the list closes
    list.printPageOpen->complete();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(list.rebuilds, rebuilds);
}

}  // namespace
