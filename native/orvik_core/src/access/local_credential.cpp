#include "orvik_core/access/local_credential.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::access {

namespace {

constexpr std::uint64_t kScryptN = 16384;
constexpr std::uint64_t kScryptR = 16;
constexpr std::uint64_t kScryptP = 1;
// OpenSSL's default memory cap refuses N 16384 with r 16.
constexpr std::uint64_t kScryptMaxMemory = 64ull * 1024 * 1024;

std::string scrypt_hex(std::string_view secret, std::string_view salt) {
    const std::string normal = text::nfkc(secret);
    std::array<unsigned char, 64> key{};
    if (EVP_PBE_scrypt(normal.data(), normal.size(), reinterpret_cast<const unsigned char*>(salt.data()), salt.size(),
                       kScryptN, kScryptR, kScryptP, kScryptMaxMemory, key.data(), key.size()) != 1)
        throw std::runtime_error("The secret could not be hashed.");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(key.size() * 2);
    for (const unsigned char byte : key) {
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    OPENSSL_cleanse(key.data(), key.size());
    return out;
}

}  // namespace

std::string hash_local_secret(std::string_view secret, std::string_view salt) {
    return std::string(salt) + ":" + scrypt_hex(secret, salt);
}

bool verify_local_secret(std::string_view secret, std::string_view stored) {
    const auto colon = stored.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view salt = stored.substr(0, colon);
    const std::string_view key = stored.substr(colon + 1);
    if (salt.empty() || key.empty()) return false;
    const std::string derived = scrypt_hex(secret, salt);
    // Compared in constant time: how much of a key matched is not for timing to tell.
    return derived.size() == key.size() && CRYPTO_memcmp(derived.data(), key.data(), key.size()) == 0;
}

}  // namespace orvik_core::access
