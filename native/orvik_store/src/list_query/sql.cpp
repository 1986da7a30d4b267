#include "list_query/sql.hpp"

#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"

namespace orvik_store::list_query {

namespace {

// Up to this many choices travel as one parameter each.
constexpr std::size_t kInlineChoices = 100;

}  // namespace

Sql& Sql::push(std::string_view fixed) {
    text.append(fixed);
    return *this;
}

Sql& Sql::bind(sqlite::Value value) {
    text.push_back('?');
    parameters.push_back(std::move(value));
    return *this;
}

Sql& Sql::append(const Sql& other) {
    text.append(other.text);
    parameters.insert(parameters.end(), other.parameters.begin(), other.parameters.end());
    return *this;
}

Sql& Sql::one_of(const std::vector<std::string>& texts) {
    if (texts.size() <= kInlineChoices) {
        text.push_back('(');
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) text.append(", ");
            bind(texts[i]);
        }
        text.push_back(')');
        return *this;
    }
    text.append("(SELECT value FROM json_each(");
    bind(nlohmann::json(texts).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    text.append("))");
    return *this;
}

Sql Context::expand(std::string_view expression) const {
    Sql out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = expression.find('{', at);
        if (open == std::string_view::npos) {
            out.text.append(expression.substr(at));
            return out;
        }
        out.text.append(expression.substr(at, open - at));
        const std::size_t close = expression.find('}', open + 1);
        if (close == std::string_view::npos)
            throw store::StoreError::list_query("unclosed placeholder in " + std::string(expression));
        const std::string_view name = expression.substr(open + 1, close - open - 1);
        if (name == "off") {
            out.bind(off);
        } else if (name == "company") {
            out.bind(company);
        } else if (name.size() >= 2 && name.starts_with("p:")) {
            const std::string key(name.substr(2));
            const nlohmann::json* value = nullptr;
            if (params && params->is_object()) {
                const auto found = params->find(key);
                if (found != params->end()) value = &*found;
            }
            if (value != nullptr && value->is_number()) {
                out.bind(value->get<double>());
            } else if (value != nullptr && value->is_string()) {
                out.bind(value->get<std::string>());
            } else {
                out.bind(std::string());
            }
        } else {
            throw store::StoreError::list_query("unknown placeholder {" + std::string(name) + "}");
        }
        at = close + 1;
    }
}

std::string offset_modifier(std::int64_t minutes) {
    return (minutes < 0 ? "" : "+") + std::to_string(minutes) + " minutes";
}

}  // namespace orvik_store::list_query
