#pragma once
// Typed repositories over the entity repository: documents kept as a header
// row plus line rows, and products.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/stock/stock_rules.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/outbox/mutation_sink.hpp"

namespace orvik_store::store {

using BoxedSink = outbox::BoxedSink;
// Makes one sink per repository (header first, then lines).
using SinkMaker = std::function<std::unique_ptr<outbox::MutationSink>()>;

class DocumentRepository {
  public:
    // Checks the line table, then the parent column, then the header table.
    DocumentRepository(store::Store& store, std::string_view header_table, std::string_view line_table,
                       std::string_view parent_column);

    DocumentRepository with_write_policy(std::optional<std::string> refusal) &&;
    DocumentRepository with_mutations(const SinkMaker& make_sink) &&;

    store::EntityRepository& header() { return header_; }
    store::EntityRepository& lines() { return lines_; }
    const std::string& parent_column() const { return parent_column_; }

    // Live lines of the document in "line_number" order.
    std::vector<nlohmann::json> lines_for(std::string_view document_id) const;
    // Saves the header and replaces the document's lines, all or nothing.
    void save_with_lines(const nlohmann::json& header_row, std::string_view document_id,
                         const std::vector<nlohmann::json>& lines);
    std::string next_number(std::string_view prefix) const;

  private:
    std::string parent_column_;
    store::EntityRepository header_;
    store::EntityRepository lines_;
};

class ProductsRepository {
  public:
    explicit ProductsRepository(store::Store& store);
    store::EntityRepository& repository() { return products_; }

    std::vector<nlohmann::json> sellable() const;
    std::vector<std::string> search_ids(std::string_view query) const;

  private:
    store::EntityRepository products_;
};

orvik_core::stock::VariantProduct to_variant_product(const nlohmann::json& row);

}  // namespace orvik_store::store
