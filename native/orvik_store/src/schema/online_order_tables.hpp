#pragma once
// The tables of the online-order relay. They are not catalogue tables: the relay
// reads and writes them with SQL of its own.

#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::schema {

void create_online_order_tables(sqlite::Connection& connection);

}  // namespace orvik_store::schema
