#pragma once
// The one entry from JSON text to a value. Whatever the library refuses (bad
// syntax, a number past a double's range such as 1e999, ...) arrives as one
// ParseError, so every caller can wrap it in its own sentence:
//
//   try { return orvik_common::json::parse(text); }
//   catch (const orvik_common::json::ParseError& e) { throw MyError("Invalid rows JSON: " + std::string(e.what())); }

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvik_common::json {

class ParseError : public std::runtime_error {
  public:
    ParseError(std::string tag, const std::string& message);

    // what(): the reader's message without its tag, e.g.
    // "parse error at line 1, column 2: syntax error ..." or "number overflow parsing '1e999'".

    // The library's tag, e.g. "[json.exception.parse_error.101] "; empty for a repeated key.
    const std::string& tag() const { return tag_; }
    // tag() + what(): the library's own text, for the entry points that have always quoted it whole.
    std::string reader_text() const { return tag_ + what(); }

  private:
    std::string tag_;
};

// A key given twice in one object, under Keys::Unique. what(): "duplicate field `key`".
class RepeatedKey : public ParseError {
  public:
    explicit RepeatedKey(std::string key);
    const std::string& key() const { return key_; }

  private:
    std::string key_;
};

enum class Keys {
    // A repeated key keeps its last value, as the library reads it.
    LastWins,
    // A record with two values for one field is ambiguous: refused with RepeatedKey.
    Unique,
};

// Throws ParseError (RepeatedKey for a repeated key under Keys::Unique).
nlohmann::json parse(std::string_view text, Keys keys = Keys::LastWins);

}  // namespace orvik_common::json
