// The simulator's pseudo-terminal mode in-process: the bus's devices appear as ftdi_sio ports in a sysfs
// tree, and the kernel binding reaches the tracker through them, with the bus's latency and faults.
#include "core/pty_ports.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "core/sim_api.h"
#include "device/ftdi_serial_ports.h"
#include "device/kernel_serial_table.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Polls every 5 ms and returns true as soon as done() holds, or false at the first check after the
// deadline has passed.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds within = 5s) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class PtyMode : public ::testing::Test {
  protected:
    // The tracker is added before the plain adapter, so it becomes ttyUSB0 and device index 0. The
    // environment roots are set only after both ports exist.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sim::ResetBus();
        tracker = sim::AddTracker();
        adapter = sim::AddDevice("FT232R USB UART", "A50285BI");
        ports = std::make_unique<sim::PtyPorts>(sysfs, devRoot);
        std::string error;
        ASSERT_TRUE(ports->Start(&error)) << error;
        ASSERT_TRUE(WaitUntil([this] { return ports->Ports().size() == 2; }));
        setenv("ORV_SYSFS_ROOT", sysfs.c_str(), 1);
        setenv("ORV_DEV_ROOT", devRoot.c_str(), 1);
    }
    // The handle is closed before the ports go away. The variables are unset because setenv is
    // process-wide and would reach later tests.
    void TearDown() override {
        if (handle) api.FT_Close(handle);
        ports.reset();
        sim::ResetBus();
        unsetenv("ORV_SYSFS_ROOT");
        unsetenv("ORV_DEV_ROOT");
    }

    // Returns "name description" strings, which compare in one step in the WaitUntil checks below.
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const FtdiSerialPort& p : ListFtdiSerialPorts(sysfs))
            names.push_back(p.name + " " + p.description);
        return names;
    }

    // Opens the tracker's port through the kernel binding, with the link's time-outs.
    void OpenTracker() {
        ASSERT_EQ(api.FT_Open(0, &handle), d2xx::kOk);
        // The read time-out of 1000 ms matters in the unplug test, which expects the read to end
        // well before it.
        ASSERT_EQ(api.FT_SetTimeouts(handle, 1000, 200), d2xx::kOk);
    }

    // The status of an open of the tracker's port; a successful open is closed again at once.
    d2xx::Status OpenStatus() {
        d2xx::Handle h = nullptr;
        const d2xx::Status status = api.FT_Open(0, &h);
        if (status == d2xx::kOk) api.FT_Close(h);
        return status;
    }

    d2xx::Status Send(const std::string& command) {
        d2xx::Dword written = 0;
        return api.FT_Write(handle, const_cast<char*>(command.data()),
                            static_cast<d2xx::Dword>(command.size()), &written);
    }

    // A failed status call counts as nothing waiting, so WaitUntil keeps polling instead of
    // treating it as data.
    d2xx::Dword Waiting() {
        d2xx::Dword rx = 0, tx = 0, event = 0;
        return api.FT_GetStatus(handle, &rx, &tx, &event) == d2xx::kOk ? rx : 0;
    }

    // As the link reads a reply: wait for the first bytes, let them settle, read what is there.
    std::string Reply(std::chrono::milliseconds settle = 30ms) {
        if (!WaitUntil([this] { return Waiting() > 0; }, 2s)) return {};
        std::this_thread::sleep_for(settle);
        std::string reply(Waiting(), '\0');
        d2xx::Dword got = 0;
        api.FT_Read(handle, reply.data(), static_cast<d2xx::Dword>(reply.size()), &got);
        reply.resize(got);
        return reply;
    }

    // dir must be declared before sysfs and devRoot, because members are initialised in
    // declaration order and both paths are built from it.
    QTemporaryDir dir;
    const std::string sysfs = dir.filePath("sys").toStdString();
    const std::string devRoot = dir.filePath("dev").toStdString();
    std::unique_ptr<sim::PtyPorts> ports;
    sim::DeviceId tracker = 0, adapter = 0;
    const D2xxApi& api = KernelSerialTable();
    d2xx::Handle handle = nullptr;
};

