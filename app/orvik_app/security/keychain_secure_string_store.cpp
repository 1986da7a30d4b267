#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <functional>
#include <string>

#include "orvik_native/bridge/bridge_call.hpp"
#include "security/secure_string_store.hpp"

// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

namespace orvik_app::security {

namespace {

constexpr const char* kKeychainLabel = "Orvik Secure Storage";

const SecretSchema* keychainSchema() {
    static const SecretSchema schema = {
        "Orvik Secure Storage",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// The secret service is reached over the session bus; without one there is
// no facility to talk to.
void keychainRequireSessionBus() {
    if (!qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").trimmed().isEmpty()) return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")))) return;
    throw SecureStorageUnavailable(kSecureStorageMissing);
}

// Throws the service's refusal as "<code>: <message>" and frees it.
void keychainThrowIf(GError* error) {
    if (!error) return;
    const std::string message = std::to_string(error->code) + ": " + (error->message ? error->message : "");
    g_error_free(error);
    throw SecureStorageUnavailable(message);
}

}  // namespace

namespace keychain_detail {

// Runs the blocking call on a worker; every failure becomes SecureStorageUnavailable.
// Outside the anonymous namespace and over std::function: a coroutine frame
// holding a lambda or file-private type would have no linkage.
template <class R>
QCoro::Task<R> keychainGuard(std::function<R()> call) {
    keychainRequireSessionBus();
    try {
        auto running = orvik_native::bridge::onBridge(std::move(call));
        co_return co_await running;
    } catch (const SecureStorageUnavailable&) {
        throw;
    } catch (const std::exception& error) {
        throw SecureStorageUnavailable(error.what());
    }
}

}  // namespace keychain_detail

QCoro::Task<std::optional<std::string>> KeychainSecureStringStore::read(std::string key) {
    auto lookup = [key]() -> std::optional<std::string> {
        GError* error = nullptr;
        gchar* value = secret_password_lookup_sync(keychainSchema(), nullptr, &error, "key", key.c_str(), nullptr);
        keychainThrowIf(error);
        if (!value) return std::nullopt;
        std::string text(value);
        secret_password_free(value);
        return text;
    };
    return keychain_detail::keychainGuard<std::optional<std::string>>(std::move(lookup));
}

QCoro::Task<void> KeychainSecureStringStore::write(std::string key, std::string value) {
    auto store = [key, value]() {
        GError* error = nullptr;
        secret_password_store_sync(keychainSchema(), SECRET_COLLECTION_DEFAULT, kKeychainLabel, value.c_str(), nullptr,
                                   &error, "key", key.c_str(), nullptr);
        keychainThrowIf(error);
    };
    return keychain_detail::keychainGuard<void>(std::move(store));
}

QCoro::Task<void> KeychainSecureStringStore::remove(std::string key) {
    auto clear = [key]() {
        GError* error = nullptr;
        secret_password_clear_sync(keychainSchema(), nullptr, &error, "key", key.c_str(), nullptr);
        keychainThrowIf(error);
    };
    return keychain_detail::keychainGuard<void>(std::move(clear));
}

QCoro::Task<void> KeychainSecureStringStore::deleteAll() {
    auto clearAll = []() {
        GError* error = nullptr;
        // No attributes: every item of the schema.
        secret_password_clear_sync(keychainSchema(), nullptr, &error, nullptr);
        keychainThrowIf(error);
    };
    return keychain_detail::keychainGuard<void>(std::move(clearAll));
}

}  // namespace orvik_app::security
