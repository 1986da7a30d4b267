// Writes the message catalogue from its table (src/l10n/messages.tsv; the format is in
// the table's header):
//
//   catalogue_generator --out <dir> <table>
//
// writes <dir>/include/orvik_ui/l10n/orvik_localizations.hpp (the interface, one member per
// message), <dir>/src/l10n/generated/orvik_localizations_texts.hpp (the two languages'
// declarations) and <dir>/src/l10n/generated/orvik_localizations{,_en,_sw}.g.cpp. A file
// whose text is unchanged is not rewritten. A message that lacks a language, whose texts
// use other arguments than it declares, or whose text does not parse ends the run with
// "<file>:<line>: <what is wrong>" and exit status 1, which fails the build.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvik_common/files/write_if_changed.hpp"

namespace fs = std::filesystem;
using orvik_common::files::write_if_changed;

namespace {

enum class ArgType { Count, Number, Text, Value };

struct Argument {
    std::string name;
    ArgType type = ArgType::Text;
    bool englishOnly = false;  // the Swahili text leaves it out
};

struct Node;
using Nodes = std::vector<Node>;

struct Form {
    std::string selector;  // "=0", "=1", "other" or a choice key
    Nodes body;
};

struct Node {
    enum Kind { Literal, Arg, Plural, Select } kind = Literal;
    std::string text;  // Literal
    int arg = -1;      // Arg, Plural, Select
    std::vector<Form> forms;
};

struct Message {
    std::string key;
    std::vector<Argument> args;
    Nodes english;
    Nodes swahili;
    int line = 0;
};

struct TableError : std::runtime_error {
    TableError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

// Members of the catalogue type that no message may take as its key.
const std::set<std::string>& reserved_names() {
    static const std::set<std::string> names{
        "localeName", "isSwahili", "messages", "fixedText", "and",     "auto",    "bool",     "break",    "case",
        "catch",      "char",      "class",    "const",     "default", "delete",  "do",       "double",   "else",
        "enum",       "explicit",  "export",   "extern",    "false",   "float",   "for",      "friend",   "goto",
        "if",         "inline",    "int",      "long",      "new",     "not",     "operator", "or",       "private",
        "protected",  "public",    "return",   "short",     "signed",  "sizeof",  "static",   "struct",   "switch",
        "template",   "this",      "throw",    "true",      "try",     "typedef", "union",    "unsigned", "using",
        "virtual",    "void",      "volatile", "while",     "out",     "language"};
    return names;
}

bool is_identifier(const std::string& s) {
    if (s.empty() || !(s[0] >= 'a' && s[0] <= 'z')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Parses one message text; `pos` ends after the closing brace when `nested`.
class TextParser {
  public:
    TextParser(const std::string& text, int argCount) : s_(text), argCount_(argCount) {}

    Nodes parse_all() {
        Nodes nodes = parse(false);
        if (pos_ != s_.size()) fail("unexpected \"}\"");
        return nodes;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(what + " at character " + std::to_string(pos_ + 1));
    }

    Nodes parse(bool nested) {
        Nodes nodes;
        std::string literal;
        auto flush = [&] {
            if (literal.empty()) return;
            Node n;
            n.text = literal;
            nodes.push_back(n);
            literal.clear();
        };
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '}') {
                if (!nested) fail("unexpected \"}\"");
                break;
            }
            if (c == '{') {
                flush();
                nodes.push_back(placeholder());
                continue;
            }
            literal += c;
            ++pos_;
        }
        if (nested && pos_ >= s_.size()) fail("missing \"}\"");
        flush();
        return nodes;
    }

    Node placeholder() {
        ++pos_;  // '{'
        std::string digits;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') digits += s_[pos_++];
        if (digits.empty()) fail("a placeholder needs an argument number");
        Node n;
        n.arg = std::stoi(digits);
        if (n.arg >= argCount_) fail("argument {" + digits + "} is not declared");
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            n.kind = Node::Arg;
            return n;
        }
        const auto take = [&](const std::string& word) {
            if (s_.compare(pos_, word.size(), word) != 0) return false;
            pos_ += word.size();
            return true;
        };
        if (take(", plural, ")) {
            n.kind = Node::Plural;
        } else if (take(", select, ")) {
            n.kind = Node::Select;
        } else {
            fail("expected \"}\", \", plural, \" or \", select, \"");
        }
        std::set<std::string> seen;
        while (true) {
            while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
            if (pos_ >= s_.size()) fail("missing \"}\"");
            if (s_[pos_] == '}') {
                ++pos_;
                break;
            }
            std::string selector;
            while (pos_ < s_.size() && s_[pos_] != '{' && s_[pos_] != ' ' && s_[pos_] != '}') selector += s_[pos_++];
            if (pos_ >= s_.size() || s_[pos_] != '{') fail("a form needs \"{\" after its selector");
            if (n.kind == Node::Plural && selector != "=0" && selector != "=1" && selector != "other")
                fail("a plural form is =0, =1 or other, not \"" + selector + "\"");
            if (!seen.insert(selector).second) fail("the form \"" + selector + "\" appears twice");
            ++pos_;
            Form f;
            f.selector = selector;
            f.body = parse(true);
            ++pos_;  // '}'
            n.forms.push_back(f);
        }
        if (!seen.count("other")) fail("a choice needs an \"other\" form");
        if (n.forms.back().selector != "other") fail("the \"other\" form comes last");
        return n;
    }

