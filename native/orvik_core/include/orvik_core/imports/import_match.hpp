#pragma once
// Which existing record an imported row refers to, so that importing the same
// file twice updates records instead of doubling them: products by SKU,
// customers and suppliers by e-mail and then name, orders by number.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvik_core::imports {

// The identifying texts of one imported row.
struct MatchSubject {
    std::optional<std::string> sku;
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> number;  // order number
};

// One existing record.
struct MatchCandidate {
    std::string id;
    std::optional<std::string> sku;
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> number;
};

// The existing records of a workspace by kind.
struct MatchDataset {
    std::vector<MatchCandidate> products;
    std::vector<MatchCandidate> customers;
    std::vector<MatchCandidate> suppliers;
    std::vector<MatchCandidate> sales_orders;
    std::vector<MatchCandidate> purchase_orders;
};

using MatchIndex = std::unordered_map<std::string, std::string>;  // match key to candidate id
using MatchIds = std::vector<std::optional<std::string>>;         // one entry per subject
using SubjectKey = std::function<const std::optional<std::string>&(const MatchSubject&)>;
using CandidateKey = std::function<const std::optional<std::string>&(const MatchCandidate&)>;

// Trimmed, then full Unicode lower case; a missing text is "". Inner spaces stay.
std::string normalize_match_key(const std::optional<std::string>& text);
std::string normalize_match_key(std::string_view text);
// Blank keys are left out; on a repeated key the first candidate wins.
MatchIndex index_by_match_key(const std::vector<MatchCandidate>& candidates, const CandidateKey& key);
MatchIds match_ids_by_single_key(const std::vector<MatchSubject>& subjects,
                                 const std::vector<MatchCandidate>& candidates, const SubjectKey& subject_key,
                                 const CandidateKey& candidate_key);
// A known e-mail wins; an unknown or blank one falls back to the name.
MatchIds match_ids_by_email_then_name(const std::vector<MatchSubject>& subjects,
                                      const std::vector<MatchCandidate>& candidates);

MatchIds existing_product_match_ids(const std::vector<MatchSubject>& subjects,
                                    const std::vector<MatchCandidate>& candidates);
MatchIds existing_order_match_ids(const std::vector<MatchSubject>& subjects,
                                  const std::vector<MatchCandidate>& candidates);
MatchIds existing_customer_match_ids(const std::vector<MatchSubject>& subjects,
                                     const std::vector<MatchCandidate>& candidates);
MatchIds existing_supplier_match_ids(const std::vector<MatchSubject>& subjects,
                                     const std::vector<MatchCandidate>& candidates);
// By the import kind's rule; any other kind ("opening_stock" too) matches nothing.
MatchIds existing_import_match_ids(std::string_view kind, const std::vector<MatchSubject>& subjects,
                                   const MatchDataset& dataset);

}  // namespace orvik_core::imports
