#include "list_query/search_plan.hpp"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::list_query {

namespace {

// The contains test's own limit for an ASCII needle.
constexpr std::size_t kLongestIndexedNeedle = 1000;
// Enough probes to find a rare trigram in any needle a person types.
constexpr std::size_t kMostProbes = 16;

bool search_plan_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Digits, spaces and signs are rarer in shop texts than letters: trigrams
// holding more of them are probed first, so the probe limit shrinks early.
int search_plan_rarity(std::string_view trigram) {
    int score = 0;
    for (const char c : trigram)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) ++score;
    return score;
}

std::vector<std::string> needle_trigrams(std::string_view needle) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 3 <= needle.size(); ++i) {
        std::string trigram(needle.substr(i, 3));
        if (std::find(out.begin(), out.end(), trigram) == out.end()) out.push_back(std::move(trigram));
    }
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return search_plan_rarity(a) > search_plan_rarity(b);
    });
    if (out.size() > kMostProbes) out.resize(kMostProbes);
    return out;
}

std::optional<IndexedSearch> probe_trigrams(store::Store& store, const SearchIndexDef& index, std::string_view needle) {
    const std::string table = sqlite::quote_identifier(index.table);
    const std::string probe_sql =
        "SELECT COUNT(*) FROM (SELECT 1 FROM " + table + " WHERE " + table + " MATCH ?1 LIMIT ?2)";
    sqlite::Statement* probe = nullptr;
    try {
        probe = &store.connection().cached(probe_sql);
        std::optional<IndexedSearch> best;
        for (const std::string& trigram : needle_trigrams(needle)) {
            const std::int64_t limit = best ? best->candidates : kTrigramProbeLimit;
            probe->bind(1, trigram_match(trigram)).bind(2, limit);
            const std::int64_t found = probe->step() ? probe->column_int(0) : 0;
            probe->reset();
            if (!best || found < best->candidates) best = IndexedSearch{trigram_match(trigram), found};
            if (best->candidates == 0) break;
        }
        return best;
    } catch (const store::StoreError&) {
        // Without a readable index the search scans, as it always could.
        if (probe != nullptr) probe->reset();
        return std::nullopt;
    }
}

}  // namespace

bool IndexedSearch::drives() const { return candidates < kTrigramProbeLimit; }

std::string trigram_match(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::optional<IndexedSearch> plan_indexed_search(store::Store& store, const Request& request) {
    const SearchIndexDef* index = search_index(*request.definition);
    const std::string_view needle = request.search;
    if (index == nullptr || needle.size() < 3 || needle.size() > kLongestIndexedNeedle) return std::nullopt;
    if (!search_plan_ascii(needle) || needle.find('\0') != std::string_view::npos) return std::nullopt;

    // Paging through one search, or asking again for counts the cache holds,
    // reuses the last plan of the list while nothing was written: one entry
    // per list, replaced by the next needle.
    const std::string key = std::string(request.definition->name) + "|search-plan";
    const std::uint64_t generation = list_generation(store, *request.definition);
    auto& cache = store.list_cache();
    if (const auto found = cache.find(key); found != cache.end() && found->second.first == generation) {
        const nlohmann::json& entry = *found->second.second;
        if (entry.at("needle") == needle) {
            if (entry.at("match").is_null()) return std::nullopt;
            return IndexedSearch{entry.at("match").get<std::string>(), entry.at("candidates").get<std::int64_t>()};
        }
    }
    const auto plan = probe_trigrams(store, *index, needle);
    nlohmann::json entry = {{"needle", std::string(needle)},
                            {"match", plan ? nlohmann::json(plan->match) : nlohmann::json()},
                            {"candidates", plan ? plan->candidates : 0}};
    cache[key] = {generation, std::make_shared<const nlohmann::json>(std::move(entry))};
    return plan;
}

}  // namespace orvik_store::list_query
