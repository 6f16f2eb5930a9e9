// End to end: the real program on the drop-in simulator writes a trace with --trace, and orvantrix-replay of
// that trace ends in the texts the live window showed for the inputs and counters.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "app/main_form.h"
#include "app/program_options.h"
#include "groups/counters/counters_names.h"
#include "groups/inputs/inputs_names.h"
#include "support/program_sandbox.h"

namespace {

constexpr int kStartMs = 30000;
// Long enough for the counters to be asked twice (every 10 s).
constexpr int kPollMs = 11500;

// What the replay tool printed last for each control that got a text.
std::map<QString, QString> LastTexts(const QString& replayOutput) {
    std::map<QString, QString> texts;
    for (const QString& line : replayOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() >= 3 && (fields.size() == 3 || !fields[2].isEmpty())) texts[fields[1]] = fields[2];
    }
    return texts;
}

QString RunReplay(const QString& trace, int* exitCode) {
    QProcess replay;
    // In the language the window here shows, whatever the system's.
    replay.start(QStringLiteral(ORV_REPLAY_PATH), {QStringLiteral("--lang=ru"), trace});
    if (!replay.waitForFinished(60000)) {
        replay.kill();
        replay.waitForFinished();
    }
    *exitCode = replay.exitStatus() == QProcess::NormalExit ? replay.exitCode() : -1;
    return QString::fromUtf8(replay.readAllStandardOutput());
}

QStringList LabelNames() {
    QStringList names;
    for (const ControlNames& group : {inputs::Controls(), counters::Controls()}) {
        for (const ControlName& control : group) {
            if (control.kind == ControlKind::Label && !control.name.startsWith(QStringLiteral("Label")))
                names << control.name;
        }
    }
    return names;
}

// The child: the program's window on the driver library found by name (the drop-in simulator, through
// LD_LIBRARY_PATH), the trace switched on by the program's own command-line option, polling the inputs; at
// the end it writes what the window shows.
TEST(TraceChild, PollsWithATraceAndWritesWhatTheWindowShows) {
    const QString out = qEnvironmentVariable("ORV_TRACE_CHILD");
    if (out.isEmpty()) GTEST_SKIP() << "runs as the child of TraceEndToEnd";
    const ProgramOptions options = ParseProgramOptions(
        {QStringLiteral("orvantrix-control"), QStringLiteral("--trace"), out + "/run.trace"},
        QProcessEnvironment());
    ASSERT_TRUE(options.error.isEmpty());
    QTemporaryDir settings;
    TMainForm form(nullptr, SettingsDirs{settings.path(), settings.path()});
    ASSERT_TRUE(form.StartTrace(options.tracePath));
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.btnStartPoll->isEnabled(); }, kStartMs));
    form.cbPollInputs->setChecked(true);
    form.btnStartPollClick();
    ASSERT_NE(form.ActivePollThread, nullptr);
    QTest::qWait(kPollMs);
    form.btnStartPollClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.ActivePollThread == nullptr; }, 10000));

    QFile screen(out + "/screen.txt");
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    for (const QString& name : LabelNames()) {
        auto* label = qobject_cast<QLabel*>(form.FindControl(name));
        ASSERT_NE(label, nullptr) << name.toStdString();
        screen.write((name + QLatin1Char('\t') + label->text() + QLatin1Char('\n')).toUtf8());
    }
}

