#include <nlohmann/json.hpp>

#include "orvik_core/text/key_case.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/store/error.hpp"

namespace orvik_store::causal_fields {

namespace {

using nlohmann::json;

constexpr const char* kManifest = R"({
  "customers": {
    "contact": {"columns": ["contactName", "phone", "email", "billingAddress"], "type": "contact"},
    "name": {"columns": ["name"], "type": "nonemptyString"},
    "status": {"columns": ["status"], "type": "status"}
  },
  "products": {
    "brand": {"columns": ["brand"], "type": "string"},
    "description": {"columns": ["description"], "type": "string"},
    "isActive": {"columns": ["isActive"], "type": "boolean"},
    "manufacturerPartNumber": {"columns": ["manufacturerPartNumber"], "type": "string"},
    "name": {"columns": ["name"], "type": "nonemptyString"},
    "reorderPoint": {"columns": ["reorderPoint"], "type": "nonnegativeNumber"},
    "unitPrice": {"columns": ["unitPrice"], "type": "nonnegativeNumber"}
  },
  "suppliers": {
    "contact": {"columns": ["contact", "phone", "email", "address"], "type": "contact"},
    "name": {"columns": ["name"], "type": "nonemptyString"},
    "status": {"columns": ["status"], "type": "status"}
  }
})";

[[noreturn]] void refuse(const char* message) { throw store::StoreError::replication(message); }

const json& field_spec(std::string_view table, std::string_view field) {
    const json& all = manifest();
    auto t = all.find(table);
    if (t == all.end()) refuse("Unsupported causal field");
    auto f = t->find(field);
    if (f == t->end()) refuse("Unsupported causal field");
    return *f;
}

json canonical_of(const json& desc, const json& value) {
    const std::string& type = desc.at("type").get_ref<const std::string&>();
    if (type == "string") {
        if (!value.is_string()) refuse("Invalid string");
        return value;
    }
    if (type == "nonemptyString") {
        if (!value.is_string() || orvik_core::text::is_blank(value.get_ref<const std::string&>())) {
            refuse("Name cannot be empty");
        }
        return value;
    }
    if (type == "nullableString") {
        if (!value.is_null() && !value.is_string()) refuse("Invalid nullable string");
        return value;
    }
    if (type == "boolean") {
        if (!value.is_boolean()) refuse("Invalid boolean");
        return value;
    }
    if (type == "status") {
        if (value != json("active") && value != json("inactive")) refuse("Invalid causal value");
        return value;
    }
    if (type == "nonnegativeNumber") {
        if (!value.is_number()) refuse("Invalid nonnegative number");
        const double number = value.get<double>();
        if (!(number >= 0.0)) refuse("Invalid nonnegative number");  // -0.0 passes
        return json(number);
    }
    if (type == "contact") {
        if (!value.is_object()) refuse("Contact must be a complete object");
        const json& names = desc.at("columns");
        if (value.size() != names.size()) refuse("Contact must contain exactly every string member");
        for (const json& name : names) {
            auto member = value.find(name.get_ref<const std::string&>());
            if (member == value.end() || !member->is_string()) {
                refuse("Contact must contain exactly every string member");
            }
        }
        return value;
    }
    refuse("Invalid causal value");
}

}  // namespace

const json& manifest() {
    static const json parsed = json::parse(kManifest);
    return parsed;
}

bool governed(std::string_view table) { return manifest().contains(table); }

std::vector<std::string> fields(std::string_view table) {
    auto t = manifest().find(table);
    if (t == manifest().end()) refuse("Unsupported causal table");
    std::vector<std::string> names;
    for (auto it = t->begin(); it != t->end(); ++it) names.push_back(it.key());
    return names;
}

std::vector<std::string> columns(std::string_view table, std::string_view field) {
    std::vector<std::string> result;
    for (const json& name : field_spec(table, field).at("columns")) {
        result.push_back(snake(name.get_ref<const std::string&>()));
    }
    return result;
}

std::string snake(std::string_view name) { return orvik_core::text::snake_case(name); }

json canonical_value(std::string_view table, std::string_view field, const json& value) {
    return canonical_of(field_spec(table, field), value);
}

json row_value(std::string_view table, std::string_view field, const json& row) {
    const json& desc = field_spec(table, field);
    const std::string& type = desc.at("type").get_ref<const std::string&>();
    const json& names = desc.at("columns");
    auto cell = [&](const std::string& camel) -> json {
        if (!row.is_object()) return nullptr;
        auto it = row.find(snake(camel));
        return it == row.end() ? json(nullptr) : *it;
    };
    if (type == "contact") {
        json contact = json::object();
        for (const json& name : names) {
            const std::string& camel = name.get_ref<const std::string&>();
            json value = cell(camel);
            contact[camel] = value.is_null() ? json("") : value;
        }
        return canonical_of(desc, contact);
    }
    json value = cell(names.at(0).get_ref<const std::string&>());
    if (type == "string" && value.is_null()) value = "";
    if (type == "boolean" && value.is_number()) {
        value = value.is_number_integer() && value.get<long long>() == 1;
    }
    return canonical_of(desc, value);
}

std::map<std::string, json> expand(std::string_view table, std::string_view field, const json& value) {
    const json& desc = field_spec(table, field);
    const json canonical = canonical_of(desc, value);
    const bool contact = desc.at("type") == "contact";
    std::map<std::string, json> result;
    for (const json& name : desc.at("columns")) {
        const std::string& camel = name.get_ref<const std::string&>();
        if (contact) {
            auto it = canonical.find(camel);
            result[snake(camel)] = it == canonical.end() ? json(nullptr) : *it;
        } else {
            result[snake(camel)] = canonical;
        }
    }
    return result;
}

std::vector<std::string> version_fields(std::string_view table, long long version) {
    if (version == 2) return fields(table);
    if (table == "products") return {"name", "unitPrice"};
    return {};
}

std::string canonical_text(const json& value) {
    return orvik_common::json::write_json(value, orvik_common::json::NumberStyle::Core);
}

}  // namespace orvik_store::causal_fields