    const std::string& s_;
    int argCount_;
    std::size_t pos_ = 0;
};

void collect_args(const Nodes& nodes, std::set<int>& used) {
    for (const Node& n : nodes) {
        if (n.kind != Node::Literal) used.insert(n.arg);
        for (const Form& f : n.forms) collect_args(f.body, used);
    }
}

std::vector<Argument> parse_arguments(const std::string& cell) {
    std::vector<Argument> args;
    if (trim(cell).empty()) return args;
    std::set<std::string> names;
    for (const std::string& raw : split(cell, ',')) {
        const std::vector<std::string> parts = split(trim(raw), ':');
        if (parts.size() < 2 || parts.size() > 3)
            throw std::runtime_error("argument \"" + trim(raw) + "\" is not name:type");
        Argument a;
        a.name = parts[0];
        if (!is_identifier(a.name) || reserved_names().count(a.name))
            throw std::runtime_error("\"" + a.name + "\" cannot name an argument");
        if (!names.insert(a.name).second) throw std::runtime_error("argument \"" + a.name + "\" appears twice");
        const std::string& t = parts[1];
        if (t == "count")
            a.type = ArgType::Count;
        else if (t == "number")
            a.type = ArgType::Number;
        else if (t == "text")
            a.type = ArgType::Text;
        else if (t == "value")
            a.type = ArgType::Value;
        else
            throw std::runtime_error("unknown argument type \"" + t + "\"");
        if (parts.size() == 3) {
            if (parts[2] != "en-only") throw std::runtime_error("unknown argument mark \"" + parts[2] + "\"");
            a.englishOnly = true;
        }
        args.push_back(a);
    }
    return args;
}

void check_choices(const Nodes& nodes, const std::vector<Argument>& args) {
    for (const Node& n : nodes) {
        if (n.kind == Node::Plural && args[n.arg].type != ArgType::Count && args[n.arg].type != ArgType::Number)
            throw std::runtime_error("a plural part needs a count or number argument, not \"" + args[n.arg].name +
                                     "\"");
        for (const Form& f : n.forms) check_choices(f.body, args);
    }
}

std::string arg_list_text(const std::set<int>& used, const std::vector<Argument>& args) {
    std::string out;
    for (int i : used) out += (out.empty() ? "" : ", ") + args[i].name;
    return out.empty() ? "none" : out;
}

std::vector<Message> read_table(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file + ": cannot read");
    std::vector<Message> messages;
    std::set<std::string> keys;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> cells = split(line, '\t');
        if (cells.size() < 3 || cells[2].empty()) throw TableError(file, number, "the message has no English text");
        if (cells.size() < 4 || cells[3].empty()) throw TableError(file, number, "the message has no Swahili text");
        if (cells.size() > 4)
            throw TableError(file, number, "a message has four fields, not " + std::to_string(cells.size()));
        Message m;
        m.key = cells[0];
        m.line = number;
        if (!is_identifier(m.key) || reserved_names().count(m.key))
            throw TableError(file, number, "\"" + m.key + "\" cannot be a message key");
        if (!keys.insert(m.key).second) throw TableError(file, number, "the key \"" + m.key + "\" appears twice");
        try {
            m.args = parse_arguments(cells[1]);
        } catch (const std::exception& e) {
            throw TableError(file, number, e.what());
        }
        const int argc = static_cast<int>(m.args.size());
        const auto parse_text = [&](const std::string& text, const char* language) {
            try {
                Nodes nodes = TextParser(text, argc).parse_all();
                check_choices(nodes, m.args);
                return nodes;
            } catch (const std::exception& e) {
                throw TableError(file, number, std::string(language) + " text: " + e.what());
            }
        };
        m.english = parse_text(cells[2], "English");
        m.swahili = parse_text(cells[3], "Swahili");
        std::set<int> all, swahiliWanted, en, sw;
        for (int i = 0; i < argc; ++i) {
            all.insert(i);
            if (!m.args[i].englishOnly) swahiliWanted.insert(i);
        }
        collect_args(m.english, en);
        collect_args(m.swahili, sw);
        if (en != all)
            throw TableError(file, number,
                             "the English text uses " + arg_list_text(en, m.args) + " but the message declares " +
                                 arg_list_text(all, m.args));
        if (sw != swahiliWanted)
            throw TableError(file, number,
                             "the Swahili text uses " + arg_list_text(sw, m.args) + " but the English uses " +
                                 arg_list_text(swahiliWanted, m.args));
        messages.push_back(std::move(m));
    }
    if (messages.empty()) throw std::runtime_error(file + ": the table holds no message");
    return messages;
}

