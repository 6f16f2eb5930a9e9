// The control channel: the line protocol on the in-process bus, and the control tool reaching the
// simulator inside another running process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "core/control_protocol.h"
#include "core/control_socket.h"
#include "sim_test_client.h"
#include "support/program_sandbox.h"

namespace {

// Fixture for the line protocol: each test starts from an emptied bus holding a tracker and then
// one unrelated device. The "list" answer below shows these as ids 1 and 2, which is the numbering
// that "device 2" requests rely on.
class ControlProtocol : public ::testing::Test {
  protected:
    // Resetting first clears devices, faults and held values left by an earlier test. The tracker
    // is added before the other device, so it is the one FT_Open(0) reaches and the first tracker
    // that requests without "device N" act on.
    void SetUp() override {
        sim::ResetBus();
        tracker = sim::AddTracker();
        other = sim::AddDevice("FT232R USB UART", "A50285BI");
    }
    // Tearing down by resetting the bus keeps quirks, faults and held values set in one test out
    // of the next.
    void TearDown() override { sim::ResetBus(); }
    // rfind with position 0 tests only the prefix, so the answer must begin with "OK" and a
    // newline; any text after it, such as a listing, is allowed.
    static bool Ok(const std::string& answer) { return answer.rfind("OK\n", 0) == 0; }
    // Ids returned by AddTracker and AddDevice, used with IsPlugged, State and Describe to check
    // what a request changed.
    sim::DeviceId tracker = 0, other = 0;
};

TEST_F(ControlProtocol, BadRequestsAreRefusedWithAReason) {
    // Each entry is malformed in a different way: an unknown word, too few or too many arguments,
    // a number with trailing junk or too large, a value outside its range, an option with a bad
    // value, or a "device 2" request that only a tracker can take.
    const char* bad[] = {"",
                         "   ",
                         "frobnicate",
                         "input",
                         "input 0 1",
                         "input 9 1",
                         "input 1",
                         "input one 1",
                         "input 1 1x",
                         "input 1 99999999999",
                         "set input 3",
                         "touch",
                         "touch XYZ",
                         "touch 12345678901234567",
                         "fault",
                         "fault sideways",
                         "fault late delay=-5",
                         "fault late delay=abc",
                         "fault split pieces=1",
                         "fault split pieces=100000",
                         "fault silence count=0",
                         "fault silence count=-2",
                         "fault silence nonsense",
                         "fault silence colour=red",
                         "fault oversize bytes=0",
                         "fault open-fails status=0",
                         "fault open-fails status=300",
                         "firmware",
                         "firmware 3",
                         "firmware 3.9",
                         "firmware 3.099",
                         "firmware x.09",
                         "firmware 100.01",
                         "hardware 256",
                         "hardware -1",
                         "latency 99999",
                         "plug now",
                         "device",
                         "device 99 plug",
                         "device abc plug",
                         "device 2 input 1 1",
                         "quirk",
                         "quirk open-unnamed",
                         "quirk open-unnamed maybe",
                         "quirk open-unnamed on now",
                         "quirk list-fails 0",
                         "quirk list-fails 256",
                         "quirk list-fails x",
                         "quirk sideways on",
                         "serial",
                         "serial OV 2",
                         "serial 0123456789ABCDEF",
                         "serial \x01",
                         "set analog 5 100",
                         "set analog 0 100",
                         "set analog 3",
                         "set analog mains 100",
                         "set analog 3 99999999999",
                         "release",
                         "release analog",
                         "release analog 5",
                         "release input 1",
                         "set gps fix",
                         "set gps fix maybe",
                         "set gps lock on",
                         "device 2 set analog 3 100"};
    for (const char* request : bad) {
        // SCOPED_TRACE adds the request to each failure message, so a failing case can be told
        // apart from the others.
        SCOPED_TRACE(request);
        const std::string answer = sim::ExecuteControlRequest(request);
        EXPECT_EQ(answer.rfind("ERR ", 0), 0u) << answer;
        // Since "ERR " is four characters, a size above 5 demands a reason of at least two
        // characters after the prefix.
        EXPECT_GT(answer.size(), 5u);
    }
    // The second request is built with an explicit length of 11 so that the bytes after the
    // embedded NUL stay in it; a plain literal would end at the NUL.
    EXPECT_EQ(sim::ExecuteControlRequest(std::string(5000, 'x')).rfind("ERR ", 0), 0u);
    EXPECT_EQ(sim::ExecuteControlRequest(std::string("in\0put 1 1", 11)).rfind("ERR ", 0), 0u);
    // Nothing changed on the bus.
    EXPECT_TRUE(sim::IsPlugged(tracker));
    EXPECT_TRUE(sim::IsPlugged(other));
    d2xx::Handle h = nullptr;
    ASSERT_EQ(simtest::Api().FT_Open(0, &h), d2xx::kOk);
    // Finite timeouts on the handle, so that a missing reply ends Ask instead of blocking the
    // test.
    simtest::Api().FT_SetTimeouts(h, 1000, 200);
    EXPECT_EQ(simtest::Ask(h, "FL_READ_VERSION$"), "KTVR-3.09");
    EXPECT_EQ(simtest::Ask(h, "START_TEST"), "TEST_STARTED");
    simtest::Api().FT_Close(h);
}

TEST_F(ControlProtocol, RequestsActOnTheFirstTrackerOrTheNamedDevice) {
    // The answer is the OK line, then one tab-separated line per device: id, plug state, kind,
    // serial, description.
    EXPECT_EQ(
        sim::ExecuteControlRequest("list"),
        "OK\n1\tplugged\ttracker\tOV000001\tOrvantrix WiFi\n2\tplugged\tdevice\tA50285BI\tFT232R USB UART\n");
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("unplug")));
    EXPECT_FALSE(sim::IsPlugged(tracker));
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("plug")));
    EXPECT_TRUE(sim::IsPlugged(tracker));
    // Naming device 2 unplugs only that device; the tracker stays plugged.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("device 2 unplug")));
    EXPECT_FALSE(sim::IsPlugged(other));
    EXPECT_TRUE(sim::IsPlugged(tracker));

    // "set input" and plain "input" are both accepted. Input numbers count from 1, so input 6
    // lands in inputs[5] and input 7 in inputs[6].
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("set input 6 1")));
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("input 7 0")));
    EXPECT_EQ(sim::State(tracker).inputs[5], 1);
    EXPECT_EQ(sim::State(tracker).inputs[6], 0);
    // Sixteen hex digits are read as eight bytes, in order, into one key appended to iButtons; the
    // newest key is at the back.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("touch ibutton 01A1B2C3D4E5F607")));
    const auto keys = sim::State(tracker).iButtons;
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), (sim::OneWireAddress{0x01, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07}));

    // The firmware value is major.minor with a two-digit minor: 3.06 is accepted, while 3.9 and
    // 3.099 are refused above. The tracker then reports it in its version reply.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("firmware 3.06")));
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("hardware 3")));
    d2xx::Handle h = nullptr;
    ASSERT_EQ(simtest::Api().FT_Open(0, &h), d2xx::kOk);
    simtest::Api().FT_SetTimeouts(h, 1000, 200);
    EXPECT_EQ(simtest::Ask(h, "FL_READ_VERSION$"), "KTVR-3.06");
    EXPECT_EQ(simtest::Ask(h, "START_CONTROL"), "CONTROL_STARTED");

    // With count=1 only the next STOP_CONTROL goes unanswered: the first ask hears nothing within
    // 150 ms, and the second gets the normal reply.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("fault silence command=STOP_CONTROL count=1")));
    EXPECT_EQ(simtest::Ask(h, "STOP_CONTROL", 150), "");
    EXPECT_EQ(simtest::Ask(h, "STOP_CONTROL"), "CONTROL_STOPPED");
    // Truncation cuts the reply to its first three bytes, "CON". Here count=-1 is accepted, while
    // count=-2 was refused above. After "clear" the full reply returns.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("fault truncate bytes=3 count=-1")));
    EXPECT_EQ(simtest::Ask(h, "STOP_CONTROL"), "CON");
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("clear")));
    EXPECT_EQ(simtest::Ask(h, "STOP_CONTROL"), "CONTROL_STOPPED");

    // The log holds each received command after a tab, one per line.
    const std::string log = sim::ExecuteControlRequest("log");
    EXPECT_TRUE(Ok(log));
    EXPECT_NE(log.find("\tFL_READ_VERSION$\n"), std::string::npos);
    EXPECT_NE(log.find("\tSTOP_CONTROL\n"), std::string::npos);
    // The three bytes are 'A', byte 0x01 and a backslash. The log writes the control byte and the
    // backslash each as a \xNN escape, so an escape cannot be confused with a backslash that was
    // sent.
    simtest::Send(h, std::string("A\x01\\", 3));
    EXPECT_NE(sim::ExecuteControlRequest("log").find("\tA\\x01\\x5C\n"), std::string::npos);
    simtest::Api().FT_Close(h);

    // With this fault FT_Open returns the given status (2) instead of OK, until "clear faults"
    // removes it.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("fault open-fails status=2")));
    EXPECT_EQ(simtest::Api().FT_Open(0, &h), 2u);
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("clear faults")));
    EXPECT_EQ(simtest::Api().FT_Open(0, &h), d2xx::kOk);
    simtest::Api().FT_Close(h);
}

