#include "orvik_store/store/single_thread_cell.hpp"

#include <cstdio>
#include <cstdlib>

namespace orvik_store::store {

void abort_on_misuse(const char* what) {
    std::fprintf(stderr, "orvik_store: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace orvik_store::store
