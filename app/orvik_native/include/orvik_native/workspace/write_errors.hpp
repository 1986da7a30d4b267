#pragma once
// The App's refused writes and its state errors. A refusal carries the
// sentence a screen shows unchanged; every other core failure reaches screens
// as the core's own exception.

#include <functional>
#include <stdexcept>
#include <string>

namespace orvik_native::workspace {

// A refused write; what() is the reason alone.
class WriteRefused : public std::runtime_error {
  public:
    explicit WriteRefused(const std::string& reason) : std::runtime_error(reason) {}
    std::string reason() const { return what(); }
};

// A write that only the main device (the LAN hub) may make. It names no table:
// the sentence comes from describe, which the App shell replaces to follow the
// active language.
class HubManagedWrite : public WriteRefused {
  public:
    HubManagedWrite();
    static inline const char* const kDefaultSentence = "This is managed on the main device. Make the change there.";
    // Process-wide; an empty function falls back to the default sentence.
    static std::function<std::string()> describe;
};

// A call made in a state that does not allow it ("this workspace has been
// closed", a document that may not be saved yet).
class StateError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace orvik_native::workspace