TEST_F(ControlProtocol, SupplyFixAndTheNextTrackersNumberHoldUntilReleasedOrPlugged) {
    d2xx::Handle h = nullptr;
    ASSERT_EQ(simtest::Api().FT_Open(0, &h), d2xx::kOk);
    simtest::Api().FT_SetTimeouts(h, 1000, 200);
    // Taken before any override so the released supply can be compared with it. The scenario moves
    // over time, hence a tolerance of 5 rather than equality.
    const int scenarioSupply = sim::State(tracker).supply;
    // Analog 3 and the name "supply" are the same value: it is set through the number here and
    // released through the name below. "backup" is named directly, and analog 1 takes a negative
    // value.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("set analog 3 257")));
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("set analog backup 180")));
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("analog 1 -5")));
    EXPECT_EQ(simtest::Ask(h, "INPUTS_TEST").substr(0, 13), "INPUTS_STATE:");
    const sim::TrackerState held = sim::State(tracker);
    EXPECT_EQ(held.supply, 257);
    EXPECT_EQ(held.backup, 180);
    EXPECT_EQ(held.analog1, -5);
    const std::string reply = simtest::Ask(h, "INPUTS_TEST");
    // The held values reach the tracker's own reply: analog 1 as -5, and supply and backup as the
    // last two fields before the semicolon.
    EXPECT_NE(reply.find(",-5,"), std::string::npos) << reply;
    EXPECT_NE(reply.find(",257,180;"), std::string::npos) << reply;
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("release analog supply")));
    EXPECT_NEAR(sim::State(tracker).supply, scenarioSupply, 5) << "the scenario's supply again";
    EXPECT_EQ(sim::State(tracker).backup, 180) << "the others stay held";

    // Forcing the fix off also drops the satellites to at most 2; forcing it on raises them to at
    // least 8.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("set gps fix off")));
    EXPECT_FALSE(sim::State(tracker).gps.valid);
    EXPECT_LE(sim::State(tracker).gps.satellites, 2);
    // GPS_STATE:latitude,longitude,valid,...: the third field.
    const auto validField = [&h] {
        const std::string gps = simtest::Ask(h, "GPS_CONTROL");
        const std::size_t first = gps.find(',');
        const std::size_t second = first == std::string::npos ? first : gps.find(',', first + 1);
        return second == std::string::npos ? std::string("?") : gps.substr(second + 1, 1);
    };
    EXPECT_EQ(validField(), "0");
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("set gps fix on")));
    EXPECT_TRUE(sim::State(tracker).gps.valid);
    EXPECT_GE(sim::State(tracker).gps.satellites, 8);
    EXPECT_EQ(validField(), "1");
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("release gps")));
    simtest::Api().FT_Close(h);

    // A new serial is accepted while the tracker is plugged but is not applied. Plugging a plugged
    // tracker does nothing either; only an unplug followed by a plug gives it the new number.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("serial OV000002")));
    EXPECT_EQ(sim::Describe(tracker)->serial, "OV000001") << "a plugged tracker keeps its number";
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("plug")));
    EXPECT_EQ(sim::Describe(tracker)->serial, "OV000001") << "plugging a plugged tracker changes nothing";
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("unplug")));
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("plug")));
    EXPECT_EQ(sim::Describe(tracker)->serial, "OV000002");
    ASSERT_EQ(simtest::Api().FT_Open(0, &h), d2xx::kOk);
    char serial[d2xx::kSerialBufferSize] = {};
    d2xx::Dword type = 0, id = 0;
    // The driver reports the new serial too, not only the simulator's own description.
    ASSERT_EQ(simtest::Api().FT_GetDeviceInfo(h, &type, &id, serial, nullptr, nullptr), d2xx::kOk);
    EXPECT_STREQ(serial, "OV000002");
    simtest::Api().FT_Close(h);
    // Backup was set long before the unplug and plug and is still held, so harness values outlast
    // replugging.
    EXPECT_EQ(sim::State(tracker).backup, 180) << "the harness stays as it was set";
}

