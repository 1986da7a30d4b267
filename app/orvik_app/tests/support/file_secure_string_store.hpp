#pragma once
// A secure string store in one JSON file readable by its owner only: the
// stand-in for the keychain in tests, so that what a flow keeps survives a
// new app root over the same folder.

#include <QString>

#include "security/secure_string_store.hpp"

namespace app_test {

class FileSecureStringStore final : public orvik_app::security::SecureStringStore {
  public:
    explicit FileSecureStringStore(QString path) : path_(std::move(path)) {}

    QCoro::Task<std::optional<std::string>> read(std::string key) override;
    QCoro::Task<void> write(std::string key, std::string value) override;
    QCoro::Task<void> remove(std::string key) override;
    QCoro::Task<void> deleteAll() override;

  private:
    // Throws SecureStorageUnavailable when the file cannot be read or written.
    std::map<std::string, std::string> load() const;
    void save(const std::map<std::string, std::string>& values) const;

    QString path_;
};

}  // namespace app_test
