#include "support/file_secure_string_store.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace app_test {

using orvik_app::security::SecureStorageUnavailable;

std::map<std::string, std::string> FileSecureStringStore::load() const {
    QFile file(path_);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) throw SecureStorageUnavailable("the secret file could not be read");
    const QByteArray text = file.readAll();
    const auto document = nlohmann::json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (!document.is_object()) throw SecureStorageUnavailable("the secret file is damaged");
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) values[key] = value.get<std::string>();
    }
    return values;
}

void FileSecureStringStore::save(const std::map<std::string, std::string>& values) const {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const std::string text = nlohmann::json(values).dump();
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) throw SecureStorageUnavailable("the secret file could not be written");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) throw SecureStorageUnavailable("the secret file could not be written");
}

QCoro::Task<std::optional<std::string>> FileSecureStringStore::read(std::string key) {
    const auto values = load();
    const auto found = values.find(key);
    if (found == values.end()) co_return std::nullopt;
    co_return found->second;
}

QCoro::Task<void> FileSecureStringStore::write(std::string key, std::string value) {
    auto values = load();
    values[std::move(key)] = std::move(value);
    save(values);
    co_return;
}

QCoro::Task<void> FileSecureStringStore::remove(std::string key) {
    auto values = load();
    if (values.erase(key)) save(values);
    co_return;
}

QCoro::Task<void> FileSecureStringStore::deleteAll() {
    save({});
    co_return;
}

}  // namespace app_test