TEST_F(PtyMode, DevicesAppearAsTheKernelsFtdiPorts) {
    const auto listed = ListFtdiSerialPorts(sysfs);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "ttyUSB0");
    EXPECT_EQ(listed[0].description, "Orvantrix WiFi");
    // 0x0403 and 0x6001 are FTDI's vendor ID and the FT232R product ID, as ftdi_sio ports report
    // them.
    EXPECT_EQ(listed[0].serial, "OV000001");
    EXPECT_EQ(listed[0].vendorId, 0x0403);
    EXPECT_EQ(listed[0].productId, 0x6001);
    EXPECT_EQ(listed[1].name, "ttyUSB1");
    EXPECT_EQ(listed[1].description, "FT232R USB UART");
    for (const sim::ServedPort& port : ports->Ports()) {
        // Each device node under devRoot is a symlink to the pseudo-terminal the simulator serves.
        const fs::path node = fs::path(devRoot) / port.tty;
        EXPECT_TRUE(fs::is_symlink(node));
        EXPECT_EQ(fs::read_symlink(node), port.ptyPath);
        EXPECT_EQ(port.ptyPath.rfind("/dev/pts/", 0), 0u);
    }
}

TEST_F(PtyMode, TheTrackerAnswersThroughTheKernelBinding) {
    OpenTracker();
    ASSERT_EQ(Send("FL_READ_VERSION$"), d2xx::kOk);
    char version[100] = {};
    d2xx::Dword got = 0;
    // Asking for exactly 9 bytes, the length of "KTVR-3.09", lets the read return once they arrive
    // instead of at its time-out.
    ASSERT_EQ(api.FT_Read(handle, version, 9, &got), d2xx::kOk);
    EXPECT_EQ(std::string(version, got), "KTVR-3.09");

    ASSERT_EQ(Send("INPUTS_TEST"), d2xx::kOk);
    EXPECT_EQ(Reply().rfind("INPUTS_STATE:", 0), 0u);
    const auto log = sim::CommandLog(tracker);
    ASSERT_EQ(log.size(), 2u) << "each write reached the tracker as one command";
    EXPECT_EQ(log[0].command, "FL_READ_VERSION$");
    EXPECT_EQ(log[1].command, "INPUTS_TEST");
}

TEST_F(PtyMode, UnplugTakesThePortAwayAndPlugBringsItBack) {
    OpenTracker();
    sim::Unplug(tracker);
    char buffer[16];
    d2xx::Dword got = 0;
    const auto start = std::chrono::steady_clock::now();
    // The unplug hangs up the pseudo-terminal, and the open read ends with an I/O error.
    EXPECT_EQ(api.FT_Read(handle, buffer, sizeof buffer, &got), d2xx::kIoError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms)
        << "the hang-up ends the read, not its time-out";
    ASSERT_TRUE(
        WaitUntil([this] { return Listed() == std::vector<std::string>{"ttyUSB1 FT232R USB UART"}; }));
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(devRoot) / "ttyUSB0")));

    sim::Plug(tracker);
    ASSERT_TRUE(WaitUntil([this] { return Listed().size() == 2; }));
    EXPECT_EQ(Listed()[0], "ttyUSB0 Orvantrix WiFi") << "the lowest free name again";
    EXPECT_EQ(Send("FL_READ_VERSION$"), d2xx::kIoError) << "the old handle belongs to the port that went";
    EXPECT_EQ(api.FT_Close(handle), d2xx::kOk);
    handle = nullptr;
    OpenTracker();
    ASSERT_EQ(Send("FL_READ_VERSION$"), d2xx::kOk);
    EXPECT_EQ(Reply(), "KTVR-3.09");
}

