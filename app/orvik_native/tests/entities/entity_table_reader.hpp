#pragma once
// Reads the entity table files the way the generator does, so the table can be
// checked on its own: one class line, then one indented line per field.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvik_native::entities::table_test {

struct TableField {
    std::string key;
    std::string kind;  // text, json, int, real or bool
    bool nullable = false;
    std::optional<std::string> defaultLiteral;  // the text after '=', quotes kept
    bool copyArgument = false;                  // marked arg
};

struct TableClass {
    std::string name;
    std::string table;
    bool hashed = true;
    std::string copy = "none";  // none, all or listed
    std::vector<TableField> fields;
    std::string file;  // where the class was read, for messages
};

// The folder of the table files in the source tree.
std::filesystem::path entityTableFolder();

// Every class of every *.entities file in the folder, files in name order.
// Throws std::runtime_error naming the file and line of a malformed line.
std::vector<TableClass> readEntityTables(const std::filesystem::path& folder);

}  // namespace orvik_native::entities::table_test
