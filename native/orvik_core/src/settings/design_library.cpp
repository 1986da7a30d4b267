// The design library kept in the documents section of the settings.

#include <set>

#include <nlohmann/json.hpp>

#include "settings/printing_settings.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

using nlohmann::json;

std::optional<json> normalize_design_entry(const json& raw, bool with_name) {
    if (!raw.is_object()) return std::nullopt;
    const auto field = [&](const char* key) -> const json* {
        auto it = raw.find(key);
        return it == raw.end() ? nullptr : &*it;
    };
    auto design_id = id(field("id"), 100);
    if (!design_id || design_id->rfind("design:", 0) != 0) return std::nullopt;
    std::optional<std::string> name;
    if (with_name) {
        name = text(field("name"), 80);
        if (!name) return std::nullopt;
    }
    const json* source = field("source");
    if (source == nullptr || !source->is_string()) return std::nullopt;
    const auto& source_text = source->get_ref<const std::string&>();
    if (source_text.size() > 256000) return std::nullopt;
    const json parsed = json::parse(source_text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    json out = {{"id", *design_id}, {"source", source_text}};
    if (name) out["name"] = *name;
    return out;
}

void normalize_designs_into(const json* input_documents, json& documents) {
    if (input_documents == nullptr || !input_documents->is_object()) return;
    const json& in = *input_documents;

    std::set<std::string, std::less<>> design_ids;
    if (auto it = in.find("designs"); it != in.end() && it->is_array()) {
        json designs = json::array();
        for (const json& e : *it) {
            if (designs.size() >= 60) break;
            auto entry = normalize_design_entry(e, true);
            if (!entry) continue;
            const std::string entry_id = (*entry)["id"];
            if (!design_ids.insert(entry_id).second) continue;
            designs.push_back(std::move(*entry));
        }
        documents["designs"] = std::move(designs);
    }

    if (auto it = in.find("assigned"); it != in.end() && it->is_object()) {
        json assigned = json::object();
        std::size_t examined = 0;
        for (auto a = it->begin(); a != it->end() && examined < 32; ++a, ++examined) {
            const std::string& kind = a.key();
            if (kind.empty() || kind.size() > 32) continue;
            bool letters = true;
            for (char c : kind) letters = letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
            if (!letters) continue;
            auto design_id = id(&a.value(), 100);
            if (design_id && design_ids.count(*design_id) != 0) assigned[kind] = *design_id;
        }
        documents["assigned"] = std::move(assigned);
    }

    if (auto it = in.find("designArchive"); it != in.end() && it->is_array()) {
        json archive = json::array();
        const std::size_t skip = it->size() > 120 ? it->size() - 120 : 0;
        for (std::size_t i = skip; i < it->size(); ++i)
            if (auto entry = normalize_design_entry((*it)[i], false)) archive.push_back(std::move(*entry));
        documents["designArchive"] = std::move(archive);
    }
}

}  // namespace orvik_core::settings

namespace orvik_core::settings {

void finish_design_library(Build& b) {
    json& documents = b.output["documents"];
    if (!documents.is_object()) return;
    normalize_designs_into(section_of(b.input, "documents"), documents);
}

}  // namespace orvik_core::settings
