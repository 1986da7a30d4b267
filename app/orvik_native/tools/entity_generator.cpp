// Writes the entity classes, their codec constants and the entity catalogue
// from the table files (*.entities; the format is in entities/README.md).
//
//   entity_generator --namespace orvik_native::entities --include-prefix orvik_native/entities
//                    --out <dir> <table files...>
//
// writes <dir>/include/<prefix>/entities.hpp, <dir>/include/<prefix>/entity_catalogue.hpp
// and <dir>/src/entities.g.cpp; a file whose text is unchanged is not rewritten,
// so an edit of one table does not rebuild what includes an unchanged header.
// The table files are read in file-name order, whatever order they are given in.
// A malformed table ends the run with "<file>:<line>: <what is wrong>" and exit
// status 1, which fails the build.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvik_common/files/write_if_changed.hpp"

namespace fs = std::filesystem;
using orvik_common::files::write_if_changed;

namespace {

enum class Kind { Text, Json, Int, Real, Bool };
enum class CopyMode { None, All, Listed };

struct Field {
    std::string key;
    std::string member;  // lower camel case of key
    Kind kind = Kind::Text;
    bool nullable = false;
    std::optional<std::string> defaultLiteral;  // as C++ source
    bool arg = false;                           // copyWith argument in a copy=listed class
};

struct EntityClass {
    std::string name;
    std::string table;
    bool hashed = true;
    CopyMode copy = CopyMode::None;
    std::vector<Field> fields;
    std::string file;
    int line = 0;

    bool copies(const Field& f) const { return copy == CopyMode::All || (copy == CopyMode::Listed && f.arg); }
};

struct TableError : std::runtime_error {
    TableError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

const std::set<std::string>& cpp_keywords() {
    static const std::set<std::string> words{
        "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
        "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
        "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
        "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
        "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
        "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
        "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
        "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
        "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
        "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
        "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
        "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
        "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
        "xor_eq"};
    return words;
}

// Names the generated classes use themselves; a field may not take them.
const std::set<std::string>& generated_names() {
    static const std::set<std::string> names{"entityName", "entityTable", "fromJson", "toJson",
                                             "hashCode",   "toString",    "copyWith", "codec"};
    return names;
}

bool is_key(const std::string& s) {
    // snake_case: lower-case words of letters and digits joined by single underscores.
    if (s.empty() || !(s[0] >= 'a' && s[0] <= 'z') || s.back() == '_') return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok || (c == '_' && s[i + 1] == '_')) return false;
    }
    return true;
}

bool is_class_name(const std::string& s) {
    if (s.empty() || !(s[0] >= 'A' && s[0] <= 'Z')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::string camel_case(const std::string& key) {
    std::string out;
    bool upper = false;
    for (char c : key) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return out;
}

std::string lower_first(std::string s) {
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

std::string cpp_string_literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Splits a line into words; a quoted part ("...", with \" and \\) stays in
// its word; a word that begins with '#' starts a comment.
std::vector<std::string> split_words(const std::string& line, const std::string& file, int line_no) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] == '"') {
                word += line[i++];
                bool closed = false;
                while (i < line.size()) {
                    char c = line[i++];
                    word += c;
                    if (c == '\\' && i < line.size()) {
                        word += line[i++];
                    } else if (c == '"') {
                        closed = true;
                        break;
                    }
                }
                if (!closed) throw TableError(file, line_no, "a quoted text is not closed");
            } else {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return words;
}

std::string unquote(const std::string& literal, const std::string& file, int line_no) {
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') {
        throw TableError(file, line_no, "a text default must be quoted, as =\"\" or =\"text\"");
    }
    std::string out;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        if (literal[i] == '\\') ++i;
        out += literal[i];
    }
    return out;
}

std::string default_literal(Kind kind, const std::string& text, const std::string& file, int line_no) {
    switch (kind) {
        case Kind::Text:
        case Kind::Json:
            return cpp_string_literal(unquote(text, file, line_no));
        case Kind::Bool:
            if (text == "true" || text == "false") return text;
            throw TableError(file, line_no, "a bool default must be true or false, not " + text);
        case Kind::Int: {
            errno = 0;
            char* end = nullptr;
            long long v = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || errno == ERANGE) {
                throw TableError(file, line_no, "an int default must be a whole number, not " + text);
            }
            return std::to_string(v);
        }
        case Kind::Real: {
            errno = 0;
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) ||
                text.find_first_not_of("+-0123456789.eE") != std::string::npos) {
                throw TableError(file, line_no, "a real default must be a decimal number, not " + text);
            }
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", v);
            std::string out = buf;
            if (out.find_first_of(".e") == std::string::npos) out += ".0";
            return out;
        }
    }
    return text;
}

