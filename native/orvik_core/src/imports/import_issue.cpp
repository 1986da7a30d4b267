#include "orvik_core/imports/import_issue.hpp"

#include <nlohmann/json.hpp>

namespace orvik_core::imports {

nlohmann::json ImportIssue::to_json() const {
    return nlohmann::json{{"row", row}, {"field", field}, {"severity", severity}, {"message", message}};
}

}  // namespace orvik_core::imports
