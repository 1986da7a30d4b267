#pragma once
// Operations the App is wired for but whose core side this build lacks. Each
// wrapper is written out in full; in place of the core call it raises
// OperationUnavailable with its module's sentence, before anything is sent or
// stored, so a caller can tell "not in this version" from a real failure.

#include <stdexcept>
#include <string>

namespace orvik_native::bridge {

class OperationUnavailable : public std::runtime_error {
  public:
    // what(): the sentence, e.g. "Cloud sync is not available in this version."
    explicit OperationUnavailable(const std::string& sentence) : std::runtime_error(sentence) {}
};

// Stands where the core call belongs; the type is that call's answer.
template <class R>
[[noreturn]] R missingCoreOperation(const char* sentence) {
    throw OperationUnavailable(sentence);
}

}  // namespace orvik_native::bridge
