// Failure sentences turned into the catalogue's messages: whole texts, prefixes, every
// pattern, nested reasons and what is left as it came.

#include "l10n/failure_messages.hpp"
#include "l10n/failure_template.hpp"

#include "orvik_bridge/error/bridge_error.hpp"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using orvik_app::l10n::FailureTemplate;
using orvik_app::l10n::OrvikFailureMessages;
using orvik_ui::l10n::OrvikLocalizationsEn;
using orvik_ui::l10n::OrvikLocalizationsSw;

struct FailureCase {
    const char* error;
    const char* english;  // what the English catalogue shows
    const char* swahili;  // what the Swahili catalogue shows
};

void expect_failures(const std::vector<FailureCase>& cases) {
    for (const FailureCase& c : cases) {
        // Compared as UTF-8 so that a failure prints the texts.
        const QString error = QString::fromUtf8(c.error);
        EXPECT_EQ(OrvikFailureMessages::failureMessage(OrvikLocalizationsEn(), error).toStdString(), c.english)
            << c.error;
        EXPECT_EQ(OrvikFailureMessages::failureMessage(OrvikLocalizationsSw(), error).toStdString(), c.swahili)
            << c.error;
    }
}

TEST(FailureMessages, WholeTextsAndPrefixes) {
    expect_failures({
        {"Customer is required.", "Customer is required.", "Mteja anahitajika."},
        {"Exception: Customer is required.", "Customer is required.", "Mteja anahitajika."},
        {"Exception: Bad state: Customer is required.", "Customer is required.", "Mteja anahitajika."},
        {"Bad state: Customer is required.", "Customer is required.", "Mteja anahitajika."},
        {"BridgeError(The selected record is unavailable in this business.)",
         "The selected record is unavailable in this business.",
         "Rekodi iliyochaguliwa haipatikani kwenye biashara hii."},
        // One pass, in order: a second or out-of-order prefix stays, and the text is shown whole.
        {"Exception: Exception: Customer is required.", "Exception: Exception: Customer is required.",
         "Exception: Exception: Customer is required."},
        {"Bad state: Exception: Customer is required.", "Bad state: Exception: Customer is required.",
         "Bad state: Exception: Customer is required."},
        // Exact wording only: no trimming, no change of case, the full stop counts.
        {"Customer is required. ", "Customer is required. ", "Customer is required. "},
        {"customer is required.", "customer is required.", "customer is required."},
        {"Customer is required", "Customer is required", "Customer is required"},
        {"Error: Customer is required.", "Error: Customer is required.", "Error: Customer is required."},
        {"Exception: Something odd happened.", "Exception: Something odd happened.",
         "Exception: Something odd happened."},
        // Recognised by another sentence than the message's own wording.
        {"Account or credential is invalid.", "Wrong username, password or PIN. Try again.",
         "Jina la mtumiaji, nenosiri au PIN si sahihi. Jaribu tena."},
        {"Wrong username, password or PIN. Try again.", "Wrong username, password or PIN. Try again.",
         "Wrong username, password or PIN. Try again."},
        {"This local account is temporarily locked.", "Too many wrong tries. Wait 15 minutes, then try again.",
         "Umekosea mara nyingi mno. Subiri dakika 15, kisha ujaribu tena."},
        {"Too many wrong tries. Wait 15 minutes, then try again.",
         "Too many wrong tries. Wait 15 minutes, then try again.",
         "Umekosea mara nyingi mno. Subiri dakika 15, kisha ujaribu tena."},
        {"This recovery approval has run out. Start again to approve it once more.",
         "This recovery approval has run out or was already used. Start again to approve it once more.",
         "Idhini hii ya kurejesha imeisha muda au imeshatumika. Anza upya ili kuidhinisha tena."},
        // Texts of other catalogue areas.
        {"Password confirmation does not match.", "Password confirmation does not match.",
         "Uthibitisho wa nenosiri haulingani."},
        {"That PIN is not right. Try again.", "That PIN is not right. Try again.", "PIN si sahihi. Jaribu tena."},
        {"Stop hosting", "Stop hosting", "Acha kuhudumia"},
        {"Checking the signed stable channel\u2026", "Checking the signed stable channel\u2026",
         "Inakagua kituo thabiti kilichosainiwa\u2026"},
        {"Checking the signed stable channel...", "Checking the signed stable channel...",
         "Checking the signed stable channel..."},
        {"Business settings unavailable.", "Business settings unavailable.", "Mipangilio ya biashara haipatikani."},
        {"Missing sale ID", "Missing sale ID", "Kitambulisho cha mauzo hakipo"},
        {"invalid P-256 private key", "invalid P-256 private key", "Ufunguo binafsi wa P-256 si sahihi"},
    });
    // The two up-to-date texts are two messages.
    const QString withStop = OrvikFailureMessages::failureMessage(OrvikLocalizationsSw(), "Orvik is up to date.");
    const QString without = OrvikFailureMessages::failureMessage(OrvikLocalizationsSw(), "Orvik is up to date");
    EXPECT_EQ(withStop, OrvikLocalizationsSw().outputAppIsCurrent());
    EXPECT_EQ(without, OrvikLocalizationsSw().outputOrvikisuptodate());
    EXPECT_NE(withStop, without);
}

