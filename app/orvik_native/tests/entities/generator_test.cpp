// The generator itself: the catalogue it writes, the order of the table files,
// and the refusal of malformed tables with their file and line.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "orvik_native_sample/entity_catalogue.hpp"

namespace {

namespace s = orvik_native::sample_entities;

struct GeneratorRun {
    int exitCode;
    std::string errors;
};

GeneratorRun generatorRun(const QString& outDir, const QStringList& tables) {
    QProcess process;
    QStringList args{"--namespace", "probe::entities", "--include-prefix", "probe", "--out", outDir};
    args += tables;
    process.start(ORVIK_ENTITY_GENERATOR, args);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

QString generatorTable(const char* relative) { return QString(ORVIK_ENTITY_TABLES_DIR) + "/" + relative; }

TEST(GeneratorTest, ClassesFollowFileNameOrderThenTheirOrderInTheFile) {
    // The build hands the sample tables over in reverse.
    std::vector<std::string> names;
    for (const auto& c : s::entityClasses()) names.emplace_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"SampleOrderEntity", "SampleNoteEntity", "SampleTagEntity",
                                               "SampleMarkEntity"}));
}

TEST(GeneratorTest, CatalogueHoldsKindsNullabilityDefaultsAndHashing) {
    auto classes = s::entityClasses();
    ASSERT_EQ(classes.size(), 4u);
    const auto& order = classes[0];
    EXPECT_EQ(order.table, "sample_orders");
    EXPECT_TRUE(order.hashed);
    EXPECT_FALSE(classes[1].hashed);  // nohash
    struct Expected {
        const char* key;
        s::FieldKind kind;
        bool nullable;
        bool hasDefault;
    } expected[] = {
        {"id", s::FieldKind::Text, false, false},
        {"company_id", s::FieldKind::Text, false, false},
        {"created_at", s::FieldKind::Text, false, false},
        {"updated_at", s::FieldKind::Text, false, false},
        {"version", s::FieldKind::Integer, false, false},
        {"deleted_at", s::FieldKind::Text, true, false},
        {"status", s::FieldKind::Text, false, false},
        {"customer_id", s::FieldKind::Text, true, false},
        {"total", s::FieldKind::Real, false, false},
        {"discount", s::FieldKind::Real, true, false},
        {"paid", s::FieldKind::Boolean, false, false},
        {"express", s::FieldKind::Boolean, true, false},
        {"line_count", s::FieldKind::Integer, true, false},
        {"unit_factor", s::FieldKind::Real, false, true},
        {"price_overridden", s::FieldKind::Boolean, false, true},
        {"reason_code", s::FieldKind::Text, false, true},
        {"priority", s::FieldKind::Integer, false, true},
        {"label", s::FieldKind::Text, false, true},
        {"options", s::FieldKind::Json, true, false},
        {"payload", s::FieldKind::Json, false, false},
    };
    ASSERT_EQ(order.fields.size(), std::size(expected));
    for (std::size_t i = 0; i < order.fields.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(order.fields[i].key, expected[i].key);
        EXPECT_EQ(order.fields[i].kind, expected[i].kind);
        EXPECT_EQ(order.fields[i].nullable, expected[i].nullable);
        EXPECT_EQ(order.fields[i].hasDefault, expected[i].hasDefault);
    }
}

TEST(GeneratorTest, MalformedTablesAreRefusedWithFileAndLine) {
    struct Case {
        const char* file;
        int line;
        const char* says;
    } cases[] = {
        {"bad_kind.entities", 3, "unknown kind money"},
        {"field_before_class.entities", 2, "before any class"},
        {"nullable_default.entities", 4, "nullable field takes no default"},
        {"duplicate_key.entities", 4, "the key name is listed twice"},
        {"bad_default.entities", 3, "an int default must be a whole number, not 1.5"},
        {"arg_outside_listed.entities", 3, "only in a class with copy=listed"},
        {"unclosed_quote.entities", 3, "quoted text is not closed"},
        {"keyword_key.entities", 3, "the key default would name a member default"},
        {"unknown_copy_mode.entities", 1, "copy= takes all, listed or none, not some"},
        {"duplicate_table.entities", 3, "the table same_table already has the class OneEntity"},
        {"empty_class.entities", 1, "the class EmptyEntity has no fields"},
        {"listed_without_arg.entities", 1, "copy=listed but no field marked arg"},
        {"lower_class_name.entities", 1, "is not PascalCase"},
        {"camel_key.entities", 2, "the key Id is not snake_case"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        QString table = generatorTable("malformed/") + c.file;
        auto run = generatorRun(out.path(), {table});
        EXPECT_EQ(run.exitCode, 1);
        std::string where = table.toStdString() + ":" + std::to_string(c.line) + ": ";
        EXPECT_EQ(run.errors.rfind(where, 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        // Nothing half-written is left for the build to pick up.
        EXPECT_FALSE(std::filesystem::exists(out.path().toStdString() + "/include/probe/entities.hpp"));
    }
}

TEST(GeneratorTest, AFaultInALaterFileIsReportedThereAndNothingIsWritten) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QString good = generatorTable("sample/a_orders.entities");
    QString bad = generatorTable("malformed/bad_kind.entities");
    auto run = generatorRun(out.path(), {good, bad});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("bad_kind.entities:3: "), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(out.path().toStdString() + "/src/entities.g.cpp"));
}

TEST(GeneratorTest, ACleanRunWritesHeadersAndSourceAndLeavesUnchangedFilesAlone) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QStringList tables{generatorTable("sample/b_marks.entities"), generatorTable("sample/a_orders.entities")};
    auto first = generatorRun(out.path(), tables);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    namespace fs = std::filesystem;
    fs::path root = out.path().toStdString();
    for (const char* file :
         {"include/probe/entities.hpp", "include/probe/entity_catalogue.hpp", "src/entities.g.cpp"}) {
        EXPECT_TRUE(fs::exists(root / file)) << file;
    }
    auto stamp = fs::last_write_time(root / "include/probe/entities.hpp");
    fs::last_write_time(root / "include/probe/entities.hpp", stamp - std::chrono::hours(1));
    auto second = generatorRun(out.path(), tables);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(fs::last_write_time(root / "include/probe/entities.hpp"), stamp - std::chrono::hours(1));
}

}  // namespace
