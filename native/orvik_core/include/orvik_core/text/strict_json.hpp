#pragma once
// JSON text read strictly: a key given twice in one object is refused rather
// than letting the later value win silently.

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvik_core::text {

class RepeatedKey : public std::runtime_error {
public:
    explicit RepeatedKey(std::string key);
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// Text that does not parse throws nlohmann::json::parse_error; a repeated
// key throws RepeatedKey.
nlohmann::json parse(std::string_view text);

}  // namespace orvik_core::text
