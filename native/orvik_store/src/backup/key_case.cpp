#include "orvik_store/backup/key_case.hpp"

#include "orvik_core/text/key_case.hpp"

namespace orvik_store::backup {

std::string camel_case(std::string_view text) { return orvik_core::text::camel_case(text); }

std::string snake_case(std::string_view text) { return orvik_core::text::snake_case(text); }

}  // namespace orvik_store::backup
