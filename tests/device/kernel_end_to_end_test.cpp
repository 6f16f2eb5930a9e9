// The real program on the simulator's pseudo-terminals (orvantrix-sim-pty), reached through the kernel
// binding: it finds, identifies and polls the tracker there, and notices the port pulled out and plugged
// back. Once with --driver=kernel, once with both bindings, FTDI's side being the drop-in that lists its
// tracker unnamed and unopenable, as FTDI's library lists a tracker that ftdi_sio holds.
//
// Seen from outside through the command logs: a second "FL_READ_VERSION$" proves that the program saw the
// tracker missing and then found and identified it again.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>

namespace {

constexpr int kStartMs = 30000;
constexpr int kGenerousMs = 15000;
// Longer than the watcher's once-a-second look and a check.
constexpr int kUnpluggedMs = 2500;

const QString kSimDir = QFileInfo(QStringLiteral(ORV_SIMTOOL_PATH)).absolutePath();

class KernelEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const QTemporaryDir* dir : {&runtime_, &home_, &programDir_, &roots_})
            ASSERT_TRUE(dir->isValid());
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_RUNTIME_DIR", runtime_.path());
        env_.insert("HOME", home_.path());
        env_.insert("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")));
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        env_.insert("ORV_SYSFS_ROOT", roots_.filePath("sys"));
        env_.insert("ORV_DEV_ROOT", roots_.filePath("dev"));

        sim_.setProcessEnvironment(env_);
        sim_.start(kSimDir + "/orvantrix-sim-pty",
                   {"--sysfs", roots_.filePath("sys"), "--dev", roots_.filePath("dev")});
        ASSERT_TRUE(sim_.waitForStarted(10000));
        QString output;
        while (!output.contains("ready ")) {
            ASSERT_TRUE(sim_.waitForReadyRead(10000)) << output.toStdString();
            output += QString::fromUtf8(sim_.readAllStandardOutput());
        }
    }

    void TearDown() override {
        for (QProcess* process : {&app_, &sim_}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(10000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // A copy of the program in a private directory, its settings there: inputs polled, polling started as
    // soon as a tracker is identified.
    void StartProgram(const QStringList& arguments, const QProcessEnvironment& extra) {
        const QString program = programDir_.filePath(QStringLiteral("orvantrix-control"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_APP_PATH), program));
        QFile settings(programDir_.filePath(QStringLiteral("Velmorabench.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[COMMON]\nMainForm=120,140,800,550,1,0,0,0,1\n");
        settings.close();
        QProcessEnvironment env = env_;
        for (const QString& name : extra.keys()) env.insert(name, extra.value(name));
        app_.setProcessEnvironment(env);
        app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app_.start(program, arguments);
        ASSERT_TRUE(app_.waitForStarted(10000));
    }

    // Runs the control tool on the simulator in process pid; its output, or nothing when it failed.
    std::optional<QString> Tool(qint64 pid, const QStringList& args) {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start(QStringLiteral(ORV_SIMTOOL_PATH), QStringList{"--pid", QString::number(pid)} + args);
        if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit ||
            tool.exitCode() != 0) {
            return std::nullopt;
        }
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // How often the tracker on the pseudo-terminals received command.
    int Count(const QString& command) { return CountIn(sim_.processId(), command); }
    int CountIn(qint64 pid, const QString& command) {
        const auto log = Tool(pid, {QStringLiteral("log")});
        return log ? static_cast<int>(log->count(QStringLiteral("\t") + command + QStringLiteral("\n"))) : -1;
    }

    bool WaitForCount(const QString& command, int count, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs && app_.state() == QProcess::Running) {
            if (Count(command) >= count) return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Whether the program has a library of this file name mapped.
    bool ProgramMaps(const QString& fileName) {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(app_.processId()));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(fileName.toLocal8Bit());
    }

    // Found, identified and polled; then pulled out (the unplug actions), seen missing, plugged back (the
    // plug actions), found and identified again, polled again.
    void PolledThroughTheSerialPortAcrossAnUnplug(const std::function<void()>& unplug,
                                                  const std::function<void()>& plug) {
        ASSERT_TRUE(WaitForCount(QStringLiteral("FL_READ_VERSION$"), 1, kStartMs)) << "identified";
        ASSERT_TRUE(WaitForCount(QStringLiteral("GET_HVERSION"), 1, kGenerousMs));
        ASSERT_TRUE(WaitForCount(QStringLiteral("INPUTS_TEST"), 3, kGenerousMs)) << "polled";

        unplug();
        QThread::msleep(kUnpluggedMs);
        EXPECT_EQ(Count(QStringLiteral("FL_READ_VERSION$")), 1) << "nothing asked while unplugged";
        const int polled = Count(QStringLiteral("INPUTS_TEST"));
        plug();
        EXPECT_TRUE(WaitForCount(QStringLiteral("FL_READ_VERSION$"), 2, kGenerousMs))
            << "the removal or the return went unnoticed";
        EXPECT_TRUE(WaitForCount(QStringLiteral("INPUTS_TEST"), polled + 2, kGenerousMs)) << "polled again";
        EXPECT_EQ(app_.state(), QProcess::Running);
    }

    QTemporaryDir runtime_, home_, programDir_, roots_;
    QProcessEnvironment env_;
    QProcess sim_;
    QProcess app_;
};

TEST_F(KernelEndToEnd, ForcedKernelBindingPollsTheTrackerOnItsSerialPort) {
    QProcessEnvironment extra;
    extra.insert("LD_LIBRARY_PATH", ORV_SIMLIB_DIR);  // there, but not to be loaded
    const QString trace = programDir_.filePath(QStringLiteral("session.trace"));
    StartProgram({QStringLiteral("--driver=kernel"), QStringLiteral("--trace"), trace}, extra);
    const auto unplug = [this] {
        ASSERT_TRUE(Tool(sim_.processId(), {QStringLiteral("unplug")}).has_value());
    };
    const auto plug = [this] { ASSERT_TRUE(Tool(sim_.processId(), {QStringLiteral("plug")}).has_value()); };
    PolledThroughTheSerialPortAcrossAnUnplug(unplug, plug);
    EXPECT_FALSE(ProgramMaps(QStringLiteral("libftd2xx"))) << "FTDI's library was loaded";
    // A pseudo-terminal has no low-latency mode: the timer stays the port's own, read back from sysfs.
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("# latency timer: 2 ms refused (status 17), reads 16 ms\n"));
}

TEST_F(KernelEndToEnd, BothBindingsFindTheTrackerThatFtdiListsUnnamedOnItsSerialPort) {
    QProcessEnvironment extra;
    extra.insert("LD_LIBRARY_PATH", ORV_SIMLIB_DIR);
    extra.insert("ORV_SIM_HELD_BY_KERNEL", "1");
    StartProgram({}, extra);
    // Pulled out, the tracker leaves both: the drop-in's list in the program and its serial port.
    const auto both = [this](const QString& action) {
        ASSERT_TRUE(Tool(app_.processId(), {action}).has_value());
        ASSERT_TRUE(Tool(sim_.processId(), {action}).has_value());
    };
    PolledThroughTheSerialPortAcrossAnUnplug([&] { both(QStringLiteral("unplug")); },
                                             [&] { both(QStringLiteral("plug")); });
    EXPECT_TRUE(ProgramMaps(QStringLiteral("libftd2xx"))) << "FTDI's side was not the drop-in";
    const auto dropInLog = Tool(app_.processId(), {QStringLiteral("log")});
    ASSERT_TRUE(dropInLog.has_value());
    EXPECT_FALSE(dropInLog->contains(QStringLiteral("FL_READ_VERSION$"))) << dropInLog->toStdString();
}

}  // namespace