TEST_F(ControlProtocol, QuirksChangeHowTheDriverLists) {
    d2xx::Handle h = nullptr;
    ASSERT_EQ(simtest::Api().FT_Open(0, &h), d2xx::kOk);
    // Description(0) is the listed description of index 0, the tracker, read while the tracker is
    // open.
    EXPECT_EQ(simtest::Description(0), "Orvantrix WiFi") << "open devices keep their description by default";
    // open-unnamed blanks the description only of devices that are open, and only while they are
    // open.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("quirk open-unnamed on")));
    EXPECT_EQ(simtest::Description(0), "");
    EXPECT_EQ(simtest::Description(1), "FT232R USB UART") << "a device nobody opened keeps it";
    simtest::Api().FT_Close(h);
    EXPECT_EQ(simtest::Description(0), "Orvantrix WiFi");
    ASSERT_EQ(simtest::Api().FT_Open(0, &h), d2xx::kOk);
    // Turning the quirk off restores the description even while the device stays open.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("quirk open-unnamed off")));
    EXPECT_EQ(simtest::Description(0), "Orvantrix WiFi");
    simtest::Api().FT_Close(h);

    // With list-fails set, listing fails with kOtherError and the helper shows "<failed>"; turning
    // it off restores the count of 2.
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("quirk list-fails 18")));
    d2xx::Dword n = 0;
    EXPECT_EQ(simtest::Api().FT_ListDevices(&n, nullptr, d2xx::kListNumberOnly), d2xx::kOtherError);
    EXPECT_EQ(simtest::Description(0), "<failed>");
    EXPECT_TRUE(Ok(sim::ExecuteControlRequest("quirk list-fails off")));
    EXPECT_EQ(simtest::Count(), 2u);
}

