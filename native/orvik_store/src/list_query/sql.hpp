#pragma once
// SQL text under construction together with its bound values, and the
// expansion of list-definition expressions. Text and parameters grow left to
// right, so the i-th "?" of the text is the i-th parameter.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::list_query {

struct Sql {
    std::string text;
    std::vector<sqlite::Value> parameters;

    // Fixed program text only; never a request value.
    Sql& push(std::string_view fixed);
    // Appends "?" and the value.
    Sql& bind(sqlite::Value value);
    Sql& append(const Sql& other);
    // "(?, ?, ...)" for up to 100 texts, otherwise one JSON array parameter
    // read through json_each.
    Sql& one_of(const std::vector<std::string>& texts);
};

// What an expression's placeholders expand to.
struct Context {
    std::string off;                               // SQLite date modifier for the UTC offset, "+180 minutes"
    std::string company;                           // the store's company id
    std::shared_ptr<const nlohmann::json> params;  // a JSON object, never null

    // Copies the template, binding {off}, {company} and {p:NAME}. Throws the
    // list-query StoreError for an unclosed or unknown placeholder.
    Sql expand(std::string_view expression) const;
};

// The modifier text for an offset in minutes: "+180 minutes", "-300 minutes".
std::string offset_modifier(std::int64_t minutes);

}  // namespace orvik_store::list_query