TEST_F(PtyMode, RemovalInTheMiddleOfAnExchange) {
    OpenTracker();
    // RemoveMidExchange unplugs the tracker while INPUTS_TEST is being answered: no reply byte
    // arrives, and the port list drops to the adapter alone.
    sim::Fault remove;
    remove.kind = sim::FaultKind::RemoveMidExchange;
    remove.command = "INPUTS_TEST";
    sim::InjectFault(tracker, remove);
    ASSERT_EQ(Send("INPUTS_TEST"), d2xx::kOk);
    char buffer[64];
    d2xx::Dword got = 0;
    EXPECT_EQ(api.FT_Read(handle, buffer, sizeof buffer, &got), d2xx::kIoError);
    EXPECT_EQ(got, 0u);
    EXPECT_TRUE(WaitUntil([this] { return Listed().size() == 1; }));
}

TEST_F(PtyMode, RepliesKeepTheBusLatencyAndFaults) {
    OpenTracker();
    sim::SetReplyLatencyMs(150);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Send("FL_READ_VERSION$"), d2xx::kOk);
    ASSERT_TRUE(WaitUntil([this] { return Waiting() > 0; }));
    // 140 ms rather than 150 leaves room for timer granularity.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 140ms);
    EXPECT_EQ(Reply(), "KTVR-3.09");
    // The latency goes back to 3 ms so the fault checks below are not slowed.
    sim::SetReplyLatencyMs(3);

    sim::Fault split;
    split.kind = sim::FaultKind::Split;
    split.gapMs = 400;
    sim::InjectFault(tracker, split);
    ASSERT_EQ(Send("FL_READ_VERSION$"), d2xx::kOk);
    // A 20 ms settle is far inside the 400 ms gap, so only "KTVR" is waiting. The next Reply waits
    // up to 2 s for the rest.
    EXPECT_EQ(Reply(20ms), "KTVR") << "the first piece alone, as the link would take it";
    EXPECT_EQ(Reply(), "-3.09") << "the second piece comes later";

    sim::Fault silence;
    silence.kind = sim::FaultKind::Silence;
    sim::InjectFault(tracker, silence);
    ASSERT_EQ(Send("FL_READ_VERSION$"), d2xx::kOk);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(Waiting(), 0u);

    sim::Fault garble;
    garble.kind = sim::FaultKind::Garble;
    sim::InjectFault(tracker, garble);
    ASSERT_EQ(Send("FL_READ_VERSION$"), d2xx::kOk);
    const std::string garbled = Reply();
    // Garble keeps the reply's length of 9 but changes its bytes.
    EXPECT_EQ(garbled.size(), 9u);
    EXPECT_NE(garbled, "KTVR-3.09");

    sim::Fault oversize;
    oversize.kind = sim::FaultKind::Oversize;
    oversize.bytes = 6000;
    sim::InjectFault(tracker, oversize);
    ASSERT_EQ(Send("FL_READ_VERSION$"), d2xx::kOk);
    std::string big(6000, '\0');
    d2xx::Dword got = 0;
    // The whole 6000 bytes are asked for at once; the read returns them within the 1000 ms read
    // time-out.
    ASSERT_EQ(api.FT_Read(handle, big.data(), 6000, &got), d2xx::kOk);
    EXPECT_EQ(got, 6000u) << "a reply larger than the line's buffer still arrives whole";
    EXPECT_EQ(big.rfind("KTVR-3.09#", 0), 0u);
}

// The port's latency_timer attribute is the bridge's timer, as ftdi_sio keeps the chip's: 16 at first, 1 in
// the driver's low-latency mode (which a pseudo-terminal cannot take, so the test writes it).
TEST_F(PtyMode, ThePortsLatencyTimerAttributeSetsTheBridge) {
    OpenTracker();
    std::uint8_t latency = 0;
    ASSERT_EQ(api.FT_GetLatencyTimer(handle, &latency), d2xx::kOk);
    EXPECT_EQ(latency, 16);
    EXPECT_EQ(sim::BridgeLatencyMs(tracker), 16u);
    // Writing the attribute reaches the bridge asynchronously, hence the WaitUntil before reading
    // the timer back through the binding.
    std::ofstream(sysfs + "/class/tty/ttyUSB0/device/latency_timer") << "1\n";
    EXPECT_TRUE(WaitUntil([this] { return sim::BridgeLatencyMs(tracker) == 1u; }));
    ASSERT_EQ(api.FT_GetLatencyTimer(handle, &latency), d2xx::kOk);
    EXPECT_EQ(latency, 1);
}

