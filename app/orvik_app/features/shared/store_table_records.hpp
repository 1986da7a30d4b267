#pragma once
// What a store-backed list hands back beside the table's own records (pages, summaries, counts:
// orvik_ui/table/table_source.hpp): the facts of rows, and the errors of its answers.

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orvik_app::shared {

// The store's own values beside a row (the sales order list reads "refunded").
using ListFacts = std::shared_ptr<const nlohmann::json>;
using ListFactsMap = std::map<QString, ListFacts>;

class ListClosedError : public std::runtime_error {
  public:
    ListClosedError() : std::runtime_error("The list closed before every row was read.") {}
};

// A required answer field that is missing or of another type.
class ListAnswerTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvik_app::shared
