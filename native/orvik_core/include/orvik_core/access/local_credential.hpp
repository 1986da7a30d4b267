#pragma once
// Local passwords and PINs. A stored secret is "<salt>:<key>", the key being
// 128 lowercase hex digits of scrypt (N 16384, r 16, p 1, 64 bytes) over the
// NFKC form of the secret, so a PIN typed with full-width digits matches.
// The secret itself never appears in any text these functions produce.

#include <string>
#include <string_view>

namespace orvik_core::access {

std::string hash_local_secret(std::string_view secret, std::string_view salt);
// False for a stored text without a colon, with an empty salt or key, or
// whose key differs.
bool verify_local_secret(std::string_view secret, std::string_view stored);

}  // namespace orvik_core::access
