#include "orvik_bridge/api/domain/import_matching.hpp"

#include <algorithm>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/imports/import_match.hpp"
#include "orvik_core/imports/import_sales_orders.hpp"

namespace orvik_bridge::api::domain {
namespace {

namespace imports = orvik_core::imports;

std::vector<imports::MatchSubject> matching_subjects(const std::vector<DomainMatchSubject>& subjects) {
    std::vector<imports::MatchSubject> out;
    out.reserve(subjects.size());
    for (const DomainMatchSubject& s : subjects) out.push_back({s.sku, s.name, s.email, s.number});
    return out;
}

std::vector<imports::MatchCandidate> matching_candidates(const std::vector<DomainMatchCandidate>& candidates) {
    std::vector<imports::MatchCandidate> out;
    out.reserve(candidates.size());
    for (const DomainMatchCandidate& c : candidates) out.push_back({c.id, c.sku, c.name, c.email, c.number});
    return out;
}

// Candidates of one key (held as their sku) paired from two lists by position.
std::vector<imports::MatchCandidate> matching_paired(const std::vector<std::string>& ids,
                                                     const std::vector<std::optional<std::string>>& keys) {
    std::vector<imports::MatchCandidate> out;
    const std::size_t count = std::min(ids.size(), keys.size());
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back({ids[i], keys[i], {}, {}, {}});
    return out;
}

const std::optional<std::string>& matching_sku_of_subject(const imports::MatchSubject& s) { return s.sku; }
const std::optional<std::string>& matching_sku_of_candidate(const imports::MatchCandidate& c) { return c.sku; }

}  // namespace

DomainMatchIds domain_existing_product_match_ids(const std::vector<DomainMatchSubject>& subjects,
                                                 const std::vector<DomainMatchCandidate>& candidates) {
    return infallible([&] {
        return imports::existing_product_match_ids(matching_subjects(subjects), matching_candidates(candidates));
    });
}

DomainMatchIds domain_existing_customer_match_ids(const std::vector<DomainMatchSubject>& subjects,
                                                  const std::vector<DomainMatchCandidate>& candidates) {
    return infallible([&] {
        return imports::existing_customer_match_ids(matching_subjects(subjects), matching_candidates(candidates));
    });
}

DomainMatchIds domain_existing_supplier_match_ids(const std::vector<DomainMatchSubject>& subjects,
                                                  const std::vector<DomainMatchCandidate>& candidates) {
    return infallible([&] {
        return imports::existing_supplier_match_ids(matching_subjects(subjects), matching_candidates(candidates));
    });
}

DomainMatchIds domain_existing_order_match_ids(const std::vector<DomainMatchSubject>& subjects,
                                               const std::vector<DomainMatchCandidate>& candidates) {
    return infallible([&] {
        return imports::existing_order_match_ids(matching_subjects(subjects), matching_candidates(candidates));
    });
}

DomainMatchIds domain_existing_import_match_ids(const std::string& kind,
                                                const std::vector<DomainMatchSubject>& subjects,
                                                const DomainMatchDataset& dataset) {
    return infallible([&] {
        const imports::MatchDataset existing{
            matching_candidates(dataset.products), matching_candidates(dataset.customers),
            matching_candidates(dataset.suppliers), matching_candidates(dataset.sales_orders),
            matching_candidates(dataset.purchase_orders)};
        return imports::existing_import_match_ids(kind, matching_subjects(subjects), existing);
    });
}

DomainMatchIds domain_match_ids_by_single_key(const std::vector<std::optional<std::string>>& subject_keys,
                                              const std::vector<std::string>& candidate_ids,
                                              const std::vector<std::optional<std::string>>& candidate_keys) {
    return infallible([&] {
        std::vector<imports::MatchSubject> subjects;
        subjects.reserve(subject_keys.size());
        for (const auto& key : subject_keys) subjects.push_back({key, {}, {}, {}});
        return imports::match_ids_by_single_key(subjects, matching_paired(candidate_ids, candidate_keys),
                                                matching_sku_of_subject, matching_sku_of_candidate);
    });
}

DomainMatchIds domain_match_ids_by_email_then_name(const std::vector<std::optional<std::string>>& subject_names,
                                                   const std::vector<std::optional<std::string>>& subject_emails,
                                                   const std::vector<std::string>& candidate_ids,
                                                   const std::vector<std::optional<std::string>>& candidate_names,
                                                   const std::vector<std::optional<std::string>>& candidate_emails) {
    return infallible([&] {
        // One subject per entry of the longer list; the shorter one reads absent beyond its end.
        std::vector<imports::MatchSubject> subjects(std::max(subject_names.size(), subject_emails.size()));
        for (std::size_t i = 0; i < subject_names.size(); ++i) subjects[i].name = subject_names[i];
        for (std::size_t i = 0; i < subject_emails.size(); ++i) subjects[i].email = subject_emails[i];
        std::vector<imports::MatchCandidate> candidates;
        const std::size_t count = std::min({candidate_ids.size(), candidate_names.size(), candidate_emails.size()});
        for (std::size_t i = 0; i < count; ++i)
            candidates.push_back({candidate_ids[i], {}, candidate_names[i], candidate_emails[i], {}});
        return imports::match_ids_by_email_then_name(subjects, candidates);
    });
}

std::map<std::string, std::string> domain_index_by_match_key(const std::vector<std::string>& ids,
                                                             const std::vector<std::optional<std::string>>& keys) {
    return infallible([&] {
        const imports::MatchIndex index =
            imports::index_by_match_key(matching_paired(ids, keys), matching_sku_of_candidate);
        return std::map<std::string, std::string>(index.begin(), index.end());
    });
}

std::string domain_normalize_match_key(const std::optional<std::string>& value) {
    return infallible([&] { return imports::normalize_match_key(value); });
}

std::string domain_new_customer_placeholder_id(const std::string& name) {
    return infallible([&] { return imports::new_customer_placeholder_id(name); });
}

}  // namespace orvik_bridge::api::domain
