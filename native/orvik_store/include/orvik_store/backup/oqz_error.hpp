#pragma once
// The backup archive's error. The archive reader and writer raise it; the
// store's callers receive it as a StoreError of the Backup kind.

#include <stdexcept>
#include <string>

#include "orvik_store/store/error.hpp"

namespace orvik_store::backup {

class OqzError : public std::runtime_error {
  public:
    // Read: opening, reading, decoding or validating an archive.
    // Write: building one. Both display as the message alone.
    enum class Kind { Read, Write };

    static OqzError read(std::string message) { return OqzError(Kind::Read, std::move(message)); }
    static OqzError write(std::string message) { return OqzError(Kind::Write, std::move(message)); }

    Kind kind() const { return kind_; }

  private:
    OqzError(Kind kind, std::string message) : std::runtime_error(std::move(message)), kind_(kind) {}

    Kind kind_;
};

// The Backup store error whose message is the archive error's text, unchanged.
inline store::StoreError to_store_error(const OqzError& error) { return store::StoreError::backup(error.what()); }

}  // namespace orvik_store::backup
