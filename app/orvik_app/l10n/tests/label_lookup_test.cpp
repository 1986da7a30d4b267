// How each label table matches the caller's text: lower-cased for navigation and access,
// exact for the others; never trimmed, never by prefix; English catalogues pass texts through.
#include "l10n/access_labels.hpp"
#include "l10n/cloud_labels.hpp"
#include "l10n/import_labels.hpp"
#include "l10n/navigation_labels.hpp"
#include "l10n/print_labels.hpp"
#include "l10n/settings_labels.hpp"
#include "l10n/tests/catalogues.hpp"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <initializer_list>

using namespace orvik_app::l10n;
using orvik_ui::foundation::OrvikLocalizations;

namespace {

// A text and what it shows with Swahili active; null when it has no row and comes back as passed.
struct LookupCase {
    const char* text;
    const char* swahili;
};

using Lookup = std::function<QString(const OrvikLocalizations&, const QString&)>;

void expectLookups(const Lookup& lookup, std::initializer_list<LookupCase> cases) {
    for (const LookupCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString want = c.swahili ? QString::fromUtf8(c.swahili) : text;
        EXPECT_EQ(lookup(swahiliCatalogue(), text), want) << "sw: [" << c.text << "]";
        EXPECT_EQ(lookup(englishCatalogue(), text), text) << "en: [" << c.text << "]";
    }
}

TEST(NavigationLabels, MatchesInAnyLetterCaseButNothingElse) {
    expectLookups(&navigationLabel,
                  {
                      {"Sales Orders", "Maagizo ya mauzo"},
                      {"sales orders", "Maagizo ya mauzo"},
                      {"SALES ORDERS", "Maagizo ya mauzo"},
                      {" Sales Orders", nullptr},
                      {"Sales Orders ", nullptr},
                      {"Sales  Orders", nullptr},
                      {"Sales Order", nullptr},
                      {"Sales", "Mauzo"},
                      {"General", "Mwanzo"},
                      {"Home", "Mwanzo"},
                      {"Finance", "Fedha"},
                      {"Money", "Fedha"},
                      {"Financial", "Fedha"},
                      {"Inventory", "Stoku"},
                      {"Till report", "Ripoti ya zamu"},
                      {"Shift report", "Ripoti ya zamu"},
                      {"Settings…", "Mipangilio…"},
                      {"Settings...", nullptr},
                      {"Settings", "Mipangilio"},
                      {"Nothing is waiting for you.", "Hakuna kinachokusubiri."},
                      {"Nothing is waiting for you", nullptr},
                      {"How are sales?", "Mauzo yanaendaje?"},
                      {"How are sales", nullptr},
                      {"Data", "Data"},
                      {"Orvik", "Orvik"},
                      {"Cloud", "WINGU"},
                      {"Documents", "NYARAKA"},
                      {"Kitchen", "Jiko"},
                      {"Orders", "Maagizo"},
                      {"POS mode", "Hali ya POS"},
                      {"VAT figures ready for TRA", "Takwimu za VAT tayari kwa TRA"},
                      {"Make / Build", "Tengeneza / unganisha"},
                      {"Make/Build", nullptr},
                      {"Today's sales, stock and money", "Mauzo, stoku na pesa za leo"},
                      {"New quote", "Makadirio mapya ya bei"},
                      {"New sales quote", "Nukuu mpya ya mauzo"},
                      {"Tap to see what did not sync, and retry.", "Gusa kuona kisichosawazishwa, kisha jaribu tena."},
                      {"Who changed what, and when", "Nani alibadilisha nini, na lini"},
                      {"Zoom", "Kuza"},
                      {"Zoom in", nullptr},
                      {"", nullptr},
                  });
}

TEST(AccessLabels, MatchesWholeNamesAndSentencesInAnyLetterCase) {
    expectLookups(&accessLabel,
                  {
                      {"Owner", "Mmiliki"},
                      {"owner", "Mmiliki"},
                      {"OWNER", "Mmiliki"},
                      {"Administrator", "Msimamizi"},
                      {"Manager", "Msimamizi"},
                      {"Kitchen", "Jikoni"},
                      {"Viewer", "Mtazamaji"},
                      {"Point of sale", "Kaunta ya mauzo"},
                      {"Point of sale only", "Kaunta pekee"},
                      {"Read-only across the workspace", "Kusoma pekee katika eneo lote la kazi"},
                      {"Customer records and contact details.", "Rekodi za wateja na taarifa za mawasiliano."},
                      {"Customer records and contact details", nullptr},
                      {"Customer records and contact details. ", nullptr},
                      {"Customer records", nullptr},
                      {"Create an expense. Paying it also requires Record expense payments.",
                       "Tengeneza matumizi. Kuyalipa pia kunahitaji ruhusa ya Kurekodi malipo ya matumizi."},
                      {"Record your own expenses when the POS expense setting is enabled. Does not grant access to "
                       "other employees’ expenses.",
                       "Rekodi matumizi yako mwenyewe ikiwa mpangilio wa matumizi wa POS umewashwa. Haitoi ufikiaji wa "
                       "matumizi ya wafanyakazi wengine."},
                      {"Record your own expenses when the POS expense setting is enabled. Does not grant access to "
                       "other employees' expenses.",
                       nullptr},
                      {"Users, their passwords and PINs, who has which role, and custom roles.",
                       "Watumiaji, manenosiri na PIN zao, nani ana jukumu gani, na majukumu maalumu."},
                      {"Approve or deny live refund and ticket-void requests.",
                       "Idhinisha au kataa maombi ya papo hapo ya marejesho ya fedha na kubatilisha tiketi."},
                      {"Sales orders", nullptr},
                  });
}

TEST(CloudLabels, MatchesExactlyInItsOwnLetterCase) {
    expectLookups(&cloudLabel, {
                                   {"Orders", "Oda"},
                                   {"orders", nullptr},
                                   {"ORDERS", nullptr},
                                   {"Order", "Oda"},
                                   {"Record", "Rekodi"},
                                   {"Record type", "Rekodi"},
                                   {"Items", "Bidhaa"},
                                   {"Product", "Bidhaa"},
                                   {"Products", "Bidhaa"},
                                   {"Note", "Maelezo"},
                                   {"Details", "Maelezo"},
                                   {"SKU", "SKU"},
                                   {"Sku", nullptr},
                                   {"Total", "Jumla"},
                                   {"Total ", nullptr},
                                   {"Cloud", "Wingu"},
                                   {"Sales orders", "Oda za mauzo"},
                                   {"Sales Orders", nullptr},
                                   {"Quotes", "Makadirio"},
                                   {"Stock movements", "Miamala ya stoku"},
                                   {"Unattributed POS sales", "Mauzo ya POS yasiyohusishwa"},
                                   {"Device ID", "Kitambulisho cha kifaa"},
                                   {"No records match this view.", "Hakuna rekodi zinazolingana na mwonekano huu."},
                                   {"No records match this view", nullptr},
                               });
}

TEST(PrintLabels, MatchesExactlyAndKeepsCaseVariantsApart) {
    expectLookups(&printLabel, {
                                   {"TOTAL", "JUMLA"},
                                   {"Total", "Jumla"},
                                   {"total", nullptr},
                                   {"Total ", nullptr},
                                   {"fulfilled", "imetimizwa"},
                                   {"Fulfilled", "Imekamilishwa"},
                                   {"Open", "Wazi"},
                                   {"open", "wazi"},
                                   {"partially_paid", "imelipwa sehemu"},
                                   {"partially paid", nullptr},
                                   {"Partially_paid", nullptr},
                                   {"1–30 days late", "imechelewa siku 1–30"},
                                   {"1-30 days late", nullptr},
                                   {"over 90 days late", "imechelewa zaidi ya siku 90"},
                                   {"Sub-total", "Jumla ndogo"},
                                   {"Subtotal", "Jumla ndogo"},
                                   {"DESCRIPTION", "MAELEZO"},
                                   {"NOTES", "MAELEZO"},
                                   {"SHIP TO", "SAFIRISHA KWA"},
                                   {"Ship to", "Safirisha kwa"},
                                   {"Ship To", nullptr},
                                   {"Documents", "Hati"},
                                   {"Till", "Kaunta"},
                                   {"Back office", "Ofisi"},
                                   {"Recorded manually — not provider verified",
                                    "Imerekodiwa mwenyewe — haijathibitishwa na mtoa huduma"},
                                   {"Recorded manually - not provider verified", nullptr},
                                   {"This order can no longer be reverted.", "Oda hii haiwezi kurejeshwa tena."},
                                   {"This order can no longer be reverted", nullptr},
                               });
}

TEST(PrintLabels, BoundFunctionKeepsTheLanguageItWasMadeWith) {
    std::function<QString(const QString&)> swahili;
    std::function<QString(const QString&)> english;
    {
        const auto sw = freshCatalogue(true);
        const auto en = freshCatalogue(false);
        swahili = boundPrintLabel(*sw);
        english = boundPrintLabel(*en);
    }
    // The catalogues are gone: the functions must not read them.
    EXPECT_EQ(swahili(QStringLiteral("Invoice")), QStringLiteral("Ankara"));
    EXPECT_EQ(swahili(QStringLiteral("invoice")), QStringLiteral("invoice"));
    EXPECT_EQ(swahili(QStringLiteral("Sales order")), printLabel(swahiliCatalogue(), QStringLiteral("Sales order")));
    EXPECT_EQ(english(QStringLiteral("Invoice")), QStringLiteral("Invoice"));
    EXPECT_EQ(english(QStringLiteral("TOTAL")), QStringLiteral("TOTAL"));
}

TEST(ImportFieldLabels, MatchesExactly) {
    expectLookups(
        &importFieldLabel,
        {
            {"Address", "Anwani"},
            {"Address ", nullptr},
            {"address", nullptr},
            {"Description", "Maelezo"},
            {"Note", "Maelezo"},
            {"Remarks", "Maelezo"},
            {"SKU", "SKU"},
            {"sku", nullptr},
            {"Category", "Kundi"},
            {"draft, open, fulfilled, or cancelled.", "Tumia draft, open, fulfilled, au cancelled."},
            {"draft, sent, partial, received, or cancelled.", "Tumia draft, sent, partial, received, au cancelled."},
            {"Draft, open, fulfilled, or cancelled.", nullptr},
            {"Existing product SKU. Optional when a total is mapped for migration orders.",
             "SKU ya bidhaa iliyopo. Si lazima ikiwa jumla imechaguliwa kwa oda zinazohamishwa."},
            {"Existing product SKU.", "SKU ya bidhaa iliyopo."},
            {"Existing product SKU", nullptr},
            {"Ordered quantity. Defaults to 1 for migration total rows.",
             "Kiasi kilichoagizwa. Kwa mistari ya jumla inayohamishwa, kiasi msingi ni 1."},
            {"customers created", "wateja walioundwa"},
            {"placeholder products created", "bidhaa za muda zilizoundwa"},
            {"updated sales orders", "oda za mauzo zilizosasishwa"},
            {"Updated sales orders", nullptr},
            {"Customer email", nullptr},
        });
}

TEST(SettingsLabels, MatchesExactly) {
    expectLookups(&settingsLabel, {
                                      {"Business", "Biashara"},
                                      {"Sales & POS", "Mauzo na POS"},
                                      {"Sales and POS", nullptr},
                                      {"sales & pos", nullptr},
                                      {"Save a copy of my shop", "Hifadhi nakala ya duka langu"},
                                      {"Local .oqz copies", "Nakala za ndani za .oqz"},
                                      {"See what is safely synced and keep this device current.",
                                       "Angalia kilichosawazishwa salama na usasishe kifaa hiki."},
                                      {"Not configured", "Haijawekwa"},
                                      {"Checking…", "Inakagua…"},
                                      {"Checking...", nullptr},
                                      {"Unreachable", "Haipatikani"},
                                      {"Connected", "Imeunganishwa"},
                                      {"Product", "Bidhaa"},
                                      {"Category", "Kundi"},
                                      {"Discount", "Punguzo"},
                                      {"Discount ", nullptr},
                                  });
}

TEST(LabelTables, SameKeyDiffersBetweenTables) {
    // Each table keeps its own wording; a caller must ask the right one.
    const OrvikLocalizations& sw = swahiliCatalogue();
    EXPECT_EQ(navigationLabel(sw, QStringLiteral("Kitchen")), QStringLiteral("Jiko"));
    EXPECT_EQ(accessLabel(sw, QStringLiteral("Kitchen")), QStringLiteral("Jikoni"));
    EXPECT_EQ(navigationLabel(sw, QStringLiteral("Orders")), QStringLiteral("Maagizo"));
    EXPECT_EQ(cloudLabel(sw, QStringLiteral("Orders")), QStringLiteral("Oda"));
    EXPECT_EQ(navigationLabel(sw, QStringLiteral("Documents")), QStringLiteral("NYARAKA"));
    EXPECT_EQ(printLabel(sw, QStringLiteral("Documents")), QStringLiteral("Hati"));
    EXPECT_EQ(importFieldLabel(sw, QStringLiteral("Category")), settingsLabel(sw, QStringLiteral("Category")));
}

}  // namespace
