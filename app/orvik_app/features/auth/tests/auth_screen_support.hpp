#pragma once
// Test support for the sign-in screens: waiting on the event loop, driving widgets by their
// keys, and pictures in both themes and languages.

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

namespace auth_test {

bool authTurnUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(15));
void authTurnFor(std::chrono::milliseconds span);

// The visible widget with this key under root (the newest when a page is being replaced).
QWidget* keyed(QWidget* root, const QString& key);
// Clicks a pill, link or button found by its key; false when there is none.
bool tapKeyed(QWidget* root, const QString& key);
// Types into the line edit with this key.
bool typeKeyed(QWidget* root, const QString& key, const QString& text);

// Sets the theme host's language and theme for a picture and restores them afterwards.
class AuthPictureMode {
  public:
    AuthPictureMode(const QString& locale, bool dark);
    ~AuthPictureMode();

  private:
    QString localeBefore_;
    bool darkBefore_;
};

// Saves the widget as build/artifacts/app/<feature>-<state>-<light|dark>[-sw].png; false on failure.
bool saveAuthPicture(QWidget* widget, const QString& feature, const QString& state, const QString& locale, bool dark);

}  // namespace auth_test
