#include "orvik_store/cloud_commands/refusal.hpp"

namespace orvik_store::cloud_commands {

store::StoreError fail(std::string sentence) { return store::StoreError::write_refused(std::move(sentence)); }

}  // namespace orvik_store::cloud_commands
