#include "features/shared/file_preview_modal.hpp"
#include "features/shared/managed_file_picker.hpp"
#include "features/shared/share_text.hpp"
#include "features/shared/system_browser_launcher.hpp"

#include "orvik_native/bridge/wait_for.hpp"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <stdexcept>

namespace {

using namespace orvik_app::shared;
using orvik_native::bridge::waitForTask;

const orvik_ui::foundation::OrvikLocalizations kShareEn{QStringLiteral("en")};
const orvik_ui::foundation::OrvikLocalizations kShareSw{QStringLiteral("sw")};

TEST(SmsSplitNoteTest, PlainTextsGet160UnitsAndOthers70) {
    const QString e = QStringLiteral("é");
    const QString emoji = QStringLiteral("😀");
    const struct {
        const char* name;
        QString text;
        bool note;
    } cases[] = {
        {"160 plain", QString(160, 'a'), false},
        {"161 plain", QString(161, 'a'), true},
        {"70 with one accent", e + QString(69, 'a'), false},
        {"71 with one accent", e + QString(70, 'a'), true},
        // One code point beyond ASCII, but two UTF-16 units of length.
        {"emoji and 68", emoji + QString(68, 'a'), false},
        {"emoji and 69", emoji + QString(69, 'a'), true},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(smsSplitNote(c.text, kShareEn).has_value(), c.note) << c.name;
    EXPECT_EQ(smsSplitNote(QString(161, 'a'), kShareEn),
              "This list is longer than one SMS. Messaging apps send it as several messages; nothing is left out.");
    EXPECT_EQ(
        smsSplitNote(QString(161, 'a'), kShareSw),
        "Orodha hii ni ndefu kuliko SMS moja. Programu za ujumbe huituma kama ujumbe kadhaa; hakuna kinachoachwa.");
}

struct FakeMessenger : BarMessenger {
    std::vector<std::pair<QString, int>> bars;
    void showBar(const QString& text, int ms) override { bars.emplace_back(text, ms); }
};

struct FakeSheet : ShareSheet {
    Outcome outcome = Outcome::shared;
    bool throws = false;
    std::vector<std::pair<QString, std::optional<QString>>> asked;
    QCoro::Task<Outcome> share(QString text, std::optional<QString> subject) override {
        asked.emplace_back(text, subject);
        if (throws) throw std::runtime_error("the share service is gone");
        co_return outcome;
    }
};

TEST(ShareTextTest, SharingFallsBackToTheClipboardWithAConfirmation) {
    QWidget root, child(&root);
    root.setProperty("orvikLocale", "sw");
    FakeMessenger messenger;
    installBarMessenger(&root, &messenger);
    ASSERT_EQ(barMessengerOf(&child), &messenger);

    // This desktop has no share sheet: the text is copied.
    QGuiApplication::clipboard()->setText("before");
    EXPECT_TRUE(waitForTask(shareOrCopyText(&child, "PO-12: 3 x Sugar", QString("Purchase order"))));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "PO-12: 3 x Sugar");
    ASSERT_EQ(messenger.bars.size(), 1u);
    EXPECT_EQ(messenger.bars[0], (std::pair<QString, int>{"Imenakiliwa. Bandika kwenye WhatsApp au SMS.", 4000}));

    FakeSheet sheet;
    installShareSheet(&sheet);
    const struct {
        ShareSheet::Outcome outcome;
        bool throws;
        bool copies;
    } cases[] = {{ShareSheet::Outcome::shared, false, false},
                 {ShareSheet::Outcome::dismissed, false, false},
                 {ShareSheet::Outcome::unavailable, false, true},
                 {ShareSheet::Outcome::failed, false, true},
                 {ShareSheet::Outcome::shared, true, true}};
    int n = 0;
    for (const auto& c : cases) {
        sheet.outcome = c.outcome;
        sheet.throws = c.throws;
        messenger.bars.clear();
        QGuiApplication::clipboard()->setText("before");
        const QString text = QStringLiteral("text %1").arg(++n);
        EXPECT_TRUE(waitForTask(shareOrCopyText(&child, text)));
        EXPECT_EQ(sheet.asked.back().first, text);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copies ? text : QString("before")) << n;
        EXPECT_EQ(messenger.bars.size(), c.copies ? 1u : 0u) << n;
    }
    installShareSheet(nullptr);

