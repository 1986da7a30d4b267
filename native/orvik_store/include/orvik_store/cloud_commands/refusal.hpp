#pragma once
// How an operation run for a cloud command says no: a WriteRefused store
// error whose whole text is the sentence shown to the user. The dispatcher
// records such a command as refused; any other error is a fault.

#include <string>

#include "orvik_store/store/error.hpp"

namespace orvik_store::cloud_commands {

// throw fail("Review the payment again.");
store::StoreError fail(std::string sentence);

}  // namespace orvik_store::cloud_commands
