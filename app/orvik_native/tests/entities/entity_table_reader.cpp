#include "entities/entity_table_reader.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvik_native::entities::table_test {
namespace {

std::vector<std::string> table_reader_words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string table_reader_without_comment(const std::string& line) {
    if (line.rfind('#', 0) == 0) return {};
    auto at = line.find(" #");
    return at == std::string::npos ? line : line.substr(0, at);
}

[[noreturn]] void table_reader_fail(const std::string& file, int lineNumber, const std::string& why) {
    throw std::runtime_error(file + ":" + std::to_string(lineNumber) + ": " + why);
}

}  // namespace

std::filesystem::path entityTableFolder() {
    return std::filesystem::path(ORVIK_TEST_DATA_DIR).parent_path().parent_path() / "entities";
}

std::vector<TableClass> readEntityTables(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".entities") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    std::vector<TableClass> classes;
    for (const auto& path : files) {
        const std::string file = path.filename().string();
        std::ifstream in(path);
        int lineNumber = 0;
        for (std::string raw; std::getline(in, raw);) {
            ++lineNumber;
            const std::string line = table_reader_without_comment(raw);
            const auto words = table_reader_words(line);
            if (words.empty()) continue;
            const bool indented = line.front() == ' ';
            if (!indented) {
                if (words[0] != "class" || words.size() < 3) table_reader_fail(file, lineNumber, "not a class line");
                TableClass cls;
                cls.name = words[1];
                cls.table = words[2];
                cls.file = file;
                for (std::size_t i = 3; i < words.size(); ++i) {
                    if (words[i] == "nohash") {
                        cls.hashed = false;
                    } else if (words[i].rfind("copy=", 0) == 0) {
                        cls.copy = words[i].substr(5);
                    } else {
                        table_reader_fail(file, lineNumber, "unknown class flag " + words[i]);
                    }
                }
                classes.push_back(std::move(cls));
                continue;
            }
            if (classes.empty()) table_reader_fail(file, lineNumber, "field before any class");
            if (words.size() < 2) table_reader_fail(file, lineNumber, "field without a kind");
            TableField field;
            field.key = words[0];
            field.kind = words[1];
            if (field.kind.ends_with('?')) {
                field.nullable = true;
                field.kind.pop_back();
            }
            for (std::size_t i = 2; i < words.size(); ++i) {
                if (words[i] == "arg") {
                    field.copyArgument = true;
                } else if (words[i].front() == '=') {
                    field.defaultLiteral = words[i].substr(1);
                } else {
                    table_reader_fail(file, lineNumber, "unknown field word " + words[i]);
                }
            }
            classes.back().fields.push_back(std::move(field));
        }
    }
    return classes;
}

}  // namespace orvik_native::entities::table_test
