#pragma once
// The steps a table's writes pass before their SQL, added per table when a
// store is set up. The entity repository runs them without knowing the
// tables; the modules that own a table's rules add them.

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_store::store {

class EntityRepository;

// One step of a table's write road: takes the rows about to be written and
// answers the rows to write instead, or throws StoreError to refuse them all.
// Steps run in the order added, inside the write's savepoint, after the
// write policy and before any row's SQL.
using WriteStep =
    std::function<std::vector<nlohmann::json>(EntityRepository& writer, std::vector<nlohmann::json> rows)>;

class WriteSteps {
  public:
    void add(std::string table, WriteStep step);
    // Empty for a table without steps.
    const std::vector<WriteStep>& of(std::string_view table) const;

  private:
    std::map<std::string, std::vector<WriteStep>, std::less<>> steps_;
};

}  // namespace orvik_store::store
