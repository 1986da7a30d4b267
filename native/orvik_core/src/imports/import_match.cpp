#include "orvik_core/imports/import_match.hpp"

#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {
namespace {

std::optional<std::string> match_lookup(const MatchIndex& index, const std::optional<std::string>& text) {
    const std::string key = normalize_match_key(text);
    if (key.empty()) return std::nullopt;
    const auto it = index.find(key);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::string normalize_match_key(std::string_view text) { return text::lower(import_trim(text)); }

std::string normalize_match_key(const std::optional<std::string>& text) {
    return text ? normalize_match_key(std::string_view(*text)) : std::string();
}

MatchIndex index_by_match_key(const std::vector<MatchCandidate>& candidates, const CandidateKey& key) {
    MatchIndex index;
    index.reserve(candidates.size());
    for (const MatchCandidate& candidate : candidates) {
        std::string normalized = normalize_match_key(key(candidate));
        if (normalized.empty()) continue;
        index.try_emplace(std::move(normalized), candidate.id);
    }
    return index;
}

MatchIds match_ids_by_single_key(const std::vector<MatchSubject>& subjects,
                                 const std::vector<MatchCandidate>& candidates, const SubjectKey& subject_key,
                                 const CandidateKey& candidate_key) {
    const MatchIndex index = index_by_match_key(candidates, candidate_key);
    MatchIds ids;
    ids.reserve(subjects.size());
    for (const MatchSubject& subject : subjects) ids.push_back(match_lookup(index, subject_key(subject)));
    return ids;
}

MatchIds match_ids_by_email_then_name(const std::vector<MatchSubject>& subjects,
                                      const std::vector<MatchCandidate>& candidates) {
    const MatchIndex by_name = index_by_match_key(
        candidates, [](const MatchCandidate& c) -> const auto& { return c.name; });
    const MatchIndex by_email = index_by_match_key(
        candidates, [](const MatchCandidate& c) -> const auto& { return c.email; });
    MatchIds ids;
    ids.reserve(subjects.size());
    for (const MatchSubject& subject : subjects) {
        std::optional<std::string> id = match_lookup(by_email, subject.email);
        if (!id) id = match_lookup(by_name, subject.name);
        ids.push_back(std::move(id));
    }
    return ids;
}

MatchIds existing_product_match_ids(const std::vector<MatchSubject>& subjects,
                                    const std::vector<MatchCandidate>& candidates) {
    return match_ids_by_single_key(
        subjects, candidates, [](const MatchSubject& s) -> const auto& { return s.sku; },
        [](const MatchCandidate& c) -> const auto& { return c.sku; });
}

MatchIds existing_order_match_ids(const std::vector<MatchSubject>& subjects,
                                  const std::vector<MatchCandidate>& candidates) {
    return match_ids_by_single_key(
        subjects, candidates, [](const MatchSubject& s) -> const auto& { return s.number; },
        [](const MatchCandidate& c) -> const auto& { return c.number; });
}

MatchIds existing_customer_match_ids(const std::vector<MatchSubject>& subjects,
                                     const std::vector<MatchCandidate>& candidates) {
    return match_ids_by_email_then_name(subjects, candidates);
}

MatchIds existing_supplier_match_ids(const std::vector<MatchSubject>& subjects,
                                     const std::vector<MatchCandidate>& candidates) {
    return match_ids_by_email_then_name(subjects, candidates);
}

MatchIds existing_import_match_ids(std::string_view kind, const std::vector<MatchSubject>& subjects,
                                   const MatchDataset& dataset) {
    if (kind == "products") return existing_product_match_ids(subjects, dataset.products);
    if (kind == "customers") return existing_customer_match_ids(subjects, dataset.customers);
    if (kind == "suppliers") return existing_supplier_match_ids(subjects, dataset.suppliers);
    if (kind == "sales_orders") return existing_order_match_ids(subjects, dataset.sales_orders);
    if (kind == "purchase_orders") return existing_order_match_ids(subjects, dataset.purchase_orders);
    return MatchIds(subjects.size());
}

}  // namespace orvik_core::imports
