#include "main/orvik_app_root.hpp"

#include "l10n/app_locale.hpp"
#include "main/root_content.hpp"
#include "providers/provider.hpp"
#include "theme_mode/theme_mode_controller.hpp"

#include "orvik_native/workspace/write_errors.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QPalette>
#include <QVBoxLayout>

namespace orvik_app::main {

using orvik_ui::foundation::OrvikThemeHost;

QString hubManagedWriteSentence(const QString& localeCode) {
    if (localeCode == QLatin1String("sw"))
        return QStringLiteral("Hii inasimamiwa kwenye kifaa kikuu. Fanya badiliko hapo.");
    return QString::fromUtf8(orvik_native::workspace::HubManagedWrite::kDefaultSentence);
}

OrvikApp::OrvikApp(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(inputs) {
    Q_ASSERT(inputs_.container);
    setObjectName(QStringLiteral("orvik.root"));
    setWindowTitle(QString::fromLatin1(kTitle));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    inputs_.container->watch(theme_mode::themeModeProvider, this, [this](theme_mode::ThemeMode) { applyTheme(); });
    connect(&OrvikThemeHost::global(), &OrvikThemeHost::changed, this, [this] {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, OrvikThemeHost::global().theme().scaffoldBackground);
        setPalette(colours);
    });
    applyTheme();
    if (inputs_.locale) {
        l10n::bindKitLanguage(*inputs_.locale, OrvikThemeHost::global());
        connect(inputs_.locale, &l10n::AppLocaleProvider::changed, this, &OrvikApp::applyLocale);
    }
    applyLocale();
    if (inputs_.content) {
        connect(inputs_.content, &RootContent::locationChanged, this, &OrvikApp::showLocation);
        showLocation(inputs_.content->location());
    }
}

void OrvikApp::applyTheme() {
    OrvikThemeHost& host = OrvikThemeHost::global();
    host.setDark(theme_mode::isDark(inputs_.container->read(theme_mode::themeModeProvider), inputs_.systemDark));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, host.theme().scaffoldBackground);
    setPalette(colours);
}

void OrvikApp::applyLocale() {
    const QString code = inputs_.locale ? inputs_.locale->locale() : QStringLiteral("en");
    const std::string sentence = hubManagedWriteSentence(code).toStdString();
    orvik_native::workspace::HubManagedWrite::describe = [sentence] { return sentence; };
}

void OrvikApp::showLocation(const QString& location) {
    if (location == shownLocation_ && page_) return;
    if (page_) {
        layout()->removeWidget(page_);
        page_->hide();
        page_->deleteLater();
    }
    shownLocation_ = location;
    page_ = inputs_.content->viewFor(location, this);
    if (page_) layout()->addWidget(page_);
}

}  // namespace orvik_app::main
