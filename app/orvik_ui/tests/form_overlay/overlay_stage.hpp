#pragma once
// A window to open overlays over, and the lookups the overlay tests share.

#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <optional>

// A shown window; reduced motion unless a test wants to watch the motion.
class OverlayStage {
  public:
    // `active`: an active window, for tests that follow the keyboard focus.
    explicit OverlayStage(int width = 1000, int height = 700, bool reduced = true, bool active = false) {
        orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(reduced);
        if (!active) window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(width, height);
        window.show();
        if (active) {
            QApplication::setActiveWindow(&window);
            activated = QTest::qWaitForWindowActive(&window);
        }
        QApplication::processEvents();
    }
    ~OverlayStage() {
        orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false);
        orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("en");
    }

    // The top-most overlay that is still open.
    orvik_ui::form_overlay::OrvikModalRoute* top() const {
        orvik_ui::form_overlay::OrvikModalRoute* found = nullptr;
        for (auto* r : window.findChildren<orvik_ui::form_overlay::OrvikModalRoute*>(Qt::FindDirectChildrenOnly))
            if (!r->closing()) found = r;
        return found;
    }
    int openCount() const {
        int n = 0;
        for (auto* r : window.findChildren<orvik_ui::form_overlay::OrvikModalRoute*>(Qt::FindDirectChildrenOnly))
            n += r->closing() ? 0 : 1;
        return n;
    }
    template <typename T = QWidget>
    T* inTop(const char* key) const {
        auto* route = top();
        return route ? route->findChild<T*>(QString::fromLatin1(key)) : nullptr;
    }
    // Lets deferred notifications, posted deletions and short timers run.
    static void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    QWidget window;
    bool activated = false;
};
