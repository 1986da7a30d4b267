#include "security/secure_string_store.hpp"

namespace orvik_app::security {

SecureStorageUnavailable::SecureStorageUnavailable(const std::string& message)
    : std::runtime_error("SecureStorageUnavailable: " + message), message_(message) {}

QCoro::Task<std::optional<std::string>> InMemorySecureStringStore::read(std::string key) {
    const auto found = values_.find(key);
    if (found == values_.end()) co_return std::nullopt;
    co_return found->second;
}

QCoro::Task<void> InMemorySecureStringStore::write(std::string key, std::string value) {
    values_[std::move(key)] = std::move(value);
    co_return;
}

QCoro::Task<void> InMemorySecureStringStore::remove(std::string key) {
    values_.erase(key);
    co_return;
}

QCoro::Task<void> InMemorySecureStringStore::deleteAll() {
    values_.clear();
    co_return;
}

const providers::Provider<std::shared_ptr<SecureStringStore>> secureStringStoreProvider(
    [](providers::Ref&) -> std::shared_ptr<SecureStringStore> { return std::make_shared<KeychainSecureStringStore>(); },
    {.name = "secureStringStore"});

}  // namespace orvik_app::security
