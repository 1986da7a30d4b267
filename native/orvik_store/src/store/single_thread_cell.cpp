#include "orvik_store/store/single_thread_cell.hpp"

namespace orvik_store::store {

void fail_on_misuse(const char* what) { throw CellMisuse(what); }

}  // namespace orvik_store::store
