// Finding a catalogue: by locale, through the delegate and through a view's scope, and the
// re-rendering of every bound view when the language changes.

#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/l10n/catalogue.hpp"
#include "orvik_ui/l10n/localization_scope.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace {

using namespace orvik_ui::l10n;

TEST(CatalogueLookup, LanguageDecidesWhateverTheCountry) {
    struct Case {
        const char* locale;
        const char* want;
    };
    const Case cases[] = {{"en_GB", "en"}, {"en_US", "en"}, {"en", "en"},
                          {"sw_TZ", "sw"}, {"sw_KE", "sw"}, {"sw", "sw"}};
    for (const Case& c : cases) {
        const OrvikLocalizations t = lookupOrvikLocalizations(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(t.localeName(), c.want) << c.locale;
        EXPECT_EQ(t.isSwahili(), QString(c.want) == "sw") << c.locale;
        EXPECT_TRUE(OrvikLocalizationsDelegate::isSupported(QLocale(QString::fromLatin1(c.locale)))) << c.locale;
        EXPECT_EQ(OrvikLocalizationsDelegate::load(QLocale(QString::fromLatin1(c.locale))).localeName, c.want);
    }
    EXPECT_EQ(lookupOrvikLocalizations(QLocale("sw_TZ")).tableWalkInCustomer(), "Mteja wa papo hapo");
}

TEST(CatalogueLookup, OtherLanguagesRaiseAndOutsideCodeFallsBackToEnglish) {
    for (const char* code : {"fr_FR", "de", "ar_EG"}) {
        const QLocale locale{QString::fromLatin1(code)};
        EXPECT_FALSE(OrvikLocalizationsDelegate::isSupported(locale)) << code;
        try {
            lookupOrvikLocalizations(locale);
            ADD_FAILURE() << code << " was looked up";
        } catch (const UnsupportedLocaleError& e) {
            const std::string text = e.what();
            const std::string head = "OrvikLocalizations.delegate failed to load unsupported locale \"" +
                                     locale.name().toStdString() +
                                     "\". This is likely an issue with the localizations generation tool.";
            EXPECT_EQ(text.substr(0, head.size()), head);
        }
        EXPECT_EQ(orvikLocalizationsOrEnglish(locale).localeName, "en") << code;
    }
}

TEST(CatalogueLookup, SupportedLocalesAndDelegate) {
    const QList<QLocale>& locales = orvikSupportedLocales();
    ASSERT_EQ(locales.size(), 2);
    EXPECT_EQ(QLocale::languageToCode(locales[0].language()), "en");
    EXPECT_EQ(QLocale::languageToCode(locales[1].language()), "sw");
    EXPECT_FALSE(OrvikLocalizationsDelegate::shouldReload(OrvikLocalizationsDelegate{}));
}

TEST(CatalogueValue, BuiltFromACodeHoldsOnlyItsLanguage) {
    // The kit builds catalogues from a code; the field and the call read the same.
    const OrvikLocalizations fromCountry{"sw_TZ"}, other{"fr"}, plain;
    EXPECT_EQ(fromCountry.localeName, "sw");
    EXPECT_EQ(fromCountry.localeName(), "sw");
    EXPECT_EQ(other.localeName, "en");
    EXPECT_EQ(plain.localeName, "en");
    EXPECT_EQ(OrvikLocalizationsSw().customer(), OrvikLocalizations("sw").customer());
}

// A screen of labels in a localisation scope; each label is bound to one message.
struct ScopedScreen {
    QWidget* content = new QWidget;  // owned by the scope
    std::vector<QLabel*> labels;
    OrvikLocalizationScope* scope = nullptr;
    int builds = 0;

    explicit ScopedScreen(const OrvikLocalizations& start) {
        auto* layout = new QVBoxLayout(content);
        for (int i = 0; i < 3; ++i) {
            auto* label = new QLabel(content);
            layout->addWidget(label);
            labels.push_back(label);
        }
        scope = new OrvikLocalizationScope(start, content);
        bindOrvikTexts(labels[0], [this](const OrvikLocalizations& t) {
            labels[0]->setText(t.recordPayment());
            ++builds;
        });
        bindOrvikTexts(labels[1], [this](const OrvikLocalizations& t) { labels[1]->setText(t.sellDocLines(2)); });
        bindOrvikTexts(labels[2], [this](const OrvikLocalizations& t) { labels[2]->setText(t.customersShow(4)); });
    }
    ~ScopedScreen() { delete scope; }

    std::vector<QString> texts() const {
        std::vector<QString> out;
        for (const QLabel* l : labels) out.push_back(l->text());
        return out;
    }
};

TEST(LocalizationScope, LanguageChangeReRendersEveryBoundViewAtOnce) {
    ScopedScreen screen{OrvikLocalizationsEn()};
    const std::vector<QString> english{"Record payment", "2 lines", "Show 4 customers"};
    const std::vector<QString> swahili{"Rekodi malipo", "mistari 2", "Onyesha wateja 4"};
    EXPECT_EQ(screen.texts(), english);
    EXPECT_EQ(orvik_ui::foundation::l10n(screen.labels[1]).localeName, "en");

    // No event loop runs between the change and the check.
    screen.scope->setCatalogue(OrvikLocalizationsSw());
    EXPECT_EQ(screen.texts(), swahili);
    EXPECT_TRUE(orvik_ui::foundation::l10n(screen.labels[1]).isSwahili());
    EXPECT_EQ(screen.scope->catalogue().localeName, "sw");

    // Setting the same language again rebuilds nothing.
    const int builds = screen.builds;
    screen.scope->setCatalogue(OrvikLocalizations("sw_KE"));
    EXPECT_EQ(screen.builds, builds);

    screen.scope->setCatalogue(OrvikLocalizationsEn());
    EXPECT_EQ(screen.texts(), english);
}

TEST(LocalizationScope, NearestScopeWinsAndNoScopeMeansTheHostLanguage) {
    auto* outerContent = new QWidget;
    auto* innerContent = new QWidget;
    auto* layout = new QVBoxLayout(outerContent);
    auto* inner = new OrvikLocalizationScope(OrvikLocalizationsSw(), innerContent);
    layout->addWidget(inner);
    OrvikLocalizationScope outer(OrvikLocalizationsEn(), outerContent);
    EXPECT_TRUE(orvik_ui::foundation::l10n(innerContent).isSwahili());
    EXPECT_EQ(orvik_ui::foundation::l10n(outerContent).localeName, "en");

    // Outside any scope: the theme host's language, English by default.
    QWidget loose;
    EXPECT_EQ(orvik_ui::foundation::l10n(&loose).localeName, "en");
    EXPECT_EQ(orvik_ui::foundation::l10n(nullptr).localeName, "en");
}

TEST(LocalizationScope, HostLanguageAndApplicationLanguageChangeAlsoRebuild) {
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    const QString before = host.localeCode();
    host.setLocaleCode("en");
    QLabel label;
    int builds = 0;
    bindOrvikTexts(&label, [&](const OrvikLocalizations& t) {
        label.setText(t.print());
        ++builds;
    });
    EXPECT_EQ(label.text(), "Print");
    host.setLocaleCode("sw");
    EXPECT_EQ(label.text(), "Chapisha");
    // Other theme changes leave the texts alone.
    const int afterSwitch = builds;
    host.setDark(!host.dark());
    host.setDark(!host.dark());
    EXPECT_EQ(builds, afterSwitch);
    host.setLocaleCode(before);

    // The application's own language-change event reaches the binding too.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&label, &change);
    EXPECT_EQ(label.text(), before == "sw" ? "Chapisha" : "Print");
}

}  // namespace
