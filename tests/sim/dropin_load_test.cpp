// The program's own loader finds the drop-in simulator by the driver's ordinary name. The library search
// path is fixed when a process starts, so the test runs itself again as a child with LD_LIBRARY_PATH set.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstring>

#include "device/d2xx_loader.h"

namespace {

// Name of the environment variable that marks the child run; the parent test below sets it to "1",
// and the child test skips whenever it is empty or unset.
constexpr const char* kChildVariable = "ORV_SIM_DROPIN_CHILD";

// Runs only inside the child process.
TEST(DropInChild, LoadsByNameListsTheTrackerAndReadsItsVersion) {
    // Skipping here keeps a plain run of the binary from loading the library by name. The parent's
    // search path was fixed at start without ORV_SIMLIB_DIR.
    if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "runs as the child of the test below";
    D2xxApi api;
    ASSERT_TRUE(LoadD2xx(api));  // the default name, "ftd2xx"
    ASSERT_TRUE(api.complete());

    d2xx::Dword count = 0;
    ASSERT_EQ(api.FT_ListDevices(&count, nullptr, d2xx::kListNumberOnly), d2xx::kOk);
    // The bus the child sees must hold exactly two devices, so the index loop below visits both.
    ASSERT_EQ(count, 2u);
    int tracker = -1;
    for (d2xx::Dword i = 0; i < count; ++i) {
        char description[64] = {};
        // In by-index mode the index itself travels in the first pointer argument, not a pointer
        // to it, and the description text is written into the buffer.
        ASSERT_EQ(api.FT_ListDevices(reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)), description,
                                     d2xx::kListByIndex | d2xx::kOpenByDescription),
                  d2xx::kOk);
        // Only the first 9 characters are compared, so "Orvantrix WiFi" matches. The tracker < 0
        // guard keeps the first match if several devices start with the same text.
        if (tracker < 0 && std::strncmp(description, "Orvantrix", 9) == 0) tracker = static_cast<int>(i);
    }
    // The tracker must be listed first, at index 0, which is also the index FT_Open takes below.
    ASSERT_EQ(tracker, 0);

    d2xx::Handle handle = nullptr;
    ASSERT_EQ(api.FT_Open(tracker, &handle), d2xx::kOk);
    ASSERT_EQ(api.FT_SetTimeouts(handle, 1000, 200), d2xx::kOk);
    // The optional call is there too, and the bridge keeps what is set.
    ASSERT_NE(api.FT_GetLatencyTimer, nullptr);
    ASSERT_EQ(api.FT_SetLatencyTimer(handle, 2), d2xx::kOk);
    std::uint8_t latency = 0;
    ASSERT_EQ(api.FT_GetLatencyTimer(handle, &latency), d2xx::kOk);
    EXPECT_EQ(latency, 2);
    char serial[16] = {};
    char description[64] = {};
    d2xx::Dword type = 0, id = 0;
    ASSERT_EQ(api.FT_GetDeviceInfo(handle, &type, &id, serial, description, nullptr), d2xx::kOk);
    EXPECT_STREQ(description, "Orvantrix WiFi");
    EXPECT_GT(std::strlen(serial), 0u);

    char command[] = "FL_READ_VERSION$";
    d2xx::Dword written = 0;
    // 16 is the length of "FL_READ_VERSION$" without its terminator, so the trailing NUL of the
    // array is not sent.
    ASSERT_EQ(api.FT_Write(handle, command, 16, &written), d2xx::kOk);
    char reply[101] = {};
    d2xx::Dword received = 0;
    // At most 100 bytes go into a 101-byte zeroed buffer, so the last byte stays zero and
    // EXPECT_STREQ always sees a terminated string.
    ASSERT_EQ(api.FT_Read(handle, reply, 100, &received), d2xx::kOk);
    EXPECT_EQ(received, 9u);
    EXPECT_STREQ(reply, "KTVR-3.09");

    char hardware[] = "GET_HVERSION";
    // 12 is the length of "GET_HVERSION"; again the NUL is not sent.
    ASSERT_EQ(api.FT_Write(handle, hardware, 12, &written), d2xx::kOk);
    unsigned char byte[100] = {};
    ASSERT_EQ(api.FT_Read(handle, byte, 100, &received), d2xx::kOk);
    EXPECT_EQ(received, 1u);
    // The hardware version comes back as one raw byte of value 4, not as the ASCII digit.
    EXPECT_EQ(byte[0], 4);
    api.FT_ResetDevice(handle);
    EXPECT_EQ(api.FT_Close(handle), d2xx::kOk);
}

TEST(DropIn, ProgramLoaderLoadsTheSimulatorByName) {
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This replaces any inherited LD_LIBRARY_PATH, so the dynamic loader resolves the driver's
    // ordinary name in the simulator's library directory first.
    env.insert("LD_LIBRARY_PATH", QStringLiteral(ORV_SIMLIB_DIR));
    // The child gets its own empty runtime directory, which is removed when runtime goes out of
    // scope after the child has finished.
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert(kChildVariable, "1");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The same test binary runs again, with a filter that selects only the child test.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=DropInChild.LoadsByNameListsTheTrackerAndReadsItsVersion"});
    // The child gets up to 60 seconds; a hung child fails the test here instead of blocking it.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    // A child that skipped, for example because the variable did not reach it, still exits with 0.
    // Only this check tells that case apart from a real pass.
    EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();
}

}  // namespace
