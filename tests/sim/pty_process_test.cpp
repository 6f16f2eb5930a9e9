// orvantrix-sim-pty as a process: its ports reached through the kernel binding, controlled by the control
// tool, and taken away when it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "device/ftdi_serial_ports.h"
#include "device/kernel_serial_table.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// The simulator binary is started from the directory that holds the control tool named by
// ORV_SIMTOOL_PATH, while Control runs the tool itself by that full path.
const QString kSimDir = QFileInfo(QStringLiteral(ORV_SIMTOOL_PATH)).absolutePath();

// Polls done every 10 ms and returns true as soon as it holds; returns false only once the
// deadline has passed with done still false, so the default of 5 s allows roughly 500 polls.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds within = 5s) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Each test gets a fresh simulator process with its own sys and dev trees inside a temporary
// directory, and this process is pointed at the same trees through environment variables.
class PtyProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(runtime.isValid());
        // The simulator and the control tool are both given env, so they share this private
        // runtime directory rather than the user's.
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        process.setProcessEnvironment(env);
        process.start(kSimDir + "/orvantrix-sim-pty",
                      {"--sysfs", QString::fromStdString(sysfs), "--dev", QString::fromStdString(devRoot)});
        ASSERT_TRUE(process.waitForStarted(10000));
        // SetUp blocks until the simulator prints a line containing "ready ", reading its output
        // in chunks; the port lines printed before that stay in output for the tests to check, and
        // a failed wait prints what arrived so far.
        while (!output.contains("ready ")) {
            ASSERT_TRUE(process.waitForReadyRead(10000)) << output.toStdString();
            output += QString::fromUtf8(process.readAllStandardOutput());
        }
        // Set only after the simulator is ready and only in this test process, so code here that
        // reads these variables sees the simulator's trees; TearDown unsets them again.
        setenv("ORV_SYSFS_ROOT", sysfs.c_str(), 1);
        setenv("ORV_DEV_ROOT", devRoot.c_str(), 1);
    }
    void TearDown() override {
        // The handle is closed before the simulator is killed, and the kill happens only when a
        // test left the process running, since the first test ends it with SIGTERM itself.
        if (handle) api.FT_Close(handle);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        unsetenv("ORV_SYSFS_ROOT");
        unsetenv("ORV_DEV_ROOT");
    }

    // Runs the control tool against the simulator's pid with the given arguments; -100 means the
    // tool had not finished within 10 s, which no test expects, so a hang fails the ASSERT.
    int Control(const QStringList& args) {
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(ORV_SIMTOOL_PATH),
                   QStringList{"--pid", QString::number(process.processId())} + args);
        if (!tool.waitForFinished(10000)) return -100;
        return tool.exitCode();
    }

    // Counts the FTDI serial ports found under the simulator's sys tree; the tests expect two
    // while both are plugged.
    std::size_t Listed() { return ListFtdiSerialPorts(sysfs).size(); }

    // Writes command and reads up to n bytes within the handle's read timeout; a short or empty
    // reply is returned as it arrived, while the two marker strings tell a failed write from a
    // failed read.
    std::string Ask(const std::string& command, d2xx::Dword n) {
        d2xx::Dword written = 0, got = 0;
        if (api.FT_Write(handle, const_cast<char*>(command.data()), static_cast<d2xx::Dword>(command.size()),
                         &written) != d2xx::kOk) {
            return "<write failed>";
        }
        std::string reply(n, '\0');
        if (api.FT_Read(handle, reply.data(), n, &got) != d2xx::kOk) return "<read failed>";
        reply.resize(got);
        return reply;
    }

    // dir must stay declared before sysfs and devRoot, because members are initialised in
    // declaration order and both paths are taken from dir.
    QTemporaryDir dir, runtime;
    const std::string sysfs = dir.filePath("sys").toStdString();
    const std::string devRoot = dir.filePath("dev").toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess process;
    QString output;
    const D2xxApi& api = KernelSerialTable();
    // A null handle means no device is open, which TearDown checks before closing.
    d2xx::Handle handle = nullptr;
};