TEST_F(PtyMode, ALongReplyComesThroughThePortAsTheBridgeSendsIt) {
    sim::SetBridgeModel(true);
    // A long timer, so that the tail is seen waiting.
    std::ofstream(sysfs + "/class/tty/ttyUSB0/device/latency_timer") << "255\n";
    ASSERT_TRUE(WaitUntil([this] { return sim::BridgeLatencyMs(tracker) == 255u; }));
    OpenTracker();
    // The reply is 10 + 64 + 1 = 75 bytes.
    const std::string reply = "LLS_STATE:" + std::string(64, '5') + ";";
    sim::SetReplyOverride(tracker, "LLS_TEST", {reply});
    ASSERT_EQ(Send("LLS_TEST"), d2xx::kOk);
    ASSERT_TRUE(WaitUntil([this] { return Waiting() > 0; }));
    // 62 bytes are one 64-byte USB packet less its two status bytes, as FTDI chips send them. The
    // remaining 13 wait for the 255 ms timer.
    EXPECT_EQ(Waiting(), 62u) << "the full packet first";
    ASSERT_TRUE(WaitUntil([&] { return Waiting() == reply.size(); }));
    EXPECT_EQ(Reply(), reply);
}

TEST_F(PtyMode, AnOpenFailureOfTheDeviceShowsOnItsPort) {
    // kDeviceNotOpened makes the open itself fail, while the port stays listed with its
    // description.
    sim::SetOpenFailure(tracker, d2xx::kDeviceNotOpened);
    EXPECT_TRUE(WaitUntil([this] { return OpenStatus() == d2xx::kDeviceNotOpened; }))
        << "the port is held by another program";
    EXPECT_EQ(Listed()[0], "ttyUSB0 Orvantrix WiFi") << "the kernel knows the product text all the same";

    sim::SetOpenFailure(tracker, d2xx::kDeviceNotFound);
    const std::string pty = ports->Ports()[0].ptyPath;
    // One stat buffer is shared by both polling lambdas below.
    struct stat st {};
    // kDeviceNotFound takes away every access bit of the pseudo-terminal's node.
    EXPECT_TRUE(WaitUntil([&] { return stat(pty.c_str(), &st) == 0 && (st.st_mode & 0777) == 0; }))
        << "no access rights to the port's node";

    // Clearing the faults restores the access bits and lets opens succeed again.
    sim::ClearFaults(tracker);
    EXPECT_TRUE(WaitUntil([&] { return stat(pty.c_str(), &st) == 0 && (st.st_mode & 0777) != 0; }));
    EXPECT_TRUE(WaitUntil([this] { return OpenStatus() == d2xx::kOk; }));
}

TEST_F(PtyMode, StoppingTakesEveryPortAway) {
    ports->Stop();
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(fs::is_empty(devRoot));
}

TEST(PtyModeRoots, TheSystemsOwnDirectoriesAreRefused) {
    // Each pair is refused: "/sys" as the sysfs root, "/dev" as the device root,
    // "/sys/class/../.." because it resolves to "/", and an empty root.
    for (const auto& [sysfs, dev] : {std::pair{"/sys", "/tmp/x"}, std::pair{"/tmp/x", "/dev"},
                                     std::pair{"/sys/class/../..", "/tmp/x"}, std::pair{"", "/tmp/x"}}) {
        sim::PtyPorts ports(sysfs, dev);
        std::string error;
        EXPECT_FALSE(ports.Start(&error)) << sysfs << " " << dev;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