TEST(FailureMessages, EveryPattern) {
    expect_failures({
        {"Orvik Cloud did not answer within 30 seconds.", "Orvik Cloud did not answer within 30 seconds.",
         "Orvik Cloud haikujibu ndani ya sekunde 30."},
        {"could not create the backup folder /b: disk full", "could not create the backup folder /b: disk full",
         "Haikuwezekana kutengeneza folda ya nakala rudufu /b: disk full"},
        {"could not delete /data/a.json: workspace 3 is not open",
         "could not delete /data/a.json: workspace 3 is not open",
         "Haikuwezekana kufuta /data/a.json: Eneo la kazi 3 halijafunguliwa"},
        {"could not make /x: line one\nline two", "could not make /x: line one\nline two",
         "Haikuwezekana kutengeneza /x: line one\nline two"},
        {"could not read the backup folder /b: denied", "could not read the backup folder /b: denied",
         "Haikuwezekana kusoma folda ya nakala rudufu /b: denied"},
        {"could not read the backup folder: denied", "could not read the backup folder: denied",
         "Haikuwezekana kusoma folda ya nakala rudufu: denied"},
        {"could not read the backup /b/x.oqz: bad", "could not read the backup /b/x.oqz: bad",
         "Haikuwezekana kusoma nakala rudufu /b/x.oqz: bad"},
        {"could not read /a for the backup: gone", "could not read /a for the backup: gone",
         "Haikuwezekana kusoma /a kwa nakala rudufu: gone"},
        {"could not read /data/a.json: workspace 3 is not open", "could not read /data/a.json: workspace 3 is not open",
         "Haikuwezekana kusoma /data/a.json: Eneo la kazi 3 halijafunguliwa"},
        {"could not write the backup to /b: full", "could not write the backup to /b: full",
         "Haikuwezekana kuandika nakala rudufu kwenye /b: full"},
        {"could not write /a: full", "could not write /a: full", "Haikuwezekana kuandika /a: full"},
        {"transaction 7 is not the one open on workspace 3", "transaction 7 is not the one open on workspace 3",
         "Muamala 7 si ule ulio wazi kwenye eneo la kazi 3"},
        {"unknown import field: orders.note.extra", "unknown import field: orders.note.extra",
         "Sehemu ya kuingiza haijulikani: orders.note.extra"},
        {"unknown import target: stock", "unknown import target: stock", "Lengo la kuingiza halijulikani: stock"},
        {"workspace 3 has no transaction open", "workspace 3 has no transaction open",
         "Eneo la kazi 3 halina muamala ulio wazi"},
        {"workspace 3 is not hosting", "workspace 3 is not hosting", "Eneo la kazi 3 halihudumii vifaa"},
        {"workspace 3 is not open", "workspace 3 is not open", "Eneo la kazi 3 halijafunguliwa"},
        {"a.json is not valid JSON: b.json is not a file", "a.json is not valid JSON: b.json is not a file",
         "a.json si JSON sahihi: b.json si faili"},
        {"/x.zip is not a Orvik backup (.oqz), so it was left alone",
         "/x.zip is not a Orvik backup (.oqz), so it was left alone",
         "/x.zip si nakala rudufu ya Orvik (.oqz), kwa hiyo haikuguswa"},
        {"/x is not a file", "/x is not a file", "/x si faili"},
        {"/i.json is not an attachments index (expected an object keyed by document id)",
         "/i.json is not an attachments index (expected an object keyed by document id)",
         "/i.json si faharasa ya viambatisho (objekti yenye vitambulisho vya hati kama funguo ilitarajiwa)"},
        {"Owner recovery failed: This hub is not answering.", "Owner recovery failed: This hub is not answering.",
         "Urejeshaji wa mmiliki umeshindikana: Kitovu hiki hakijibu."},
        {"Could not reset this app: could not delete /w: busy", "Could not reset this app: could not delete /w: busy",
         "Programu hii haikuweza kuwekwa upya: Haikuwezekana kufuta /w: busy"},
        {"Password must be at least 10 characters.", "Password must be at least 10 characters.",
         "Nenosiri lazima liwe na angalau herufi 10."},
        {"PIN must be exactly 6 digits.", "PIN must be exactly 6 digits.", "PIN lazima iwe na tarakimu 6 kamili."},
        {"Could not reach Orvik Cloud: Could not reach Orvik Cloud: socket closed",
         "Could not reach Orvik Cloud: Could not reach Orvik Cloud: socket closed",
         "Haikuwezekana kufikia Orvik Cloud: Haikuwezekana kufikia Orvik Cloud: socket closed"},
    });
    EXPECT_EQ(OrvikFailureMessages::patternCount(), 26);
}

