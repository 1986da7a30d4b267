#include "quotes/review_sql.hpp"

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/quotes/originals.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::quotes {

using orvik_common::json::Fields;

nlohmann::json parse_body(const std::string& text) {
    try {
        return orvik_common::json::parse(text);
    } catch (const orvik_common::json::ParseError& error) {
        throw store::StoreError::replication(error.reader_text());
    }
}

nlohmann::json parse_or_null(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

bool exists(store::Store& store, const std::string& sql, std::optional<std::string_view> key) {
    auto& statement = store.connection().cached(sql);
    statement.bind(1, store.company_id());
    if (key) statement.bind(2, *key);
    const bool found = statement.step() && !statement.is_null(0) && statement.column_int(0) != 0;
    statement.reset();
    return found;
}

std::optional<nlohmann::json> body(store::Store& store, const std::string& sql, std::string_view key) {
    auto& statement = store.connection().cached(sql);
    statement.bind(1, store.company_id()).bind(2, key);
    std::optional<std::string> text;
    if (statement.step()) text = statement.column_text(0);
    statement.reset();
    if (!text) return std::nullopt;
    return parse_body(*text);
}

std::vector<nlohmann::json> bodies(store::Store& store, const std::string& sql) {
    auto& statement = store.connection().cached(sql);
    statement.bind(1, store.company_id());
    std::vector<std::string> texts;
    while (statement.step()) texts.push_back(statement.column_text(0));
    statement.reset();
    std::vector<nlohmann::json> parsed;
    parsed.reserve(texts.size());
    for (const auto& text : texts) parsed.push_back(parse_body(text));
    return parsed;
}

void execute(store::Store& store, const std::string& sql, std::string_view key,
             const std::vector<std::optional<std::string>>& more) {
    auto& statement = store.connection().cached(sql);
    statement.bind(1, store.company_id()).bind(2, key);
    int index = 3;
    for (const auto& value : more) {
        if (value)
            statement.bind(index, *value);
        else
            statement.bind_null(index);
        ++index;
    }
    statement.execute();
    statement.reset();
}

bool is_integer_one(const nlohmann::json& value, std::string_view key) {
    const nlohmann::json* found = Fields(value).find(key);
    return found != nullptr && found->is_number_integer() && found->get<std::int64_t>() == 1;
}

bool answers(const nlohmann::json& result, std::string_view item_id, std::string_view company_id,
             std::string_view source_id, const nlohmann::json& command) {
    const std::string* mutation = Fields(result).find_text("mutationId");
    const std::string* company = Fields(result).find_text("companyId");
    const std::string* source = Fields(result).find_text("sourceId");
    const nlohmann::json* answered = Fields(result).find("command");
    return mutation != nullptr && *mutation == item_id && answered != nullptr && *answered == command &&
           company != nullptr && *company == company_id && source != nullptr && *source == source_id;
}

nlohmann::json line_ids(const nlohmann::json& lines) {
    nlohmann::json ids = nlohmann::json::array();
    for (const nlohmann::json& line : lines) {
        const std::string* line_id = Fields(line).find_text("id");
        ids.push_back(
            {{"sourceId", line_id ? nlohmann::json(*line_id) : nlohmann::json()}, {"targetId", quotes::new_uuid()}});
    }
    return ids;
}

nlohmann::json intent_list(store::Store& store, const std::string& sql, std::string_view source_id) {
    auto& rows = store.connection().cached(sql);
    rows.bind(1, store.company_id()).bind(2, source_id);
    const int context = rows.column_index("context");
    auto optional_text = [&rows](int column) {
        return rows.is_null(column) ? std::optional<std::string>() : rows.column_text(column);
    };
    nlohmann::json listed = nlohmann::json::array();
    while (rows.step()) {
        const std::optional<std::string> error = optional_text(rows.column_index("error"));
        nlohmann::json intent = {{"active", rows.column_int(rows.column_index("active")) != 0},
                                 {"commandId", rows.column_text(rows.column_index("id"))},
                                 {"error", error ? nlohmann::json(*error) : nlohmann::json()},
                                 {"original", parse_or_null(optional_text(rows.column_index("body")))}};
        if (context >= 0) intent["context"] = parse_or_null(optional_text(context));
        listed.push_back(std::move(intent));
    }
    rows.reset();
    return listed;
}

void refuse(const std::string& sentence) { throw store::StoreError::write_refused(sentence); }

}  // namespace orvik_store::quotes
