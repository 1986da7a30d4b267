#pragma once
// The App's root view: theme and language for every view below it, the sentence of a refused
// hub-managed write, and the page the root content (router) decides on.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace orvik_app::l10n {
class AppLocaleProvider;
}  // namespace orvik_app::l10n

namespace orvik_app::providers {
class ProviderContainer;
}  // namespace orvik_app::providers

namespace orvik_app::main {

class RootContent;

// "Hii inasimamiwa kwenye kifaa kikuu. Fanya badiliko hapo." in Swahili, else the English one.
QString hubManagedWriteSentence(const QString& localeCode);

class OrvikApp : public QWidget {
    Q_OBJECT
  public:
    struct Inputs {
        providers::ProviderContainer* container = nullptr;  // the app's providers; required
        l10n::AppLocaleProvider* locale = nullptr;          // none: English
        RootContent* content = nullptr;                     // none: an empty page
        bool systemDark = false;                            // the platform's colour scheme
    };

    explicit OrvikApp(Inputs inputs, QWidget* parent = nullptr);

    static constexpr const char* kTitle = "Orvik";
    // The location whose view shows, empty without root content.
    const QString& shownLocation() const { return shownLocation_; }
    QWidget* page() const { return page_; }

  private:
    void applyTheme();
    void applyLocale();
    void showLocation(const QString& location);

    Inputs inputs_;
    QString shownLocation_;
    QPointer<QWidget> page_;
};

}  // namespace orvik_app::main