TEST(TraceEndToEnd, ReplayOfTheTraceEndsInWhatTheLiveWindowShowed) {
    QTemporaryDir out;
    QTemporaryDir runtime;
    QProcess child;
    QProcessEnvironment env = ProgramEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORV_SIMLIB_DIR));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());  // the drop-in's own control socket
    env.insert(QStringLiteral("ORV_TRACE_CHILD"), out.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TraceChild.PollsWithATraceAndWritesWhatTheWindowShows")});
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitCode(), 0);

    std::map<QString, QString> window;
    QFile screen(out.filePath(QStringLiteral("screen.txt")));
    ASSERT_TRUE(screen.open(QIODevice::ReadOnly));
    for (const QString& line :
         QString::fromUtf8(screen.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        window[fields[0]] = fields.value(1);
    }
    ASSERT_EQ(window.size(), static_cast<std::size_t>(LabelNames().size()));

    int exitCode = -1;
    const std::map<QString, QString> replayed =
        LastTexts(RunReplay(out.filePath(QStringLiteral("run.trace")), &exitCode));
    EXPECT_EQ(exitCode, 0);
    for (const auto& [name, text] : window) {
        const auto it = replayed.find(name);
        ASSERT_NE(it, replayed.end()) << name.toStdString() << " never shown by the replay";
        EXPECT_EQ(it->second, text) << name.toStdString();
    }
}

// The program itself, started with --trace on the drop-in simulator and polling the inputs from its settings,
// writes a trace that the replay tool reads from the identification on.
TEST(TraceEndToEnd, TheProgramWritesATraceItsReplayReads) {
    QTemporaryDir programDir;
    QTemporaryDir runtime;
    const QString program = QDir(programDir.path()).filePath(QStringLiteral("orvantrix-control"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_APP_PATH), program));
    QFile settings(QDir(programDir.path()).filePath(QStringLiteral("Velmorabench.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[COMMON]\nMainForm=100,100,800,560,1,0,0,0,1\n");  // inputs, started automatically
    settings.close();
    const QString trace = QDir(programDir.path()).filePath(QStringLiteral("run.trace"));

    QProcess app;
    QProcessEnvironment env = ProgramEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORV_SIMLIB_DIR));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    app.setProcessEnvironment(env);
    app.start(program, {QStringLiteral("--trace"), trace});
    ASSERT_TRUE(app.waitForStarted(10000));
    const auto traced = [&] {
        QFile file(trace);
        return file.open(QIODevice::ReadOnly) && file.readAll().count("COUNTERS_TEST ->") >= 1;
    };
    EXPECT_TRUE(QTest::qWaitFor(traced, kStartMs));
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitCode(), 0);

    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains(" FL_READ_VERSION$ -> KTVR-3.09\n")) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(" GET_HVERSION -> \\x04\n"));
    EXPECT_TRUE(text.contains(" START_TEST -> TEST_STARTED"));
    EXPECT_TRUE(text.contains(" STOP_CONTROL -> CONTROL_STOPPED")) << "the closing exchanges are traced too";

    int exitCode = -1;
    const std::map<QString, QString> replayed = LastTexts(RunReplay(trace, &exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(replayed.count(QStringLiteral("lblInCnt1")));
    EXPECT_TRUE(replayed.count(QStringLiteral("lblPowerVal")));
}

// A trace path that is a link (here to a file of the user's) is refused: the program says why on stderr,
// runs on without a trace, and the file behind the link keeps what it had.
TEST(TraceEndToEnd, TheProgramRefusesATracePathThatIsALinkAndSaysWhy) {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's own notes\n");
    file.close();
    const QString trace = dir.filePath(QStringLiteral("session.trace"));
    ASSERT_TRUE(QFile::link(notes, trace));

    QProcess app;
    QProcessEnvironment env = ProgramEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(ORV_SIMLIB_DIR));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(ORV_APP_PATH), {QStringLiteral("--trace"), trace});
    ASSERT_TRUE(app.waitForStarted(10000));
    QByteArray err;
    const auto said = [&] {
        err += app.readAllStandardError();
        return err.contains("cannot write the trace file");
    };
    EXPECT_TRUE(QTest::qWaitFor(said, kStartMs));
    EXPECT_EQ(app.state(), QProcess::Running);
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(10000));
    err += app.readAllStandardError();
    EXPECT_TRUE(err.contains((trace + QStringLiteral(": a symbolic link")).toUtf8())) << err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the user's own notes\n"));
}

}  // namespace