void parse_field(EntityClass& cls, const std::vector<std::string>& words, const std::string& file, int line_no) {
    if (words.size() < 2) throw TableError(file, line_no, "a field needs a key and a kind");
    Field f;
    f.key = words[0];
    if (!is_key(f.key)) throw TableError(file, line_no, "the key " + f.key + " is not snake_case");
    std::string kind = words[1];
    if (!kind.empty() && kind.back() == '?') {
        f.nullable = true;
        kind.pop_back();
    }
    static const std::map<std::string, Kind> kinds{
        {"text", Kind::Text}, {"json", Kind::Json}, {"int", Kind::Int}, {"real", Kind::Real}, {"bool", Kind::Bool}};
    auto k = kinds.find(kind);
    if (k == kinds.end()) {
        throw TableError(file, line_no,
                         "unknown kind " + words[1] + " (text, json, int, real or bool, ? for nullable)");
    }
    f.kind = k->second;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "arg") {
            if (f.arg) throw TableError(file, line_no, "arg is given twice");
            f.arg = true;
        } else if (w.size() > 1 && w[0] == '=') {
            if (f.defaultLiteral) throw TableError(file, line_no, "a field has one default");
            if (f.nullable) throw TableError(file, line_no, "a nullable field takes no default");
            f.defaultLiteral = default_literal(f.kind, w.substr(1), file, line_no);
        } else {
            throw TableError(file, line_no, "unexpected " + w + " after the kind (a default =<literal> or arg)");
        }
    }
    if (f.arg && cls.copy != CopyMode::Listed) {
        throw TableError(file, line_no, "arg marks a copyWith argument only in a class with copy=listed");
    }
    f.member = camel_case(f.key);
    if (cpp_keywords().count(f.member) || generated_names().count(f.member)) {
        throw TableError(file, line_no,
                         "the key " + f.key + " would name a member " + f.member +
                             ", which C++ or the generated class already uses");
    }
    for (const Field& other : cls.fields) {
        if (other.key == f.key) throw TableError(file, line_no, "the key " + f.key + " is listed twice");
        if (other.member == f.member) {
            throw TableError(file, line_no, "the keys " + other.key + " and " + f.key + " give the same member name");
        }
    }
    cls.fields.push_back(std::move(f));
}

EntityClass parse_class_line(const std::vector<std::string>& words, const std::string& file, int line_no) {
    if (words.size() < 3) throw TableError(file, line_no, "a class line is: class <ClassName> <store_table> [flags]");
    EntityClass cls;
    cls.name = words[1];
    cls.table = words[2];
    cls.file = file;
    cls.line = line_no;
    if (!is_class_name(cls.name)) throw TableError(file, line_no, "the class name " + cls.name + " is not PascalCase");
    static const std::set<std::string> taken{"EntityList", "EntityClass", "AllEntityClasses",
                                             "FieldKind",  "FieldInfo",   "ClassInfo"};
    if (taken.count(cls.name)) {
        throw TableError(file, line_no, "the class name " + cls.name + " is a name the generated code uses itself");
    }
    if (!is_key(cls.table)) throw TableError(file, line_no, "the table " + cls.table + " is not snake_case");
    bool copy_given = false;
    for (std::size_t i = 3; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "nohash") {
            cls.hashed = false;
        } else if (w.rfind("copy=", 0) == 0 && !copy_given) {
            copy_given = true;
            std::string mode = w.substr(5);
            if (mode == "all") {
                cls.copy = CopyMode::All;
            } else if (mode == "listed") {
                cls.copy = CopyMode::Listed;
            } else if (mode == "none") {
                cls.copy = CopyMode::None;
            } else {
                throw TableError(file, line_no, "copy= takes all, listed or none, not " + mode);
            }
        } else {
            throw TableError(file, line_no, "unknown class flag " + w + " (nohash, copy=all|listed|none)");
        }
    }
    return cls;
}

void check_class_end(const EntityClass& cls) {
    if (cls.fields.empty()) throw TableError(cls.file, cls.line, "the class " + cls.name + " has no fields");
    if (cls.copy == CopyMode::Listed &&
        std::none_of(cls.fields.begin(), cls.fields.end(), [](const Field& f) { return f.arg; })) {
        throw TableError(cls.file, cls.line, "the class " + cls.name + " has copy=listed but no field marked arg");
    }
}