// A runtime directory of this test alone, so that simulators of other test runs stay out of sight.
QString RuntimeDir() {
    // Static, so every host and tool started by this test process shares one directory, and the
    // tool finds the host's socket there.
    static QTemporaryDir dir;
    return dir.path();
}

QProcessEnvironment Environment() {
    // The program environment plus the private runtime directory and a library path that makes the
    // host load the simulator's driver library.
    QProcessEnvironment env = ProgramEnvironment();
    env.insert("XDG_RUNTIME_DIR", RuntimeDir());
    env.insert("LD_LIBRARY_PATH", QStringLiteral(ORV_SIMLIB_DIR));
    return env;
}

// Runs the control tool and returns its exit code, with its output.
int RunTool(const QStringList& args, QString* out = nullptr, QString* err = nullptr) {
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(QStringLiteral(ORV_SIMTOOL_PATH), args);
    // -100 for a tool that does not end within 10 s and -101 for one that crashed, kept apart from
    // the tool's own exit codes.
    if (!tool.waitForFinished(10000)) return -100;
    if (out) *out = QString::fromUtf8(tool.readAllStandardOutput());
    if (err) *err = QString::fromUtf8(tool.readAllStandardError());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -101;
}

// Runs the simulator host next to the control tool and talks to it in lines over its standard
// input and output. The first line it prints is "ready", its pid, and a third word.
class HostProcess {
  public:
    explicit HostProcess(const QProcessEnvironment& env = Environment()) {
        const QString hostPath =
            QFileInfo(QStringLiteral(ORV_SIMTOOL_PATH)).absolutePath() + "/orvantrix-sim-host";
        process_.setProcessEnvironment(env);
        process_.start(hostPath, {});
    }
    // A host still running is asked to quit, its input is closed, and it is killed if it has not
    // ended after 5 s.
    ~HostProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.write("quit\n");
            process_.closeWriteChannel();
            if (!process_.waitForFinished(5000)) process_.kill();
        }
    }
    // Waits up to 10 s at a time for a whole line. It gives "<no answer>" instead of hanging when
    // none comes.
    QString Line() {
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(10000)) return QStringLiteral("<no answer>");
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Returns only the first line of the reply; a listing's further lines, ending with ".", are
    // read with Line.
    QString Ask(const char* line) {
        process_.write(line);
        process_.write("\n");
        return Line();
    }
    QProcess& Process() { return process_; }

  private:
    QProcess process_;
};