TEST_F(PtyProcess, ServesTheTrackerUntilItEnds) {
    EXPECT_TRUE(output.contains("ttyUSB0\t/dev/pts/")) << output.toStdString();
    EXPECT_TRUE(output.contains("\tOrvantrix WiFi\n")) << output.toStdString();
    ASSERT_EQ(Listed(), 2u);
    ASSERT_EQ(api.FT_Open(0, &handle), d2xx::kOk);
    ASSERT_EQ(api.FT_SetTimeouts(handle, 1000, 200), d2xx::kOk);
    EXPECT_EQ(Ask("FL_READ_VERSION$", 9), "KTVR-3.09");

    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(Listed(), 0u);
    EXPECT_TRUE(fs::is_empty(devRoot)) << "the nodes went with the ports";
    EXPECT_EQ(Ask("FL_READ_VERSION$", 9), "<write failed>");
}

TEST_F(PtyProcess, TheControlToolPlugsAndFaultsTheTrackerOnItsPort) {
    ASSERT_EQ(api.FT_Open(0, &handle), d2xx::kOk);
    // A 300 ms read timeout keeps the silenced reply from costing a full second.
    ASSERT_EQ(api.FT_SetTimeouts(handle, 300, 200), d2xx::kOk);
    ASSERT_EQ(Control({"fault", "silence"}), 0);
    // With the reply silenced, FT_Read succeeds with 0 bytes after the timeout, so Ask returns the
    // empty string rather than a failure marker.
    EXPECT_EQ(Ask("FL_READ_VERSION$", 9), "");
    EXPECT_EQ(Ask("FL_READ_VERSION$", 9), "KTVR-3.09") << "the fault was for one reply";
    ASSERT_EQ(Control({"firmware", "3.07"}), 0);
    EXPECT_EQ(Ask("FL_READ_VERSION$", 9), "KTVR-3.07");

    // Unplugging removes one of the two ports, so the handle opened on index 0 loses its device
    // and either the write or the read may fail.
    ASSERT_EQ(Control({"unplug"}), 0);
    EXPECT_TRUE(WaitUntil([this] { return Listed() == 1; }));
    const std::string reply = Ask("FL_READ_VERSION$", 9);
    EXPECT_TRUE(reply == "<write failed>" || reply == "<read failed>") << reply << ": the port hung up";
    ASSERT_EQ(Control({"plug"}), 0);
    EXPECT_TRUE(WaitUntil([this] { return Listed() == 2; }));
    // After plugging back, the old handle is closed and index 0 reopened; the reply shows that the
    // firmware set before the unplug is kept.
    api.FT_Close(handle);
    ASSERT_EQ(api.FT_Open(0, &handle), d2xx::kOk);
    ASSERT_EQ(api.FT_SetTimeouts(handle, 1000, 200), d2xx::kOk);
    EXPECT_EQ(Ask("FL_READ_VERSION$", 9), "KTVR-3.07");
}

TEST(PtyProcessOptions, RefusesTheSystemsDirectoriesAndBadUsage) {
    struct Case {
        QStringList args;
        int exitCode;
    };
    // Exit code 1 when the sys root is /sys or the dev root is /dev, 2 for a missing --dev or an
    // unknown option, and 0 for --help.
    const Case cases[] = {{{"--sysfs", "/sys", "--dev", "/tmp/orv-unused"}, 1},
                          {{"--sysfs", "/tmp/orv-unused", "--dev", "/dev"}, 1},
                          {{"--sysfs", "/tmp/orv-unused"}, 2},
                          {{"--colour"}, 2},
                          {{"--help"}, 0}};
    for (const Case& c : cases) {
        // Labels each failure with the arguments of its case.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess process;
        process.start(kSimDir + "/orvantrix-sim-pty", c.args);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), c.exitCode);
    }
}

}  // namespace