void read_table(const std::string& file, std::vector<EntityClass>& classes) {
    std::ifstream in(file);
    if (!in) throw TableError(file, 0, "cannot be read");
    std::string line;
    int line_no = 0;
    bool in_class = false;
    while (std::getline(in, line)) {
        ++line_no;
        auto words = split_words(line, file, line_no);
        if (words.empty()) continue;
        bool indented = line[0] == ' ' || line[0] == '\t';
        if (!indented) {
            if (words[0] != "class") throw TableError(file, line_no, "expected a class line or an indented field line");
            if (in_class) check_class_end(classes.back());
            classes.push_back(parse_class_line(words, file, line_no));
            in_class = true;
        } else {
            if (!in_class) throw TableError(file, line_no, "a field line before any class line");
            parse_field(classes.back(), words, file, line_no);
        }
    }
    if (in_class) check_class_end(classes.back());
}

void check_unique(const std::vector<EntityClass>& classes) {
    std::map<std::string, const EntityClass*> names;
    std::map<std::string, const EntityClass*> tables;
    for (const auto& cls : classes) {
        if (auto [it, fresh] = names.emplace(cls.name, &cls); !fresh) {
            throw TableError(cls.file, cls.line,
                             "the class " + cls.name + " is also defined at " + it->second->file + ":" +
                                 std::to_string(it->second->line));
        }
        if (auto [it, fresh] = tables.emplace(cls.table, &cls); !fresh) {
            throw TableError(cls.file, cls.line,
                             "the table " + cls.table + " already has the class " + it->second->name);
        }
    }
}

// ---- output ---------------------------------------------------------------

std::string value_type(const Field& f) {
    std::string t;
    switch (f.kind) {
        case Kind::Text:
        case Kind::Json:
            t = "std::string";
            break;
        case Kind::Int:
            t = "std::int64_t";
            break;
        case Kind::Real:
            t = "double";
            break;
        case Kind::Bool:
            t = "bool";
            break;
    }
    return f.nullable ? "std::optional<" + t + ">" : t;
}

bool by_reference(const Field& f) { return f.nullable || f.kind == Kind::Text || f.kind == Kind::Json; }

std::string kind_enum(Kind k) {
    switch (k) {
        case Kind::Text:
            return "FieldKind::Text";
        case Kind::Json:
            return "FieldKind::Json";
        case Kind::Int:
            return "FieldKind::Integer";
        case Kind::Real:
            return "FieldKind::Real";
        case Kind::Bool:
            return "FieldKind::Boolean";
    }
    return {};
}

std::string reader_call(const Field& f) {
    std::string method;
    switch (f.kind) {
        case Kind::Text:
        case Kind::Json:
            method = "text";
            break;
        case Kind::Int:
            method = "integer";
            break;
        case Kind::Real:
            method = "real";
            break;
        case Kind::Bool:
            method = "boolean";
            break;
    }
    if (f.nullable) return "row_reader." + method + "OrNull(\"" + f.key + "\")";
    if (f.defaultLiteral) return "row_reader." + method + "(\"" + f.key + "\", " + *f.defaultLiteral + ")";
    return "row_reader." + method + "(\"" + f.key + "\")";
}

// The kind's part of a helper name: "Text", "OptionalReal", ...
std::string kind_word(const Field& f, bool long_names) {
    std::string word;
    switch (f.kind) {
        case Kind::Text:
        case Kind::Json:
            word = "Text";
            break;
        case Kind::Int:
            word = long_names ? "Integer" : "Int";
            break;
        case Kind::Real:
            word = "Real";
            break;
        case Kind::Bool:
            word = long_names ? "Boolean" : "Bool";
            break;
    }
    return f.nullable ? "Optional" + word : word;
}

// RowWriter and TextForm method: "text", "optionalInteger", ...
std::string writer_method(const Field& f) { return lower_first(kind_word(f, true)); }

std::string codec_function(const EntityClass& cls) { return lower_first(cls.name) + "Codec"; }

