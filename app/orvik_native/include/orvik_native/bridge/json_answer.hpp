#pragma once
// Reading the JSON texts the core answers with. A text that is not JSON fails
// with the reader's own ParseError; JSON of the wrong shape fails with
// AnswerTypeError. Nothing is partly returned.

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_native::bridge {

// what(): "<what> must be a JSON object, not <found>." (or "... an array of JSON objects ...").
class AnswerTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The answer as an object. `what` names it for the error ("The terminal assignment").
nlohmann::json objectAnswer(std::string_view text, std::string_view what);
// The answer as a list of objects, in the core's order.
std::vector<nlohmann::json> objectListAnswer(std::string_view text, std::string_view what);
// An already decoded value that must be an object.
void requireObject(const nlohmann::json& value, std::string_view what);

}  // namespace orvik_native::bridge