// ---- writing ----

std::string cpp_string(const std::string& s) {
    std::string out = "u\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string param_type(ArgType t) {
    switch (t) {
        case ArgType::Count:
            return "qint64";
        case ArgType::Number:
            return "double";
        case ArgType::Text:
            return "const QString&";
        case ArgType::Value:
            break;
    }
    return "const QVariant&";
}

std::string parameters(const Message& m, bool named) {
    std::string out;
    for (const Argument& a : m.args) {
        out += (out.empty() ? "" : ", ") + param_type(a.type);
        if (named) out += " " + a.name;
    }
    return out;
}

std::string call_arguments(const Message& m) {
    std::string out;
    for (const Argument& a : m.args) out += (out.empty() ? "" : ", ") + a.name;
    return out;
}

std::string text_of(const Argument& a) {
    switch (a.type) {
        case ArgType::Count:
            return "QString::number(" + a.name + ")";
        case ArgType::Number:
            return "orvik_number_text(" + a.name + ")";
        case ArgType::Text:
            return a.name;
        case ArgType::Value:
            break;
    }
    return a.name + ".toString()";
}

void write_nodes(std::ostream& o, const Nodes& nodes, const Message& m, const std::string& language,
                 const std::string& indent) {
    for (const Node& n : nodes) {
        switch (n.kind) {
            case Node::Literal:
                o << indent << "out += QStringView(" << cpp_string(n.text) << ");\n";
                break;
            case Node::Arg:
                o << indent << "out += " << text_of(m.args[n.arg]) << ";\n";
                break;
            case Node::Plural: {
                bool zero = false, one = false;
                for (const Form& f : n.forms) {
                    zero = zero || f.selector == "=0";
                    one = one || f.selector == "=1";
                }
                o << indent << "switch (orvik_plural_form(\"" << language << "\", static_cast<double>("
                  << m.args[n.arg].name << "), " << (zero ? "true" : "false") << ", " << (one ? "true" : "false")
                  << ")) {\n";
                for (const Form& f : n.forms) {
                    const std::string label = f.selector == "=0"   ? "case OrvikPluralForm::Zero"
                                              : f.selector == "=1" ? "case OrvikPluralForm::One"
                                                                   : "default";
                    o << indent << "    " << label << ": {\n";
                    write_nodes(o, f.body, m, language, indent + "        ");
                    o << indent << "        break;\n" << indent << "    }\n";
                }
                o << indent << "}\n";
                break;
            }
            case Node::Select: {
                o << indent << "switch (orvik_select_index(" << text_of(m.args[n.arg]) << ", {";
                int i = 0;
                for (const Form& f : n.forms) {
                    if (f.selector == "other") continue;
                    o << (i++ ? ", " : "") << cpp_string(f.selector);
                }
                o << "})) {\n";
                i = 0;
                for (const Form& f : n.forms) {
                    const std::string label = f.selector == "other" ? "default" : "case " + std::to_string(i++);
                    o << indent << "    " << label << ": {\n";
                    write_nodes(o, f.body, m, language, indent + "        ");
                    o << indent << "        break;\n" << indent << "    }\n";
                }
                o << indent << "}\n";
                break;
            }
        }
    }
}