std::string header_text(const std::vector<EntityClass>& classes, const std::string& ns) {
    std::ostringstream o;
    o << "#pragma once\n"
         "// Generated by tools/entity_generator.cpp from entities/*.entities: edit those, not this.\n"
         "// Every class is an immutable row of one store table; see entities/README.md.\n\n"
         "#include <concepts>\n#include <cstddef>\n#include <cstdint>\n#include <nlohmann/json_fwd.hpp>\n#include "
         "<optional>\n"
         "#include <string>\n#include <string_view>\n#include <type_traits>\n\n"
         "#include \"orvik_native/codec/entity_codec.hpp\"\n"
         "#include \"orvik_native/codec/required.hpp\"\n"
         "#include \"orvik_native/codec/value.hpp\"\n\n"
      << "namespace " << ns << " {\n\n";
    for (const auto& cls : classes) {
        o << "class " << cls.name << " {\n  public:\n"
          << "    static constexpr std::string_view entityName = \"" << cls.name << "\";\n"
          << "    static constexpr std::string_view entityTable = \"" << cls.table << "\";\n\n"
          << "    struct Fields {\n";
        for (const auto& f : cls.fields) {
            if (f.nullable) {
                o << "        " << value_type(f) << " " << f.member << " = std::nullopt;\n";
            } else if (f.defaultLiteral) {
                o << "        " << value_type(f) << " " << f.member << " = " << *f.defaultLiteral << ";\n";
            } else {
                o << "        ::orvik_native::codec::Required<" << value_type(f) << "> " << f.member << ";\n";
            }
        }
        o << "    };\n";
        if (cls.copy != CopyMode::None) {
            o << "    struct Copy {\n";
            for (const auto& f : cls.fields) {
                if (!cls.copies(f)) continue;
                if (f.nullable) {
                    std::string vt = "::orvik_native::codec::Value<" + value_type(f) + ">";
                    o << "        " << vt << " " << f.member << " = " << vt << "::absent();\n";
                } else {
                    o << "        std::optional<" << value_type(f) << "> " << f.member << " = std::nullopt;\n";
                }
            }
            o << "    };\n";
        }
        o << "\n    explicit " << cls.name << "(Fields fields);\n\n";
        for (const auto& f : cls.fields) {
            std::string t = value_type(f);
            o << "    " << (by_reference(f) ? "const " + t + "&" : t) << " " << f.member << "() const { return "
              << f.member << "_; }\n";
        }
        o << "\n    static " << cls.name << " fromJson(const nlohmann::json& row);\n"
          << "    static " << cls.name << " fromFlat(const ::orvik_native::codec::FlatRow& row);\n"
          << "    nlohmann::ordered_json toJson() const;\n"
          << "    bool operator==(const " << cls.name << "& other) const;\n";
        if (cls.hashed) o << "    std::size_t hashCode() const;\n";
        o << "    std::string toString() const;\n";
        if (cls.copy != CopyMode::None) {
            o << "    " << cls.name << " copyWith() const;\n"
              << "    " << cls.name << " copyWith(Copy changes) const;\n";
        }
        o << "\n  private:\n"
          << "    // Every field in order, taken as is: what the decoder and copyWith build.\n"
          << "    struct Raw {};\n    " << cls.name << "(Raw";
        for (const auto& f : cls.fields) o << ", " << value_type(f) << " " << f.member;
        o << ");\n\n";
        for (const auto& f : cls.fields) o << "    " << value_type(f) << " " << f.member << "_;\n";
        o << "};\n\n";
    }
    o << "// The codec constants: made on first use, one per table.\n";
    for (const auto& cls : classes) {
        o << "const ::orvik_native::codec::EntityCodec<" << cls.name << ">& " << codec_function(cls) << "();\n";
    }
    o << "\n// The codec constant of a class by its type.\ntemplate <class T>\n"
         "const ::orvik_native::codec::EntityCodec<T>& entityCodecOf();\n";
    for (const auto& cls : classes) {
        o << "template <>\nconst ::orvik_native::codec::EntityCodec<" << cls.name << ">& entityCodecOf<" << cls.name
          << ">();\n";
    }
    o << "\ntemplate <class... T>\nstruct EntityList {};\n// Every class, in table order.\nusing AllEntityClasses = "
         "EntityList<";
    for (std::size_t i = 0; i < classes.size(); ++i) o << (i ? ", " : "") << classes[i].name;
    o << ">;\n\n"
         "template <class T>\nconcept EntityClass = requires {\n"
         "    { T::entityName } -> std::convertible_to<std::string_view>;\n"
         "    { T::entityTable } -> std::convertible_to<std::string_view>;\n};\n\n"
         "// Rows of two different classes are never equal, whatever their fields hold.\n"
         "template <EntityClass A, EntityClass B>\n    requires(!std::is_same_v<A, B>)\n"
         "bool operator==(const A&, const B&) {\n    return false;\n}\n\n"
      << "}  // namespace " << ns << "\n";
    for (const auto& cls : classes) {
        if (!cls.hashed) continue;
        o << "\ntemplate <>\nstruct std::hash<" << ns << "::" << cls.name << "> {\n    std::size_t operator()(const "
          << ns << "::" << cls.name << "& row) const { return row.hashCode(); }\n};\n";
    }
    return o.str();
}

