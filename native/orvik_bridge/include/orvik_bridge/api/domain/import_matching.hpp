#pragma once
// Which existing record each imported row refers to, for the App's import
// writer: products by SKU, customers and suppliers by e-mail then name,
// orders by number. Every list answer has one entry per subject, in order;
// an absent entry means "create a new record". None of these fails.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvik_bridge::api::domain {

struct DomainMatchSubject {
    std::optional<std::string> sku;
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> number;
};

struct DomainMatchCandidate {
    std::string id;
    std::optional<std::string> sku;
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> number;
};

struct DomainMatchDataset {
    std::vector<DomainMatchCandidate> products;
    std::vector<DomainMatchCandidate> customers;
    std::vector<DomainMatchCandidate> suppliers;
    std::vector<DomainMatchCandidate> sales_orders;
    std::vector<DomainMatchCandidate> purchase_orders;
};

using DomainMatchIds = std::vector<std::optional<std::string>>;

DomainMatchIds domain_existing_product_match_ids(const std::vector<DomainMatchSubject>& subjects,
                                                 const std::vector<DomainMatchCandidate>& candidates);
DomainMatchIds domain_existing_customer_match_ids(const std::vector<DomainMatchSubject>& subjects,
                                                  const std::vector<DomainMatchCandidate>& candidates);
DomainMatchIds domain_existing_supplier_match_ids(const std::vector<DomainMatchSubject>& subjects,
                                                  const std::vector<DomainMatchCandidate>& candidates);
DomainMatchIds domain_existing_order_match_ids(const std::vector<DomainMatchSubject>& subjects,
                                               const std::vector<DomainMatchCandidate>& candidates);
DomainMatchIds domain_existing_import_match_ids(const std::string& kind,
                                                const std::vector<DomainMatchSubject>& subjects,
                                                const DomainMatchDataset& dataset);
// Candidates paired from ids and keys by position; extra elements are ignored.
DomainMatchIds domain_match_ids_by_single_key(const std::vector<std::optional<std::string>>& subject_keys,
                                              const std::vector<std::string>& candidate_ids,
                                              const std::vector<std::optional<std::string>>& candidate_keys);
DomainMatchIds domain_match_ids_by_email_then_name(const std::vector<std::optional<std::string>>& subject_names,
                                                   const std::vector<std::optional<std::string>>& subject_emails,
                                                   const std::vector<std::string>& candidate_ids,
                                                   const std::vector<std::optional<std::string>>& candidate_names,
                                                   const std::vector<std::optional<std::string>>& candidate_emails);
// Normalised key to id; the first candidate of a key wins, blank keys are left out.
std::map<std::string, std::string> domain_index_by_match_key(const std::vector<std::string>& ids,
                                                             const std::vector<std::optional<std::string>>& keys);
std::string domain_normalize_match_key(const std::optional<std::string>& value);
// "new:" and the name's natural key: a customer the App creates on saving.
std::string domain_new_customer_placeholder_id(const std::string& name);

}  // namespace orvik_bridge::api::domain