    // Copying shows the English confirmation in an English view, and nothing without a messenger.
    QWidget english;
    english.setProperty("orvikLocale", "en");
    FakeMessenger englishBars;
    installBarMessenger(&english, &englishBars);
    EXPECT_TRUE(waitForTask(copyText(&english, "hello")));
    EXPECT_EQ(englishBars.bars.at(0).first, "Copied. Paste it into WhatsApp or SMS.");
    QWidget alone;
    EXPECT_TRUE(waitForTask(copyText(&alone, "alone")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "alone");
}

struct FakeRunner : ChildProcessRunner {
    ProcessOutcome next;
    QString program;
    QStringList arguments;
    QCoro::Task<ProcessOutcome> run(QString p, QStringList a) override {
        program = p;
        arguments = a;
        co_return next;
    }
};

QString launchFailure(SystemBrowserLauncher& launcher, const QString& address) {
    try {
        waitForTask(launcher.open(address));
    } catch (const DesktopConnectException& e) {
        return e.userMessage();
    }
    return QString();
}

TEST(SystemBrowserLauncherTest, TheOpenProgramsOutcomeBecomesTheUsersSentence) {
    FakeRunner runner;
    SystemBrowserLauncher launcher(&runner);
    const QString address = QStringLiteral("https://cloud.example/sign-in?x=1&y=$(reboot)");
    const struct {
        ProcessOutcome outcome;
        QString failure;
    } cases[] = {
        {{true, "", 0, ""}, ""},
        {{true, "", 1, "  no handler for https  \n"}, "no handler for https"},
        {{true, "", 1, "   "}, "Could not open Orvik Cloud in the browser."},
        {{false, "No such file or directory", -1, ""},
         "Could not open Orvik Cloud in the browser (" + browserOpenCommand(address).program +
             "): No such file or directory"},
    };
    for (const auto& c : cases) {
        runner.next = c.outcome;
        EXPECT_EQ(launchFailure(launcher, address), c.failure);
        // The address goes as one argument, never through a shell.
        EXPECT_EQ(runner.arguments, QStringList{address});
        EXPECT_EQ(runner.program, browserOpenCommand(address).program);
    }
}

TEST(SystemBrowserLauncherTest, TheSystemRunnerPassesArgumentsWithoutAShell) {
    SystemProcessRunner runner;
    // ls names the missing path exactly as given: nothing expanded it.
    const QString odd = QStringLiteral("/no-such-dir/$(echo x);*");
    const ProcessOutcome failed = waitForTask(runner.run("ls", {odd}));
    ASSERT_TRUE(failed.started);
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_TRUE(failed.errorOutput.contains(odd)) << failed.errorOutput.toStdString();
    const ProcessOutcome ok = waitForTask(runner.run("true", {}));
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitCode, 0);
    const ProcessOutcome missing = waitForTask(runner.run("/no/such/program", {}));
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.startError.isEmpty());
}

struct FakePicker : FilePicker {
    std::optional<QString> answer;
    QList<AcceptedTypeGroup> asked;
    int calls = 0;
    std::optional<QString> pickOne(const QList<AcceptedTypeGroup>& groups) override {
        ++calls;
        asked = groups;
        return answer;
    }
};

TEST(ManagedFilePickerTest, ACancelledDialogGivesNothingAndTheGroupsBecomeItsFilter) {
    FakePicker picker;
    installFilePicker(&picker);
    const QList<AcceptedTypeGroup> groups{{"PDF, PNG or JPEG", {"pdf", "png", "jpg", "jpeg"}},
                                          {"Images", {"png", "webp"}}};
    EXPECT_FALSE(pickManagedFile(groups));
    EXPECT_EQ(picker.calls, 1);
    EXPECT_EQ(picker.asked.size(), 2);
    picker.answer = QStringLiteral("/home/shop/evidence.pdf");
    EXPECT_EQ(pickManagedFile(), std::optional<QString>("/home/shop/evidence.pdf"));
    installFilePicker(nullptr);
    EXPECT_EQ(fileDialogFilter(groups), "PDF, PNG or JPEG (*.pdf *.png *.jpg *.jpeg);;Images (*.png *.webp)");
    EXPECT_EQ(fileDialogFilter({}), "");
}

TEST(FilePreviewTest, PicturesDecodeAndOtherBytesSayWhy) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    EXPECT_TRUE(filePreviewIsPdf("%PDF-1.7 ...", std::nullopt));
    EXPECT_FALSE(filePreviewIsPdf(png, std::nullopt));
    EXPECT_FALSE(filePreviewIsPdf(QByteArray(), std::nullopt));
    EXPECT_FALSE(filePreviewIsPdf("%PDF", false));  // the caller's flag wins
    EXPECT_TRUE(filePreviewIsPdf(png, true));

    QWidget en;
    en.setProperty("orvikLocale", "en");
    FilePreview shown(png, false, &en);
    EXPECT_EQ(shown.objectName(), "file.preview");
    EXPECT_TRUE(shown.decoded());
    EXPECT_EQ(shown.notice(), "");
    FilePreview broken(QByteArray(), false, &en);
    EXPECT_FALSE(broken.decoded());
    EXPECT_EQ(broken.notice(), "This image cannot be previewed.");
    QWidget sw;
    sw.setProperty("orvikLocale", "sw");
    FilePreview swahili("not a picture", false, &sw);
    EXPECT_EQ(swahili.notice(), "Picha hii haiwezi kuhakikiwa.");
    FilePreview pdf("%PDF-1.7", true, &en);
    EXPECT_TRUE(pdf.pdf());
}

TEST(FilePreviewTest, ThePreviewHeightStaysWithinTheScreen) {
    const struct {
        std::optional<double> available;
        double screen;
        double expected;
    } cases[] = {
        {std::nullopt, 1000, 700}, {900, 1000, 720}, {500, 1000, 500}, {std::nullopt, 250, 200}, {100, 1000, 200}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(filePreviewHeight(c.available, c.screen), c.expected) << c.screen;
}

}  // namespace