TEST(FailureMessages, PatternEdges) {
    expect_failures({
        // The earliest ": " ends the path: the reason keeps the rest and is not recognised.
        {"could not read /a: b: workspace 3 is not open", "could not read /a: b: workspace 3 is not open",
         "Haikuwezekana kusoma /a: b: workspace 3 is not open"},
        {"could not read /a: ", "could not read /a: ", "Haikuwezekana kusoma /a: "},
        {"Could not delete /a: b", "Could not delete /a: b", "Could not delete /a: b"},
        // The template must cover the text to its end.
        {"workspace 3 is not open yet", "workspace 3 is not open yet", "workspace 3 is not open yet"},
        {"PIN must be exactly six digits.", "PIN must be exactly six digits.", "PIN must be exactly six digits."},
        {"PIN must be exactly  digits.", "PIN must be exactly  digits.", "PIN must be exactly  digits."},
        {"Password must be at least 8a characters.", "Password must be at least 8a characters.",
         "Password must be at least 8a characters."},
        // The whole text is looked up before the patterns.
        {"PIN must be exactly 4 digits.", "PIN must be exactly 4 digits.", "PIN lazima iwe na tarakimu 4 kamili."},
        {"Owner recovery failed: ", "Owner recovery failed: ", "Urejeshaji wa mmiliki umeshindikana: "},
        {"Something odd happened.", "Something odd happened.", "Something odd happened."},
    });
}

TEST(FailureMessages, ErrorValuesOfEveryKind) {
    const OrvikLocalizationsSw sw;
    const QString nothing = OrvikFailureMessages::failureMessage(sw, nullptr);
    EXPECT_TRUE(nothing.isEmpty());
    EXPECT_FALSE(nothing.isNull());
    EXPECT_FALSE(OrvikFailureMessages::failureMessage(sw, QString()).isNull());
    EXPECT_TRUE(OrvikFailureMessages::failureMessage(sw, QString()).isEmpty());
    EXPECT_EQ(OrvikFailureMessages::failureMessage(sw, std::exception_ptr()), "");

    const orvik_bridge::error::BridgeError bridge("The selected record is unavailable in this business.");
    EXPECT_EQ(OrvikFailureMessages::failureMessage(sw, bridge),
              "Rekodi iliyochaguliwa haipatikani kwenye biashara hii.");
    EXPECT_EQ(OrvikFailureMessages::failureMessage(sw, std::make_exception_ptr(std::runtime_error("Signed in."))),
              "Umeingia.");
    EXPECT_EQ(OrvikFailureMessages::failureMessage(sw, std::make_exception_ptr(42)), "");
    EXPECT_EQ(OrvikFailureMessages::failureMessage(sw, std::string("Unlocked.")), "Imefunguliwa.");
    EXPECT_EQ(OrvikFailureMessages::failureMessage(sw, "Sign-in failed."), "Kuingia kumeshindikana.");

    const auto toSentence = OrvikFailureMessages::boundTo(sw);
    EXPECT_EQ(toSentence("workspace 9 is not open"), "Eneo la kazi 9 halijafunguliwa");
    EXPECT_EQ(OrvikFailureMessages::boundTo(OrvikLocalizationsEn())("Signed in."), "Signed in.");
}

TEST(FailureMessages, RecognisedTextsAreTheFailureAreaAndTheOtherAreas) {
    const auto& texts = OrvikFailureMessages::recognisedTexts();
    EXPECT_EQ(texts.size(), 251);
    int failureArea = 0;
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        EXPECT_FALSE((OrvikLocalizationsSw().*(it.value()))().isEmpty()) << it.key().toStdString();
        for (const auto& m : orvik_ui::l10n::OrvikLocalizations::messages())
            if (m.text == it.value() && m.key.starts_with("failure")) ++failureArea;
    }
    EXPECT_EQ(failureArea, 186);
}

TEST(FailureTemplate, PlaceholdersTakeAsLittleAsTheRestAllows) {
    struct Case {
        const char* pattern;
        const char* text;
        std::optional<QStringList> captures;
    };
    const Case cases[] = {
        {"unknown import field: {target}.{field}", "unknown import field: a.b.c", QStringList{"a", "b.c"}},
        {"could not read {path}: {reason}", "could not read x: y: z", QStringList{"x", "y: z"}},
        {"could not read {path}: {reason}", "could not read : ", QStringList{"", ""}},
        {"could not make {path}: {reason}", "could not make p: one\ntwo", QStringList{"p", "one\ntwo"}},
        // A later occurrence is taken when the earliest leaves no match for the rest.
        {"{a} to {b} now", "x to y to z now", QStringList{"x", "y to z"}},
        {"{a}, end", "one, two, end", QStringList{"one, two"}},
        {"workspace {handle} is not open", "workspace 3 is not open!", std::nullopt},
        {"PIN must be exactly {count} digits.", "PIN must be exactly 12 digits.", QStringList{"12"}},
        {"PIN must be exactly {count} digits.", "PIN must be exactly 1 2 digits.", std::nullopt},
    };
    for (const Case& c : cases) {
        const FailureTemplate t(QString::fromUtf8(c.pattern), {"count"});
        EXPECT_EQ(t.match(QString::fromUtf8(c.text)), c.captures) << c.pattern << " / " << c.text;
    }
}

}  // namespace
