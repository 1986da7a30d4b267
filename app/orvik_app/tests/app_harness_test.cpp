#include <gtest/gtest.h>

#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "orvik_native/workspace/native_workspace.hpp"
#include "features/onboarding/workspace_root_providers.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "providers/app_support_directory.hpp"
#include "providers/provider_scope.hpp"
#include "support/app_harness.hpp"

namespace app_harness_test {

using app_test::AppHarness;
using orvik_app::onboarding::installationRootDirectoryProvider;
using orvik_app::providers::appSupportDirectoryProvider;
using orvik_app::providers::Provider;
using orvik_app::providers::providerContainerOf;
using orvik_app::providers::Ref;

const Provider<QString> harnessGreetingProvider([](Ref&) { return QStringLiteral("real"); });

TEST(AppHarnessTest, TheRootUsesTheHarnessContainerOverATemporaryInstallationRootThatGoesWithIt) {
    QString root;
    {
        AppHarness harness({harnessGreetingProvider.overrideWithValue(QStringLiteral("replaced"))});
        root = harness.installationRoot();
        EXPECT_TRUE(QFileInfo(root).isDir());
        EXPECT_EQ(harness.container().read(appSupportDirectoryProvider), root);
        EXPECT_EQ(orvik_native::bridge::waitForTask(harness.container().future(installationRootDirectoryProvider)),
                  root);
        EXPECT_EQ(harness.container().read(harnessGreetingProvider), QStringLiteral("replaced"));
        auto* page = new QWidget;
        harness.show(page, 400, 300);
        EXPECT_EQ(providerContainerOf(page), &harness.container());
    }
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(AppHarnessTest, FindsWidgetsByNameAndTypeUnderTheRootAndInOtherWindows) {
    AppHarness harness;
    auto* page = new QWidget;
    auto* save = new QPushButton(QStringLiteral("Save"), page);
    save->setObjectName(QStringLiteral("page.save"));
    harness.show(page, 400, 300);
    QDialog dialog;
    auto* note = new QLabel(QStringLiteral("Saved"), &dialog);
    note->setObjectName(QStringLiteral("dialog.note"));

    EXPECT_EQ(harness.find<QPushButton>(QStringLiteral("page.save")), save);
    EXPECT_EQ(harness.find<QLabel>(QStringLiteral("page.save")), nullptr);  // wrong type
    EXPECT_EQ(harness.find<QLabel>(QStringLiteral("dialog.note")), note);
    EXPECT_EQ(harness.find(QStringLiteral("nowhere")), nullptr);
}

TEST(AppHarnessTest, WaitsForAConditionAndGivesUpAtTheLimit) {
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    EXPECT_TRUE(AppHarness::waitUntil([&] { return fired; }));
    EXPECT_FALSE(AppHarness::waitUntil([] { return false; }, std::chrono::milliseconds(30)));
}

TEST(AppHarnessTest, OpensRealWorkspaceStoresInsideTheInstallationRoot) {
    AppHarness harness;
    auto workspace = harness.openWorkspace("ws-a", "co-a");
    ASSERT_TRUE(workspace);
    EXPECT_FALSE(workspace->closed());
    EXPECT_EQ(workspace->companyId(), "co-a");
    EXPECT_TRUE(QFileInfo::exists(harness.pathUnder(QStringLiteral("workspaces/ws-a.sqlite"))));
}

TEST(AppHarnessTest, SavesOnePicturePerStateNamedByLookAndLanguage) {
    AppHarness harness;
    auto* label = new QLabel(QStringLiteral("Harness"));
    harness.show(label, 200, 100);
    harness.setLook(true, QStringLiteral("sw"));
    const QString path = harness.savePicture(QStringLiteral("harness"), QStringLiteral("sample"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/harness-sample-dark-sw.png")));
    EXPECT_FALSE(QImage(path).isNull());
    harness.setLook(false);
    EXPECT_TRUE(harness.savePicture(QStringLiteral("harness"), QStringLiteral("sample"))
                    .endsWith(QStringLiteral("/harness-sample-light.png")));
}

}  // namespace app_harness_test
