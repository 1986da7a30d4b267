// The search shortcut goes to the one table the user is looking at.

#include "orvik_ui/form_overlay/modal_route.hpp"
#include "table/fake_store_source.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"
#include "orvik_ui/table/orvik_table.hpp"
#include "orvik_ui/table/table_controls.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::table;

namespace {

struct KeyRow {
    int id = 0;
    QString name;
    bool operator==(const KeyRow&) const = default;
};

OrvikTableConfig<KeyRow> keyRowConfig(OrvikTableController<KeyRow>* controller, const QString& searchKey) {
    OrvikTableConfig<KeyRow> c;
    c.rows = tableRows(std::vector<KeyRow>{{1, "Asha"}, {2, "Bakari"}});
    std::vector<OrvikColumn<KeyRow>> cols{{.label = "Name", .cell = [](const KeyRow& r) { return r.name; }}};
    c.columns = std::make_shared<const std::vector<OrvikColumn<KeyRow>>>(cols);
    c.schema = std::make_shared<const TableSchema<KeyRow>>();
    c.controller = controller;
    c.searchKey = searchKey;
    return c;
}

struct TwoTables {
    QWidget window;
    QStackedWidget* tabs = new QStackedWidget(&window);
    OrvikTable<KeyRow>* first;
    OrvikTable<KeyRow>* second;  // started later

    TwoTables() {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(tabs);
        first = new OrvikTable<KeyRow>(keyRowConfig(new OrvikTableController<KeyRow>({}, &window), "first.search"));
        second = new OrvikTable<KeyRow>(keyRowConfig(new OrvikTableController<KeyRow>({}, &window), "second.search"));
        tabs->addWidget(first);
        tabs->addWidget(second);
        window.resize(1000, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    QLineEdit* input(const QString& key) {
        return (key == "first.search" ? first : second)->search()->field()->editor();
    }
};

TEST(OrvikTableShortcutTest, AHiddenTabGivesWayToTheVisibleTable) {
    TwoTables t;
    t.tabs->setCurrentWidget(t.first);  // the later table sits in a hidden tab
    QApplication::processEvents();
    QTest::keyClick(&t.window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(t.input("first.search")->hasFocus());
    EXPECT_FALSE(t.input("second.search")->hasFocus());

    t.tabs->setCurrentWidget(t.second);
    QApplication::processEvents();
    t.window.setFocus();
    QTest::keyClick(&t.window, Qt::Key_Slash);
    EXPECT_TRUE(t.input("second.search")->hasFocus());
}

TEST(OrvikTableShortcutTest, WhichKeysAreShortcuts) {
    TwoTables t;
    auto* input = t.input("first.search");
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool focuses;
    };
    const std::vector<Case> cases{
        {"find", Qt::Key_F, Qt::ControlModifier, true},
        {"find with shift", Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"find with alt", Qt::Key_F, Qt::ControlModifier | Qt::AltModifier, false},
        {"plain f", Qt::Key_F, Qt::NoModifier, false},
        {"slash", Qt::Key_Slash, Qt::NoModifier, true},
        {"slash with control", Qt::Key_Slash, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        t.window.setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(input->hasFocus()) << c.name;
        QTest::keyClick(&t.window, c.key, c.mods);
        EXPECT_EQ(input->hasFocus(), c.focuses) << c.name;
    }
    // Inside a text field the slash is typed, and the field keeps it.
    input->setFocus();
    input->clear();
    QTest::keyClick(input, Qt::Key_Slash);
    EXPECT_EQ(input->text(), "/");
}

TEST(OrvikTableShortcutTest, AModalOverTheTableTakesNothing) {
    TwoTables t;
    auto* route = orvik_ui::form_overlay::showOrvikModal(&t.window, [](QWidget* gate) {
        auto* body = new QLineEdit(gate);
        body->setObjectName("dialog.field");
        return body;
    });
    ASSERT_NE(route, nullptr);
    QApplication::processEvents();
    QTest::keyClick(&t.window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(t.input("first.search")->hasFocus());
}

TEST(OrvikTableShortcutTest, LoadingFailedAndPhoneTablesDoNotAnswer) {
    orvik_ui::table::testing::FakeStoreSource<KeyRow> source;
    source.idOf = [](const KeyRow& r) { return QString::number(r.id); };
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* config = new OrvikTableController<KeyRow>({}, &window);
    auto c = keyRowConfig(config, "store.search");
    c.source = &source;
    auto* table = new OrvikTable<KeyRow>(c, &window);
    window.resize(1000, 600);
    table->setGeometry(0, 0, 1000, 600);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(table->answersKeys());  // still loading: placeholder rows
    source.answerAll();
    EXPECT_TRUE(table->answersKeys());
    source.pageFailure = QString("The store is busy.");
    emit source.changed();
    QApplication::processEvents();
    source.answerAll();
    EXPECT_FALSE(table->answersKeys());  // the failure state
    source.pageFailure.reset();
    table->findChild<QWidget*>("table.loadFailed.retry")->setFocus();
    QTest::keyClick(table->findChild<QWidget*>("table.loadFailed.retry"), Qt::Key_Space);
    QApplication::processEvents();
    source.answerAll();
    EXPECT_TRUE(table->answersKeys());
    window.resize(500, 600);
    table->setGeometry(0, 0, 500, 600);
    QApplication::processEvents();
    EXPECT_FALSE(table->answersKeys());  // the phone layout
}

}  // namespace
