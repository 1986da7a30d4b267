#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Starts the real executable over a temporary installation root.
class OrvikProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", root.path());
        env.insert("XDG_DATA_HOME", root.filePath("data"));
        env.insert("XDG_CONFIG_HOME", root.filePath("config"));
        env.insert("XDG_CACHE_HOME", root.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", root.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("ORVIK_THEME_MODE");
        process.setProcessEnvironment(env);
        process.setProgram(ORVIK_EXECUTABLE);
    }

    // Reads standard output until the first-frame line; its milliseconds, or -1.
    qint64 waitForFirstFrame(int timeoutMs) {
        static const QRegularExpression line("orvik: first frame painted after (\\d+) ms");
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            output += QString::fromUtf8(process.readAllStandardOutput());
            const auto match = line.match(output);
            if (match.hasMatch()) return match.captured(1).toLongLong();
        }
        return -1;
    }

    QTemporaryDir root;
    QProcess process;
    QString output;
};

TEST_F(OrvikProcess, PaintsItsFirstFrameAndStopsCleanlyOnTerminate) {
    process.start();
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    const qint64 firstFrameMs = waitForFirstFrame(30000);
    ASSERT_GE(firstFrameMs, 0) << output.toStdString() << process.readAllStandardError().toStdString();
    RecordProperty("first_frame_ms", static_cast<int>(firstFrameMs));
    // Resident memory once started, from the kernel's own count.
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    static const QRegularExpression rssLine("VmRSS:\\s+(\\d+) kB");
    const auto rss = rssLine.match(QString::fromLatin1(status.readAll()));
    ASSERT_TRUE(rss.hasMatch());
    const qint64 residentMb = rss.captured(1).toLongLong() / 1024;
    RecordProperty("resident_mb", static_cast<int>(residentMb));
    std::printf("first frame after %lld ms, resident %lld MB\n", static_cast<long long>(firstFrameMs),
                static_cast<long long>(residentMb));
    EXPECT_LT(residentMb, 250);

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitCode(), 0);
}

}  // namespace

namespace {

TEST(RunScript, WithoutADisplayItSaysSoInOneSentenceAndFails) {
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    script.setProcessEnvironment(env);
    script.start("bash", {QStringLiteral(ORVIK_SOURCE_DIR) + "/scripts/run"});
    ASSERT_TRUE(script.waitForFinished(30000));
    EXPECT_EQ(script.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(script.exitCode(), 0);
    const QString said = QString::fromUtf8(script.readAllStandardError()).trimmed();
    EXPECT_EQ(said,
              "Orvik needs a graphical display, and this machine has none (no DISPLAY or WAYLAND_DISPLAY is set).");
    EXPECT_TRUE(script.readAllStandardOutput().isEmpty());
}

}  // namespace
