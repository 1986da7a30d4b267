// The build-time checks of the message table: the generator refuses a broken table and
// names the file and line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace {

struct GeneratorRun {
    int exitCode = -1;
    QString errors;
};

GeneratorRun run_catalogue_generator(const QTemporaryDir& dir, const QByteArray& table) {
    const QString path = dir.filePath("messages.tsv");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(table);
    file.close();
    QProcess generator;
    generator.start(QStringLiteral(ORVIK_CATALOGUE_GENERATOR), {"--out", dir.filePath("out"), path});
    EXPECT_TRUE(generator.waitForFinished(30000));
    return {generator.exitCode(), QString::fromUtf8(generator.readAllStandardError())};
}

TEST(CatalogueTableCheck, BrokenMessagesFailWithFileAndLine) {
    struct Case {
        const char* what;
        const char* table;
        const char* error;  // after "<file>:"
    };
    const Case cases[] = {
        {"no Swahili", "# head\nok\t\tOne\tMoja\nbad\t\tTwo\n", "3: the message has no Swahili text"},
        {"empty Swahili", "bad\t\tTwo\t\n", "1: the message has no Swahili text"},
        {"no English", "bad\t\t\tMbili\n", "1: the message has no English text"},
        {"Swahili drops an argument", "bad\tn:count\t{0} items\tvitu\n",
         "1: the Swahili text uses none but the English uses n"},
        {"Swahili adds an argument", "bad\ta:text, b:text\t{0}\t{0} {1}\n",
         "1: the English text uses a but the message declares a, b"},
        {"undeclared argument", "bad\ta:text\t{0} {1}\t{0}\n", "1: English text: argument {1} is not declared"},
        {"plural without other", "bad\tn:count\t{0, plural, =1{one}}\t{0, plural, other{{0}}}\n",
         "1: English text: a choice needs an \"other\" form"},
        {"plural on a text", "bad\tn:text\t{0, plural, =1{one} other{{0}}}\t{0}\n",
         "1: English text: a plural part needs a count or number argument"},
        {"unbalanced brace", "bad\tn:text\t{0\t{0}\n", "1: English text: expected"},
        {"duplicate key", "same\t\tA\tB\nsame\t\tC\tD\n", "2: the key \"same\" appears twice"},
        {"bad type", "bad\tn:money\t{0}\t{0}\n", "1: unknown argument type \"money\""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const GeneratorRun run = run_catalogue_generator(dir, c.table);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        const QString want = dir.filePath("messages.tsv") + ":" + QString::fromUtf8(c.error);
        EXPECT_TRUE(run.errors.startsWith(want)) << c.what << ": " << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("out/include/orvik_ui/l10n/orvik_localizations.hpp"))) << c.what;
    }
}

TEST(CatalogueTableCheck, ASoundTableIsWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const GeneratorRun run = run_catalogue_generator(
        dir,
        "# a comment\n\nitems\tn:count, shop:value\t{0, plural, =0{none} =1{1 item} other{{0} items}} at {1}\t"
        "vitu {0} kwa {1}\nlabel\tn:text, ending:text:en-only\t{0} label{1}\tLebo {0}\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile header(dir.filePath("out/include/orvik_ui/l10n/orvik_localizations.hpp"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(header.readAll());
    EXPECT_TRUE(text.contains("QString items(qint64 n, const QVariant& shop) const;"));
    EXPECT_TRUE(text.contains("QString label(const QString& n, const QString& ending) const;"));
}

}  // namespace
