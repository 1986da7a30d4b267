#pragma once
// One harness for the App's tests: an app root widget over its own provider
// container, a temporary installation root (the application-support folder)
// and real workspace stores inside it; widgets found by objectName, waits for
// conditions instead of fixed sleeps, and one picture per screen state.

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "providers/provider.hpp"

namespace orvik_native::workspace {
class NativeWorkspace;
}

namespace app_test {

class AppHarness {
  public:
    // The harness overrides the application-support folder and the
    // installation root with its temporary folder; an override given here for
    // either of them wins over the harness's.
    explicit AppHarness(std::vector<orvik_app::providers::ProviderOverride> overrides = {});
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // The temporary installation root, removed with the harness.
    QString installationRoot() const;
    // A path under the installation root.
    QString pathUnder(const QString& relative) const;
    orvik_app::providers::ProviderContainer& container() { return *container_; }
    // The app root: every widget placed under it finds container().
    QWidget& root() { return *root_; }

    // Places the widget as the root's only content and shows the root offscreen
    // at the size, letting pending layout run.
    void show(QWidget* content, int width = 1280, int height = 800);

    // A real workspace store "workspaces/<workspaceId>.sqlite" under the
    // installation root, opened for the company; closed with the harness.
    std::shared_ptr<orvik_native::workspace::NativeWorkspace> openWorkspace(const std::string& workspaceId = "ws-test",
                                                                            const std::string& companyId = "co-test");

    // The widget with that objectName under the root or in any top-level
    // window (dialogs, menus), or null.
    template <class W = QWidget>
    W* find(const QString& objectName) const {
        return qobject_cast<W*>(findWidget(objectName, &W::staticMetaObject));
    }

    // Turns the event loop until the condition holds; false when the limit passed.
    static bool waitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds limit = std::chrono::seconds(5));

    // Switches the look and language the pictures are taken in (restored by the harness).
    void setLook(bool dark, const QString& localeCode = QStringLiteral("en"));
    // Grabs the widget (the root when null) as
    // <artifacts>/app/<feature>-<state>-<light|dark>[-sw].png in the current
    // look; answers the path, or "" when the picture could not be written.
    QString savePicture(const QString& feature, const QString& state, QWidget* widget = nullptr) const;

  private:
    QWidget* findWidget(const QString& objectName, const QMetaObject* type) const;

    QTemporaryDir folder_;
    std::unique_ptr<orvik_app::providers::ProviderContainer> container_;
    std::unique_ptr<QWidget> root_;
    std::vector<std::shared_ptr<orvik_native::workspace::NativeWorkspace>> workspaces_;
    bool darkBefore_ = false;
    QString localeBefore_;
};

}  // namespace app_test