bool is_fixed(const Message& m) { return m.args.empty(); }

const char* kBanner =
    "// Generated by catalogue_generator from src/l10n/messages.tsv: edit the table, not this file.\n";

std::string header_text(const std::vector<Message>& messages) {
    std::ostringstream o;
    o << "#pragma once\n" << kBanner << "\n";
    o << "#include \"orvik_ui/l10n/locale_name.hpp\"\n\n#include <QString>\n#include <QVariant>\n\n"
         "#include <string_view>\n#include <vector>\n\nnamespace orvik_ui::l10n {\n\n";
    o << "// The App's words in one language, English or Swahili: one member per message. A\n"
         "// catalogue holds nothing but its language; copies are cheap and any number may exist.\n"
         "class OrvikLocalizations {\n  public:\n"
         "    // One message of the table: its key, how many arguments it takes and, for a fixed\n"
         "    // text, its getter.\n"
         "    struct MessageInfo {\n"
         "        std::string_view key;\n"
         "        int argumentCount = 0;\n"
         "        QString (OrvikLocalizations::*text)() const = nullptr;  // null for a message with arguments\n"
         "    };\n\n"
         "    // English.\n    OrvikLocalizations();\n"
         "    // The catalogue of a language code: \"sw\" (any country) is Swahili, anything else English.\n"
         "    OrvikLocalizations(const QString& localeName);  // NOLINT: the kit writes OrvikLocalizations{\"sw\"}\n"
         "    OrvikLocalizations(const char* localeName);     // NOLINT\n\n"
         "    // \"en\" or \"sw\"; read as a field or called.\n"
         "    OrvikLocaleName localeName;\n"
         "    bool isSwahili() const;\n\n"
         "    // Every message of the table, in table order.\n"
         "    static const std::vector<MessageInfo>& messages();\n"
         "    // The fixed text of `key`; a null text when no fixed message has that key.\n"
         "    QString fixedText(std::string_view key) const;\n\n";
    for (const Message& m : messages) o << "    QString " << m.key << "(" << parameters(m, true) << ") const;\n";
    o << "};\n\n";
    o << "class OrvikLocalizationsEn : public OrvikLocalizations {\n  public:\n"
         "    OrvikLocalizationsEn() : OrvikLocalizations(\"en\") {}\n};\n\n";
    o << "class OrvikLocalizationsSw : public OrvikLocalizations {\n  public:\n"
         "    OrvikLocalizationsSw() : OrvikLocalizations(\"sw\") {}\n};\n\n";
    o << "}  // namespace orvik_ui::l10n\n";
    return o.str();
}

std::string texts_header_text(const std::vector<Message>& messages) {
    std::ostringstream o;
    o << "#pragma once\n" << kBanner << "\n#include <QString>\n#include <QVariant>\n\n";
    for (const char* ns : {"orvik_catalogue_en", "orvik_catalogue_sw"}) {
        o << "namespace orvik_ui::l10n::" << ns << " {\n";
        for (const Message& m : messages) o << "QString " << m.key << "(" << parameters(m, false) << ");\n";
        o << "}  // namespace orvik_ui::l10n::" << ns << "\n\n";
    }
    return o.str();
}

