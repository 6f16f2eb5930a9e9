// End to end on the drop-in simulator: the program's window, on the driver library found by name, records a
// minute of polling every group while the simulator's control tool injects faults and lays a key on the
// reader; played back in the same window, a seek to each of ten moments of that minute shows what every named
// control showed live then.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "base/reading_listener.h"
#include "recording/playback_controller.h"
#include "recording/recorder.h"
#include "recording/recordings.h"
#include "shown_controls.h"

namespace {

constexpr int kStartMs = 30000;
constexpr std::uint32_t kRecordMs = 60000;
constexpr std::uint32_t kEveryMs = kRecordMs / 10;

// The window's texts at the first view applied after each kEveryMs of the recording.
class TimedMoments : public ReadingListener {
  public:
    explicit TimedMoments(TMainForm& form) : form_(form) {}
    void Applied(const DecodedView& view, ReadingTime) override {
        // The 1-Wire search paints its indicators red from within its request, before the temperatures are
        // read; that view has no readings, and a seek lands on a whole step, so no moment is taken there.
        if (view.readings.empty()) return;
        const std::uint32_t ms = form_.Device().Port().Recording().Stamp(form_.Device().Port().clock().Now());
        if (ms < next_ || taken.size() >= 10) return;
        taken.push_back({ms, ShownControls(form_)});
        next_ = ms + kEveryMs;
        QThread::msleep(2);  // the next exchange is stamped after this moment, not within its millisecond
    }
    struct Moment {
        std::uint32_t ms;
        std::map<QString, QString> shown;
    };
    std::vector<Moment> taken;

  private:
    TMainForm& form_;
    std::uint32_t next_ = kEveryMs / 2;
};

// The simulator's control tool on this process's drop-in.
bool Tool(const QStringList& args) {
    QProcess tool;
    tool.start(
        QStringLiteral(ORV_SIMTOOL_PATH),
        QStringList{QStringLiteral("--pid"), QString::number(QCoreApplication::applicationPid())} + args);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

TEST(DropInRecordingChild, RecordsAMinuteWithFaultsAndPlaysItBack) {
    const QString out = qEnvironmentVariable("ORV_RECORDING_CHILD");
    if (out.isEmpty()) GTEST_SKIP() << "runs as the child of DropInRecording";
    QTemporaryDir settings;
    TMainForm form(nullptr, SettingsDirs{settings.path(), settings.path()});
    form.Recordings().SetFolderForTest(out);
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.btnStartPoll->isEnabled(); }, kStartMs));
    form.Recordings().RecordAction()->trigger();
    ASSERT_TRUE(form.Recordings().Recording().Running());
    const QString path = form.Recordings().Recording().Path();
    TimedMoments moments(form);
    form.Display().Listeners().Add(&moments);
    for (QCheckBox* box : {form.cbPollInputs, form.cbPollLLS, form.cbPollCAN, form.cbPollOW, form.cbPollGPS})
        box->setChecked(true);
    form.btnStartPollClick();
    ASSERT_NE(form.ActivePollThread, nullptr);

    QElapsedTimer elapsed;
    elapsed.start();
    QTest::qWait(5000);
    EXPECT_TRUE(Tool({QStringLiteral("touch"), QStringLiteral("ibutton"), QStringLiteral("0A1B2C3D4E5F")}));
    QTest::qWait(10000);
    EXPECT_TRUE(
        Tool({QStringLiteral("fault"), QStringLiteral("garble"), QStringLiteral("command=COUNTERS_TEST")}));
    QTest::qWait(10000);
    EXPECT_TRUE(Tool({QStringLiteral("fault"), QStringLiteral("silence"),
                      QStringLiteral("command=GPS_CONTROL"), QStringLiteral("count=3")}));
    QTest::qWait(10000);
    EXPECT_TRUE(Tool({QStringLiteral("fault"), QStringLiteral("truncate"),
                      QStringLiteral("command=INPUTS_TEST"), QStringLiteral("bytes=20")}));
    EXPECT_TRUE(
        Tool({QStringLiteral("set"), QStringLiteral("input"), QStringLiteral("2"), QStringLiteral("1")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return moments.taken.size() >= 10; }, 40000));
    form.btnStartPollClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.ActivePollThread == nullptr; }, 10000));
    form.Display().Listeners().Remove(&moments);
    form.Recordings().RecordAction()->trigger();
    ASSERT_FALSE(form.Recordings().Recording().Running());
    EXPECT_GE(moments.taken.back().ms, kRecordMs * 9 / 10);

    ASSERT_TRUE(form.Recordings().OpenRecording(path));
    form.Playback().Pause();
    for (const auto& moment : moments.taken) {
        form.Playback().Seek(moment.ms);
        EXPECT_EQ(ChangedControls(moment.shown, ShownControls(form)), std::vector<std::string>())
            << "at " << moment.ms;
    }
    form.Recordings().ClosePlayback();
}

TEST(DropInRecording, AMinuteRecordedWithFaultsPlaysBackAsItWasShown) {
    QTemporaryDir out;
    QTemporaryDir runtime;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORV_SIMLIB_DIR));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());  // the drop-in's own control socket
    env.insert(QStringLiteral("ORV_RECORDING_CHILD"), out.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=DropInRecordingChild.RecordsAMinuteWithFaultsAndPlaysItBack")});
    ASSERT_TRUE(child.waitForFinished(115000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.orvtrace")}, QDir::Files).size(), 1);
}

}  // namespace
