#include "orvik_native/workspace/write_errors.hpp"

namespace orvik_native::workspace {

namespace {
std::string write_errors_hub_sentence() {
    if (HubManagedWrite::describe) return HubManagedWrite::describe();
    return HubManagedWrite::kDefaultSentence;
}
}  // namespace

std::function<std::string()> HubManagedWrite::describe = [] { return std::string(kDefaultSentence); };

HubManagedWrite::HubManagedWrite() : WriteRefused(write_errors_hub_sentence()) {}

}  // namespace orvik_native::workspace