std::string language_source_text(const std::vector<Message>& messages, bool swahili) {
    const std::string language = swahili ? "sw" : "en";
    std::ostringstream o;
    o << kBanner << "\n#include \"l10n/generated/orvik_localizations_texts.hpp\"\n"
      << "#include \"l10n/message_format.hpp\"\n\n"
      << "namespace orvik_ui::l10n::orvik_catalogue_" << language << " {\n\n";
    for (const Message& m : messages) {
        const Nodes& nodes = swahili ? m.swahili : m.english;
        o << "QString " << m.key << "(" << parameters(m, true) << ") {\n";
        if (nodes.size() == 1 && nodes[0].kind == Node::Literal) {
            o << "    return QStringLiteral(" << cpp_string(nodes[0].text).substr(1) << ");\n}\n\n";
            continue;
        }
        for (const Argument& a : m.args)
            if (swahili && a.englishOnly) o << "    (void)" << a.name << ";\n";
        o << "    QString out;\n";
        write_nodes(o, nodes, m, language, "    ");
        o << "    return out;\n}\n\n";
    }
    o << "}  // namespace orvik_ui::l10n::orvik_catalogue_" << language << "\n";
    return o.str();
}

std::string dispatch_source_text(const std::vector<Message>& messages) {
    std::ostringstream o;
    o << kBanner << "\n#include \"orvik_ui/l10n/orvik_localizations.hpp\"\n\n"
      << "#include \"l10n/generated/orvik_localizations_texts.hpp\"\n\n#include <unordered_map>\n\n"
      << "namespace orvik_ui::l10n {\n\n";
    o << "const std::vector<OrvikLocalizations::MessageInfo>& OrvikLocalizations::messages() {\n"
         "    static const std::vector<MessageInfo> all{\n";
    for (const Message& m : messages) {
        o << "        {\"" << m.key << "\", " << m.args.size() << ", ";
        if (is_fixed(m))
            o << "&OrvikLocalizations::" << m.key;
        else
            o << "nullptr";
        o << "},\n";
    }
    o << "    };\n    return all;\n}\n\n";
    o << "QString OrvikLocalizations::fixedText(std::string_view key) const {\n"
         "    static const auto* const byKey = [] {\n"
         "        auto* map = new std::unordered_map<std::string_view, QString (OrvikLocalizations::*)() const>();\n"
         "        for (const MessageInfo& m : messages())\n"
         "            if (m.text) map->emplace(m.key, m.text);\n"
         "        return map;\n"
         "    }();\n"
         "    const auto it = byKey->find(key);\n"
         "    return it == byKey->end() ? QString() : (this->*(it->second))();\n}\n\n";
    for (const Message& m : messages) {
        o << "QString OrvikLocalizations::" << m.key << "(" << parameters(m, true) << ") const {\n"
          << "    return isSwahili() ? orvik_catalogue_sw::" << m.key << "(" << call_arguments(m)
          << ") : orvik_catalogue_en::" << m.key << "(" << call_arguments(m) << ");\n}\n\n";
    }
    o << "}  // namespace orvik_ui::l10n\n";
    return o.str();
}

int usage() {
    std::cerr << "usage: catalogue_generator --out <dir> <table>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string table;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a.rfind("--", 0) == 0 || !table.empty()) {
            return usage();
        } else {
            table = a;
        }
    }
    if (out.empty() || table.empty()) return usage();
    try {
        const std::vector<Message> messages = read_table(table);
        const fs::path root(out);
        const fs::path gen = root / "src" / "l10n" / "generated";
        write_if_changed(root / "include" / "orvik_ui" / "l10n" / "orvik_localizations.hpp", header_text(messages));
        write_if_changed(gen / "orvik_localizations_texts.hpp", texts_header_text(messages));
        write_if_changed(gen / "orvik_localizations.g.cpp", dispatch_source_text(messages));
        write_if_changed(gen / "orvik_localizations_en.g.cpp", language_source_text(messages, false));
        write_if_changed(gen / "orvik_localizations_sw.g.cpp", language_source_text(messages, true));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
