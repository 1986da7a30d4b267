#include "support/workspace_snapshot.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvik_store::test_support {

std::string normalised_sql(const std::string& sql) {
    std::string out;
    bool blank = false;
    for (char c : sql) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

SchemaSnapshot snapshot_schema(sqlite::Connection& connection) {
    SchemaSnapshot snapshot;
    snapshot.user_version = connection.query_int("PRAGMA user_version");
    std::vector<std::string> tables;
    {
        sqlite::Statement objects = connection.prepare("SELECT type, name, tbl_name, sql FROM sqlite_master");
        while (objects.step()) {
            std::string type = objects.column_text(0);
            std::string line = type + "|" + objects.column_text(1) + "|" + objects.column_text(2);
            if (type == "index" || type == "trigger") line += "|" + normalised_sql(objects.column_text(3));
            snapshot.objects.push_back(line);
            if (type == "table") tables.push_back(objects.column_text(1));
        }
    }
    std::sort(snapshot.objects.begin(), snapshot.objects.end());
    for (const std::string& table : tables) {
        sqlite::Statement info = connection.prepare(
            "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY name");
        info.bind(1, table);
        std::vector<std::string>& lines = snapshot.columns[table];
        while (info.step()) {
            lines.push_back(info.column_text(0) + "|" + info.column_text(1) + "|" + std::to_string(info.column_int(2)) +
                            "|" + (info.is_null(3) ? "<none>" : info.column_text(3)) + "|" +
                            std::to_string(info.column_int(4)));
        }
    }
    return snapshot;
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvik-workspace-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace orvik_store::test_support
