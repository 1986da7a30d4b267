#pragma once
// The pairing record a till keeps for its LAN hub: the JSON text exactly as
// the core issued it (handed back unchanged on every hub call) and its decoded
// object. "baseUrl" is the hub's https address; its fragment "sha256=<hex>"
// pins the hub certificate. The App never reads "token".

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "orvik_common/time/time_text.hpp"

namespace orvik_native::lan {

class LanConnection {
  public:
    // The text must be a JSON object: otherwise bridge::AnswerTypeError (or the
    // reader's ParseError for text that is not JSON).
    static LanConnection parse(const std::string& text);

    const std::string& raw() const { return raw_; }
    // The decoded object, keys in the order of the raw text.
    const nlohmann::ordered_json& object() const { return object_; }

    // The entry as text; a missing entry reads "null".
    std::string clientId() const;
    std::string baseUrl() const;
    // The entry as text; the empty text when missing.
    std::string serverName() const;
    std::string expiresAt() const;
    // The entry when it is a text that is not blank (returned untrimmed).
    std::optional<std::string> companyId() const;
    // Of baseUrl, when it parses with a non-empty host.
    std::optional<std::string> host() const;
    // The written port, else the scheme's default (443 for https, 80 for http).
    std::optional<std::int64_t> port() const;
    // The fragment after "sha256=", trimmed and lower-cased; none when empty or absent.
    std::optional<std::string> hubFingerprint() const;

    // The hub found again at a new address: host and port replaced, path and
    // fragment (so the pinned fingerprint) kept; the raw text is re-encoded.
    LanConnection withAddress(const std::string& host, std::int64_t port) const;

  private:
    LanConnection(std::string raw, nlohmann::ordered_json object);
    std::string raw_;
    nlohmann::ordered_json object_;
};

// expiresAt minus now, negative once expired; none when expiresAt does not parse.
std::optional<std::chrono::milliseconds> untilExpiry(
    const LanConnection& connection, orvik_common::time::Instant now = std::chrono::system_clock::now());

}  // namespace orvik_native::lan
