#pragma once
// Change tokens of the quote review and quote conversion side tables, joined
// into the workspace's dataset revision.

#include <string>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::quotes {

// "conversion:" and the digest of the bundles, flags and intents.
std::string conversions_revision(store::Store& store);
// "review:" and the digest of the results, flags and intents.
std::string reviews_revision(store::Store& store);

}  // namespace orvik_store::quotes