std::string catalogue_header_text(const std::string& ns) {
    std::ostringstream o;
    o << "#pragma once\n"
         "// Generated by tools/entity_generator.cpp from entities/*.entities: edit those, not this.\n"
         "// What every entity class holds, for code that walks all classes (the catalogue\n"
         "// comparison with the store, the generic codec tests).\n\n"
         "#include <span>\n#include <string_view>\n\n"
      << "namespace " << ns << " {\n\n"
      << "enum class FieldKind { Text, Json, Integer, Real, Boolean };\n\n"
         "struct FieldInfo {\n    std::string_view key;\n    FieldKind kind;\n    bool nullable;\n"
         "    // Applied by the constructor and by the decoder when the key is missing or null.\n"
         "    bool hasDefault;\n};\n\n"
         "struct ClassInfo {\n    std::string_view name;\n    std::string_view table;\n"
         "    // In field order: the order of toJson's keys.\n    std::span<const FieldInfo> fields;\n"
         "    // The class has hashCode() and a std::hash.\n    bool hashed;\n};\n\n"
         "// Every class, in table order.\nstd::span<const ClassInfo> entityClasses();\n\n"
      << "}  // namespace " << ns << "\n";
    return o.str();
}

std::string source_text(const std::vector<EntityClass>& classes, const std::string& ns, const std::string& prefix) {
    std::ostringstream o;
    o << "// Generated by tools/entity_generator.cpp from entities/*.entities: edit those, not this.\n\n"
      << "#include \"" << prefix << "/entities.hpp\"\n"
      << "#include \"" << prefix << "/entity_catalogue.hpp\"\n\n"
      << "#include <nlohmann/json.hpp>\n#include <utility>\n\n"
         "#include \"codec/field_equality.hpp\"\n"
         "#include \"codec/row_writer.hpp\"\n"
         "#include \"orvik_native/codec/conversions.hpp\"\n"
         "#include \"orvik_native/codec/entity_encoder.hpp\"\n"
         "#include \"orvik_native/codec/flat_rows.hpp\"\n"
         "#include \"orvik_native/codec/field_hash.hpp\"\n"
         "#include \"orvik_native/codec/text_form.hpp\"\n\n"
      << "namespace " << ns << " {\n\nnamespace cg = ::orvik_native::codec;\n\n";
    for (const auto& cls : classes) {
        const std::string& c = cls.name;
        // Constructors.
        o << c << "::" << c << "(Fields given_fields)\n    : " << c << "(Raw{}";
        for (const auto& f : cls.fields) {
            bool required = !f.nullable && !f.defaultLiteral;
            o << ",\n        std::move(given_fields." << f.member << (required ? ".value" : "") << ")";
        }
        o << ") {}\n\n";
        o << c << "::" << c << "(Raw";
        for (const auto& f : cls.fields) o << ", " << value_type(f) << " " << f.member;
        o << ")\n    : ";
        for (std::size_t i = 0; i < cls.fields.size(); ++i) {
            const auto& f = cls.fields[i];
            o << (i ? ",\n      " : "") << f.member << "_(std::move(" << f.member << "))";
        }
        o << " {}\n\n";
        // Decoder: fields read in order; the first failure ends it.
        for (const char* source : {"fromJson(const nlohmann::json& row)", "fromFlat(const cg::FlatRow& row)"}) {
            o << c << " " << c << "::" << source << " {\n"
              << "    const cg::RowReader row_reader(row, entityTable);\n"
              << "    // Braces: the fields are read left to right, so the first bad one is reported.\n"
              << "    return " << c << "{Raw{}";
            for (const auto& f : cls.fields) o << ",\n        " << reader_call(f);
            o << "};\n}\n\n";
        }
        // Encoder.
        o << "nlohmann::ordered_json " << c << "::toJson() const {\n    cg::RowWriter row_writer(" << cls.fields.size()
          << ");\n";
        for (const auto& f : cls.fields)
            o << "    row_writer." << writer_method(f) << "(\"" << f.key << "\", " << f.member << "_);\n";
        o << "    return row_writer.take();\n}\n\n";
        // Equality: the same object is equal even when a real holds NaN.
        o << "bool " << c << "::operator==(const " << c << "& other) const {\n"
          << "    if (this == &other) return true;\n    return ";
        for (std::size_t i = 0; i < cls.fields.size(); ++i) {
            const auto& f = cls.fields[i];
            o << (i ? " &&\n           " : "") << "cg::same" << kind_word(f, false) << "(" << f.member << "_, other."
              << f.member << "_)";
        }
        o << ";\n}\n\n";
        if (cls.hashed) {
            o << "std::size_t " << c << "::hashCode() const {\n    std::size_t running_hash = cg::kRowHashSeed;\n";
            for (const auto& f : cls.fields)
                o << "    running_hash = cg::mixHash(running_hash, cg::hash" << kind_word(f, false) << "(" << f.member
                  << "_));\n";
            o << "    return running_hash;\n}\n\n";
        }
        o << "std::string " << c << "::toString() const {\n    cg::TextForm text_form(entityName);\n";
        for (const auto& f : cls.fields)
            o << "    text_form." << writer_method(f) << "(\"" << f.key << "\", " << f.member << "_);\n";
        o << "    return text_form.finish();\n}\n\n";
        if (cls.copy != CopyMode::None) {
            o << c << " " << c << "::copyWith() const { return *this; }\n\n";
            o << c << " " << c << "::copyWith(Copy change_set) const {\n    return " << c << "{Raw{}";
            for (const auto& f : cls.fields) {
                o << ",\n        ";
                if (!cls.copies(f)) {
                    o << f.member << "_";
                } else if (f.nullable) {
                    o << "change_set." << f.member << ".applied_to(" << f.member << "_)";
                } else {
                    o << "change_set." << f.member << " ? std::move(*change_set." << f.member << ") : " << f.member
                      << "_";
                }
            }
            o << "};\n}\n\n";
        }
        o << "const cg::EntityCodec<" << c << ">& " << codec_function(cls) << "() {\n"
          << "    static const cg::EntityCodec<" << c << "> codec{std::string(" << c << "::entityTable), &" << c
          << "::fromJson,\n"
          << "                                                 &cg::encodeEntity<" << c << ">, &" << c
          << "::fromFlat};\n"
          << "    return codec;\n}\n\n"
          << "template <>\nconst cg::EntityCodec<" << c << ">& entityCodecOf<" << c << ">() {\n    return "
          << codec_function(cls) << "();\n}\n\n";
    }
    // Catalogue.
    o << "namespace entity_catalogue_data {\n";
    for (const auto& cls : classes) {
        o << "constexpr FieldInfo k" << cls.name << "Fields[] = {\n";
        for (const auto& f : cls.fields) {
            o << "    {\"" << f.key << "\", " << kind_enum(f.kind) << ", " << (f.nullable ? "true" : "false") << ", "
              << (f.defaultLiteral ? "true" : "false") << "},\n";
        }
        o << "};\n";
    }
    o << "}  // namespace entity_catalogue_data\n\n"
      << "std::span<const ClassInfo> entityClasses() {\n";
    if (classes.empty()) {
        o << "    return {};\n";
    } else {
        o << "    static constexpr ClassInfo classes[] = {\n";
        for (const auto& cls : classes) {
            o << "        {\"" << cls.name << "\", \"" << cls.table << "\", entity_catalogue_data::k" << cls.name
              << "Fields, " << (cls.hashed ? "true" : "false") << "},\n";
        }
        o << "    };\n    return classes;\n";
    }
    o << "}\n\n}  // namespace " << ns << "\n";
    return o.str();
}

int usage() {
    std::cerr << "usage: entity_generator --namespace <ns> --include-prefix <dir> --out <dir> <table files...>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string ns;
    std::string prefix;
    std::string out;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--namespace" || a == "--include-prefix" || a == "--out") && i + 1 < argc) {
            (a == "--namespace" ? ns : a == "--include-prefix" ? prefix : out) = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            return usage();
        } else {
            files.push_back(a);
        }
    }
    if (ns.empty() || prefix.empty() || out.empty()) return usage();
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return fs::path(a).filename() < fs::path(b).filename();
    });
    try {
        std::vector<EntityClass> classes;
        for (const auto& file : files) read_table(file, classes);
        check_unique(classes);
        fs::path root(out);
        write_if_changed(root / "include" / prefix / "entity_catalogue.hpp", catalogue_header_text(ns));
        write_if_changed(root / "include" / prefix / "entities.hpp", header_text(classes, ns));
        write_if_changed(root / "src" / "entities.g.cpp", source_text(classes, ns, prefix));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
