#include "orvik_store/store/write_steps.hpp"

#include <nlohmann/json.hpp>
#include <utility>

namespace orvik_store::store {

void WriteSteps::add(std::string table, WriteStep step) { steps_[std::move(table)].push_back(std::move(step)); }

const std::vector<WriteStep>& WriteSteps::of(std::string_view table) const {
    static const std::vector<WriteStep> none;
    const auto found = steps_.find(table);
    return found == steps_.end() ? none : found->second;
}

}  // namespace orvik_store::store
