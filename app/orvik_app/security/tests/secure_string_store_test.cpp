#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

#include "orvik_native/bridge/wait_for.hpp"
#include "security/secure_string_store.hpp"
#include "support/file_secure_string_store.hpp"

namespace secure_string_store_test {

using orvik_app::security::InMemorySecureStringStore;
using orvik_app::security::KeychainSecureStringStore;
using orvik_app::security::SecureStorageUnavailable;
using orvik_app::security::SecureStringStore;
using orvik_native::bridge::waitForTask;

// The same contract for every store that works here.
void expectStoreContract(SecureStringStore& store) {
    EXPECT_EQ(waitForTask(store.read("never-written")), std::nullopt);
    waitForTask(store.write("device.key", "s3cret"));
    waitForTask(store.write("cloud.session", "token-1"));
    waitForTask(store.write("cloud.session", "token-2"));
    EXPECT_EQ(waitForTask(store.read("device.key")), std::optional<std::string>("s3cret"));
    EXPECT_EQ(waitForTask(store.read("cloud.session")), std::optional<std::string>("token-2"));
    waitForTask(store.remove("device.key"));
    waitForTask(store.remove("device.key"));  // a missing key is no error
    EXPECT_EQ(waitForTask(store.read("device.key")), std::nullopt);
    waitForTask(store.deleteAll());
    EXPECT_EQ(waitForTask(store.read("cloud.session")), std::nullopt);
}

TEST(SecureStringStoreTest, InMemoryAndFileStoresKeepTheSameContract) {
    InMemorySecureStringStore memory;
    expectStoreContract(memory);

    QTemporaryDir folder;
    app_test::FileSecureStringStore file(folder.filePath("secrets/secure.json"));
    expectStoreContract(file);
    waitForTask(file.write("kept", "value"));
    app_test::FileSecureStringStore again(folder.filePath("secrets/secure.json"));
    EXPECT_EQ(waitForTask(again.read("kept")), std::optional<std::string>("value"));
    EXPECT_EQ(
        QFile::permissions(folder.filePath("secrets/secure.json")) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
}

// Runs the call with the environment changed, restoring it afterwards.
class KeychainEnvironment {
  public:
    KeychainEnvironment(const QByteArray& busAddress, const QByteArray& runtimeDir)
        : bus_(qgetenv("DBUS_SESSION_BUS_ADDRESS")), runtime_(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress);
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
    }
    ~KeychainEnvironment() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_);
        qputenv("XDG_RUNTIME_DIR", runtime_);
    }

  private:
    QByteArray bus_;
    QByteArray runtime_;
};

std::string failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const SecureStorageUnavailable& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("other failure: ") + error.what();
    }
    return "";
}

TEST(SecureStringStoreTest, WithoutASessionBusEveryKeychainCallSaysTheFacilityIsMissing) {
    QTemporaryDir runtime;
    KeychainEnvironment environment("", runtime.path().toUtf8());
    KeychainSecureStringStore keychain;
    const std::string expected = "SecureStorageUnavailable: secure storage plugin is not registered on this platform";
    EXPECT_EQ(failureOf([&] { waitForTask(keychain.read("k")); }), expected);
    EXPECT_EQ(failureOf([&] { waitForTask(keychain.write("k", "secret-value")); }), expected);
    EXPECT_EQ(failureOf([&] { waitForTask(keychain.remove("k")); }), expected);
    EXPECT_EQ(failureOf([&] { waitForTask(keychain.deleteAll()); }), expected);
}

TEST(SecureStringStoreTest, ARefusingServiceFailsWithItsCodeAndMessageButNeverTheValue) {
    QTemporaryDir runtime;
    KeychainEnvironment environment(("unix:path=" + runtime.filePath("no-bus-here")).toUtf8(), runtime.path().toUtf8());
    KeychainSecureStringStore keychain;
    const std::string failure = failureOf([&] { waitForTask(keychain.write("device.key", "secret-value")); });
    ASSERT_EQ(failure.rfind("SecureStorageUnavailable: ", 0), 0u) << failure;
    const std::string message = failure.substr(std::string("SecureStorageUnavailable: ").size());
    const auto colon = message.find(": ");
    ASSERT_NE(colon, std::string::npos) << failure;
    EXPECT_GT(colon, 0u);
    EXPECT_EQ(message.substr(0, colon).find_first_not_of("-0123456789"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("secret-value"), std::string::npos);
}

}  // namespace secure_string_store_test
