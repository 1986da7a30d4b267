#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>

#include "features/onboarding/workspace_bootstrap_store.hpp"
#include "features/onboarding/workspace_identity.hpp"
#include "features/onboarding/workspace_root_providers.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

namespace workspace_bootstrap_test {

using orvik_app::onboarding::WorkspaceBootstrapStore;
using orvik_app::onboarding::WorkspaceIdentity;

QByteArray readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(WorkspaceBootstrapTest, AFirstReadMakesTheDeviceIdWhichActivateAndDeactivateKeep) {
    QTemporaryDir root;
    WorkspaceBootstrapStore store(root.path());
    const auto first = store.read();
    EXPECT_TRUE(QRegularExpression("^device-[0-9a-f]{16}$").match(QString::fromStdString(first.deviceId)).hasMatch());
    EXPECT_FALSE(first.activeWorkspace);
    EXPECT_EQ(readText(store.filePath()),
              QByteArray("{\"deviceId\":\"" + QByteArray::fromStdString(first.deviceId) + "\"}"));

    store.activate({"ws-1", "co-1"});
    const auto active = store.read();
    EXPECT_EQ(active.deviceId, first.deviceId);
    ASSERT_TRUE(active.activeWorkspace);
    EXPECT_EQ(*active.activeWorkspace, (WorkspaceIdentity{"ws-1", "co-1"}));
    EXPECT_EQ(readText(store.filePath()),
              QByteArray("{\"deviceId\":\"" + QByteArray::fromStdString(first.deviceId) +
                         "\",\"activeWorkspace\":{\"workspaceId\":\"ws-1\",\"companyId\":\"co-1\"}}"));

    store.activate({"ws-2", "co-1"});
    EXPECT_EQ(store.read().activeWorkspace->workspaceId, "ws-2");
    store.deactivate();
    EXPECT_EQ(readText(store.filePath()),
              QByteArray("{\"deviceId\":\"" + QByteArray::fromStdString(first.deviceId) + "\"}"));
    EXPECT_FALSE(QFileInfo::exists(store.filePath() + ".damaged"));
}

TEST(WorkspaceBootstrapTest, ReadsTheFileCaseByCase) {
    struct Case {
        const char* text;
        bool active;      // an active workspace is read
        bool sameDevice;  // the file's device id survives
        bool damaged;     // reported, kept aside and replaced
    };
    const Case cases[] = {
        {R"({"deviceId":"device-00000000000000aa","activeWorkspace":{"workspaceId":"w","companyId":"c"}})", true, true,
         false},
        {R"({"deviceId":"device-00000000000000aa","activeWorkspace":null})", false, true, false},
        {R"({"deviceId":"device-00000000000000aa","activeWorkspace":"w"})", false, true, false},
        {R"({"deviceId":"device-00000000000000aa","activeWorkspace":["w","c"],"extra":1})", false, true, false},
        {R"([1,2])", false, false, false},  // JSON but no object: a fresh bootstrap, nothing to report
        {R"({"deviceId":"device-00000000000000aa","activeWorkspace":{"workspaceId":7,"companyId":"c"}})", false, false,
         true},
        {R"({"deviceId":42})", false, false, true},
        {R"({"deviceId":"device-0)", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QTemporaryDir root;
        WorkspaceBootstrapStore store(root.path());
        writeText(store.filePath(), c.text);
        const auto bootstrap = store.read();
        EXPECT_EQ(bootstrap.activeWorkspace.has_value(), c.active);
        EXPECT_EQ(bootstrap.deviceId == "device-00000000000000aa", c.sameDevice);
        EXPECT_EQ(store.damageReport().has_value(), c.damaged);
        EXPECT_EQ(QFileInfo::exists(store.filePath() + ".damaged"), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(readText(store.filePath() + ".damaged"), QByteArray(c.text));
            EXPECT_NE(store.damageReport()->find("was damaged and has been replaced"), std::string::npos);
        }
        // Whatever it held, the file now reads back as what was answered.
        EXPECT_EQ(WorkspaceBootstrapStore(root.path()).read(), bootstrap);
    }
}

TEST(WorkspaceBootstrapTest, OpeningAnIdentityAwaitsTheHookAndCreatesItsDatabaseUnderTheRoot) {
    QTemporaryDir root;
    int hookRuns = 0;
    auto& hook = WorkspaceIdentity::beforeOpen();
    const auto previous = hook;
    hook = [&hookRuns]() -> QCoro::Task<void> {
        ++hookRuns;
        co_return;
    };
    const WorkspaceIdentity identity{"ws-open", "co-open"};
    auto store = orvik_native::bridge::waitForTask(identity.open(root.path(), false));
    hook = previous;
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(QFileInfo::exists(QDir(root.path()).filePath("workspaces/ws-open.sqlite")));
    EXPECT_EQ(store->companyId(), "co-open");
    EXPECT_FALSE(store->lanClient());
    orvik_native::bridge::waitForTask(store->close());
}

TEST(WorkspaceBootstrapTest, TheWorkspaceRootVariableIsUsedOnlyWhenItNamesAWritableFolder) {
    using orvik_app::onboarding::resolveWorkspaceRoot;
    using orvik_native::bridge::waitForTask;
    QTemporaryDir scratch;
    const QString support = scratch.filePath("support");
    EXPECT_EQ(waitForTask(resolveWorkspaceRoot(std::nullopt, support)), support);
    EXPECT_EQ(waitForTask(resolveWorkspaceRoot(QStringLiteral("   "), support)), support);

    const QString fresh = scratch.filePath("a/b/root");
    EXPECT_EQ(waitForTask(resolveWorkspaceRoot(QStringLiteral("  ") + fresh + QStringLiteral(" "), support)), fresh);
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    EXPECT_FALSE(QFileInfo::exists(QDir(fresh).filePath(".orvik-write-probe")));

    writeText(scratch.filePath("plain-file"), "x");
    const QString blocked = scratch.filePath("plain-file/root");
    try {
        waitForTask(resolveWorkspaceRoot(blocked, support));
        FAIL() << "a folder under a file cannot be used";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        EXPECT_EQ(text.rfind("ORVIK_WORKSPACE_DIR points at \"" + blocked.toStdString() +
                                 "\", which this process cannot write to (",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find("). Pick a writable path, or unset the variable to use the default."), std::string::npos);
    }
}

}  // namespace workspace_bootstrap_test