TEST(ControlTool, PlugsAndUnplugsTheTrackerOfARunningProgram) {
    HostProcess host;
    const QString ready = host.Line();
    ASSERT_TRUE(ready.startsWith("ready ")) << ready.toStdString();
    const QStringList words = ready.split(' ');
    ASSERT_EQ(words.size(), 3);
    const QString pid = words[1];
    EXPECT_EQ(words[2], "2");

    // The socket is the user's alone.
    struct stat st {};
    // The socket is named after the host's pid inside the test's runtime directory, so the tool
    // can reach it with --pid.
    const std::string socketPath = (RuntimeDir() + "/orvantrix-sim-" + pid + ".sock").toStdString();
    ASSERT_EQ(lstat(socketPath.c_str(), &st), 0) << socketPath;
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    QString out, err;
    ASSERT_EQ(RunTool({"--pid", pid, "list"}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.contains("Orvantrix WiFi")) << out.toStdString();
    EXPECT_TRUE(out.contains("FT232R USB UART"));

    // The tool's unplug changes what the host's driver sees: the count drops to 1 and only the
    // other device is listed.
    ASSERT_EQ(RunTool({"--pid", pid, "unplug"}), 0);
    EXPECT_EQ(host.Ask("count"), "1");
    EXPECT_EQ(host.Ask("list"), "FT232R USB UART");
    EXPECT_EQ(host.Line(), ".");

    ASSERT_EQ(RunTool({"--pid", pid, "plug"}), 0);
    EXPECT_EQ(host.Ask("count"), "2");
    EXPECT_EQ(host.Ask("list"), "Orvantrix WiFi");
    EXPECT_EQ(host.Line(), "FT232R USB UART");
    EXPECT_EQ(host.Line(), ".");

    // Without --pid the tool finds the newest running simulator: this one.
    EXPECT_EQ(RunTool({"unplug"}), 0);
    // Without --pid the tool reached this host, so its count drops.
    EXPECT_EQ(host.Ask("count"), "1");
    EXPECT_EQ(RunTool({"plug"}), 0);

    // Bad arguments: a clear message and a non-zero exit, and the simulator keeps serving.
    EXPECT_EQ(RunTool({"--pid", pid, "set", "input", "12", "1"}, &out, &err), 1);
    // Input 12 is refused by the tool itself with exit code 1, and the message names the argument.
    EXPECT_TRUE(err.contains("input")) << err.toStdString();
    EXPECT_EQ(RunTool({"--pid", pid, "fault", "sideways"}, &out, &err), 1);
    // A missing pid, a pid that is not a number, no arguments at all, and a pid with no simulator
    // each give a non-zero exit.
    EXPECT_NE(RunTool({"--pid"}), 0);
    EXPECT_NE(RunTool({"--pid", "abc", "list"}), 0);
    EXPECT_NE(RunTool({}), 0);
    EXPECT_NE(RunTool({"--pid", "999999999", "list"}, &out, &err), 0);
    EXPECT_EQ(RunTool({"--pid", pid, "list"}, &out), 0);
    // The count is back at 2 after the plug above, and no refused request changed it.
    EXPECT_EQ(host.Ask("count"), "2");

    // The log shows what the host's driver received (nothing was written to the tracker).
    EXPECT_EQ(RunTool({"--pid", pid, "log"}, &out), 0);
    // The log is empty because the host only listed and counted and never wrote to the tracker.
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();

    // Quitting ends the host with exit code 0, after which the tool can no longer reach its pid.
    host.Process().write("quit\n");
    ASSERT_TRUE(host.Process().waitForFinished(5000));
    EXPECT_EQ(host.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.Process().exitCode(), 0);
    // The socket went with the process.
    EXPECT_NE(RunTool({"--pid", pid, "list"}), 0);
}

TEST(ControlTool, OpenDevicesListUnnamedFromTheStartWhenTheEnvironmentSaysSo) {
    QProcessEnvironment env = Environment();
    // The variable switches open-unnamed on from the host's start, before any control request.
    env.insert("ORV_SIM_OPEN_UNNAMED", "1");
    HostProcess host(env);
    const QString ready = host.Line();
    ASSERT_TRUE(ready.startsWith("ready ")) << ready.toStdString();
    const QString pid = ready.split(' ').value(1);

    // The host's "open 0" opens the tracker and prints status 0, so the first listing line is
    // blank.
    ASSERT_EQ(host.Ask("open 0"), "0");
    EXPECT_EQ(host.Ask("list"), "");
    EXPECT_EQ(host.Line(), "FT232R USB UART");
    EXPECT_EQ(host.Line(), ".");
    ASSERT_EQ(RunTool({"--pid", pid, "quirk", "open-unnamed", "off"}), 0);
    EXPECT_EQ(host.Ask("list"), "Orvantrix WiFi");
    EXPECT_EQ(host.Line(), "FT232R USB UART");
    EXPECT_EQ(host.Line(), ".");

    ASSERT_EQ(RunTool({"--pid", pid, "quirk", "list-fails", "18"}), 0);
    // A failing count prints 0, unlike the real count of 2 once list-fails is off.
    EXPECT_EQ(host.Ask("count"), "0") << "the host prints 0 for a count that failed";
    ASSERT_EQ(RunTool({"--pid", pid, "quirk", "list-fails", "off"}), 0);
    EXPECT_EQ(host.Ask("count"), "2");
    QString out, err;
    EXPECT_EQ(RunTool({"--pid", pid, "quirk", "open-unnamed", "perhaps"}, &out, &err), 1);
    EXPECT_TRUE(err.contains("open-unnamed")) << err.toStdString();
    // Closes the handle the host opened above, with status 0.
    EXPECT_EQ(host.Ask("close"), "0");
}

// Sets XDG_RUNTIME_DIR for one test and restores it afterwards.
class RuntimeVariable {
  public:
    // Records both whether the variable was set and its value. The destructor then either restores
    // it or removes it, since a variable that is set but empty differs from one that is absent.
    RuntimeVariable() {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old) saved_ = old;
        had_ = old != nullptr;
    }
    ~RuntimeVariable() {
        if (had_)
            setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

  private:
    std::string saved_;
    bool had_ = false;
};

// ControlDirectory takes the runtime directory only when it is absolute and open to the owner
// alone. Otherwise it falls back to a directory named with the user id under /tmp.
TEST(ControlDirectory, UsesAPrivateRuntimeDirectoryElseAPrivateOneUnderTmp) {
    RuntimeVariable restore;
    const std::string fallback = "/tmp/orvantrix-sim-" + std::to_string(getuid());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString();
    // Set to owner-only explicitly, so the first expectation does not depend on the mode the
    // temporary directory was created with.
    ASSERT_EQ(chmod(path.c_str(), 0700), 0);
    setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    EXPECT_EQ(sim::ControlDirectory(true, nullptr).value_or(""), path);

    // A runtime directory open to others, a relative one, or none: the private directory under /tmp.
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
    // The same directory made readable by others is no longer used.
    EXPECT_EQ(sim::ControlDirectory(true, nullptr).value_or(""), fallback);
    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);
    EXPECT_EQ(sim::ControlDirectory(true, nullptr).value_or(""), fallback);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(sim::ControlDirectory(true, nullptr).value_or(""), fallback);
    struct stat st {};
    // The fallback then exists as a directory with no group or other permission bits.
    ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    // The socket path joins the directory and the pid, e.g. 42 gives orvantrix-sim-42.sock.
    EXPECT_EQ(sim::ControlSocketPath(fallback, 42), fallback + "/orvantrix-sim-42.sock");
}

}  // namespace
