// Every label table as a whole: its size, that no key was entered twice, that every row can
// be reached by its own matching rule, and that no Swahili text is empty.
#include "l10n/access_labels.hpp"
#include "l10n/cloud_labels.hpp"
#include "l10n/import_labels.hpp"
#include "l10n/label_table.hpp"
#include "l10n/navigation_labels.hpp"
#include "l10n/print_labels.hpp"
#include "l10n/settings_labels.hpp"
#include "l10n/tests/catalogues.hpp"

#include <gtest/gtest.h>

#include <QString>

#include <span>

using namespace orvik_app::l10n;
using orvik_ui::foundation::OrvikLocalizations;

namespace {

struct TableUnderTest {
    const char* name;
    QString (*lookup)(const OrvikLocalizations&, const QString&);
    std::span<const LabelRow> (*rows)();
    std::size_t rowCount;
    // The table lowers the caller's text before comparing, so its keys must be lower case.
    bool lowersText;
};

const TableUnderTest kTablesUnderTest[] = {
    {"navigation", &navigationLabel, &navigationLabelRows, 241, true},
    {"access", &accessLabel, &accessLabelRows, 94, true},
    {"cloud", &cloudLabel, &cloudLabelRows, 114, false},
    {"print", &printLabel, &printLabelRows, 118, false},
    {"import field", &importFieldLabel, &importFieldLabelRows, 86, false},
    {"settings", &settingsLabel, &settingsLabelRows, 35, false},
};

TEST(LabelTableRows, CountsAndDistinctKeys) {
    for (const TableUnderTest& t : kTablesUnderTest) {
        SCOPED_TRACE(t.name);
        const std::span<const LabelRow> rows = t.rows();
        EXPECT_EQ(rows.size(), t.rowCount);
        EXPECT_EQ(static_cast<std::size_t>(LabelTable(rows).size()), rows.size()) << "a key is entered twice";
    }
}

TEST(LabelTableRows, EveryRowAnswersItsOwnKeyInSwahiliOnly) {
    for (const TableUnderTest& t : kTablesUnderTest) {
        SCOPED_TRACE(t.name);
        for (const LabelRow& row : t.rows()) {
            const QString key = QString::fromUtf8(row.key);
            const QString swahili = QString::fromUtf8(row.swahili);
            SCOPED_TRACE(row.key);
            EXPECT_FALSE(swahili.trimmed().isEmpty());
            EXPECT_NE(swahili, QStringLiteral("None"));
            EXPECT_EQ(key, key.trimmed());
            if (t.lowersText) {
                EXPECT_EQ(key, key.toLower()) << "unreachable: the text is lowered before comparing";
            }
            EXPECT_EQ(t.lookup(swahiliCatalogue(), key), swahili);
            EXPECT_EQ(t.lookup(englishCatalogue(), key), key);
        }
    }
}

}  // namespace
