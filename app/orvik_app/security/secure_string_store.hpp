#pragma once
// Device secrets (signing key, cloud credentials, account sessions) kept as
// text values under text keys. Every failure of the keychain reaches callers
// as SecureStorageUnavailable, whose sentence never holds a key's value.

#include <QCoroTask>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "providers/provider.hpp"

namespace orvik_app::security {

// what() is "SecureStorageUnavailable: " followed by message().
class SecureStorageUnavailable : public std::runtime_error {
  public:
    explicit SecureStorageUnavailable(const std::string& message);
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

inline constexpr const char* kSecureStorageMissing = "secure storage plugin is not registered on this platform";

class SecureStringStore {
  public:
    virtual ~SecureStringStore() = default;
    // None when the key holds nothing.
    virtual QCoro::Task<std::optional<std::string>> read(std::string key) = 0;
    // Replaces any earlier value of the key.
    virtual QCoro::Task<void> write(std::string key, std::string value) = 0;
    // Removing a missing key is no error.
    virtual QCoro::Task<void> remove(std::string key) = 0;
    // Removes every value this store holds.
    virtual QCoro::Task<void> deleteAll() = 0;
};

// Nothing leaves the process; lives as long as its owner.
class InMemorySecureStringStore final : public SecureStringStore {
  public:
    QCoro::Task<std::optional<std::string>> read(std::string key) override;
    QCoro::Task<void> write(std::string key, std::string value) override;
    QCoro::Task<void> remove(std::string key) override;
    QCoro::Task<void> deleteAll() override;

  private:
    std::map<std::string, std::string> values_;
};

// The desktop's secret service (libsecret): items of the schema
// "Orvik Secure Storage" in the default collection, one per key, never
// synchronised elsewhere. Calls run off the UI thread. Without a D-Bus
// session every call fails with kSecureStorageMissing; a refusal of the
// service fails with "<code>: <message>".
class KeychainSecureStringStore final : public SecureStringStore {
  public:
    QCoro::Task<std::optional<std::string>> read(std::string key) override;
    QCoro::Task<void> write(std::string key, std::string value) override;
    QCoro::Task<void> remove(std::string key) override;
    QCoro::Task<void> deleteAll() override;
};

// The App's secure store: the keychain; tests override it.
extern const providers::Provider<std::shared_ptr<SecureStringStore>> secureStringStoreProvider;

}  // namespace orvik_app::security
