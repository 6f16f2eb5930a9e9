// The kernel binding's D2XX table: listing, opening (exclusive, refused), handles, and the entries the
// tracker's link never calls.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "kernel_port_fixture.h"

namespace {

// Asks for one port's text by index, passing the index as the pointer value that the by-index call
// takes. The buffer is prefilled with '#', so a text left without its terminator shows as "<not
// terminated>". A failing call shows its status as "<status N>".
std::string ListedText(const D2xxApi& api, int index, d2xx::Dword what) {
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    const d2xx::Status status = api.FT_ListDevices(
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(index)), buffer, d2xx::kListByIndex | what);
    if (status != d2xx::kOk) return "<status " + std::to_string(status) + ">";
    if (!std::memchr(buffer, '\0', sizeof buffer)) return "<not terminated>";
    return buffer;
}

// Starts at 999 so that a call which does not write the count cannot pass as zero ports.
d2xx::Dword Count(const D2xxApi& api) {
    d2xx::Dword n = 999;
    EXPECT_EQ(api.FT_ListDevices(&n, nullptr, d2xx::kListNumberOnly), d2xx::kOk);
    return n;
}

// Selects the serial number instead of the description, as the listing checks below show.
constexpr d2xx::Dword kBySerial = 1;

using KernelTable = KernelPortTest;

TEST_F(KernelTable, IsComplete) {
    EXPECT_TRUE(api.complete());
}

// With a second port added the tree holds two; indices 2 and -1 lie outside it, and both get the
// same refusal.
TEST_F(KernelTable, ListsThePortsOfTheTreeNamedByTheEnvironment) {
    AddPort("ttyUSB1", "1-2", "FT232R USB UART", "A50285BI", "/dev/null");
    EXPECT_EQ(Count(api), 2u);
    EXPECT_EQ(ListedText(api, 0, d2xx::kOpenByDescription), "Orvantrix WiFi");
    EXPECT_EQ(ListedText(api, 0, kBySerial), "OV000001");
    EXPECT_EQ(ListedText(api, 1, d2xx::kOpenByDescription), "FT232R USB UART");
    EXPECT_EQ(ListedText(api, 2, d2xx::kOpenByDescription), "<status 2>");
    EXPECT_EQ(ListedText(api, -1, d2xx::kOpenByDescription), "<status 2>");

    unsetenv("ORV_SYSFS_ROOT");
    // The new root names a directory that was never created, so a count read afresh finds no port.
    setenv("ORV_SYSFS_ROOT", dir.filePath("elsewhere").toUtf8().constData(), 1);
    EXPECT_EQ(Count(api), 0u) << "the root is read at every listing";
}

TEST_F(KernelTable, TextsAreCutToTheDriverBuffersAndTerminated) {
    AddPort("ttyUSB1", "1-2", "Orvantrix WiFi " + std::string(100, 'x'), "SERIAL-LONGER-THAN-SIXTEEN",
            "/dev/null");
    const std::string description = ListedText(api, 1, d2xx::kOpenByDescription);
    // The 115-character description is cut to 63 characters plus the terminator of a 64-byte
    // buffer.
    EXPECT_EQ(description.size(), 63u);
    EXPECT_EQ(description.rfind("Orvantrix WiFi xxx", 0), 0u);
    // The serial keeps 15 of its characters and the terminator, as in a 16-byte buffer.
    EXPECT_EQ(ListedText(api, 1, kBySerial), "SERIAL-LONGER-T");
}

// Each call lacks something the answer needs: somewhere to put the count, a buffer for the text,
// or a flag saying which text.
TEST_F(KernelTable, ListingRefusesWhatItCannotAnswer) {
    char buffer[64];
    EXPECT_EQ(api.FT_ListDevices(nullptr, nullptr, d2xx::kListNumberOnly), d2xx::kInvalidParameter);
    EXPECT_EQ(api.FT_ListDevices(nullptr, nullptr, d2xx::kListByIndex | d2xx::kOpenByDescription),
              d2xx::kInvalidParameter);
    EXPECT_EQ(api.FT_ListDevices(nullptr, buffer, d2xx::kListByIndex), d2xx::kInvalidParameter)
        << "neither description nor serial asked";
    EXPECT_EQ(api.FT_ListDevices(nullptr, buffer, 0), d2xx::kInvalidParameter);
}

TEST_F(KernelTable, ListsAllIntoTheCallersBuffers) {
    AddPort("ttyUSB1", "1-2", "FT232R USB UART", "A50285BI", "/dev/null");
    char first[64] = {}, second[64] = {};
    char* buffers[] = {first, second, nullptr};
    d2xx::Dword n = 0;
    // This flag fills the caller's null-ended array of buffers, one per port in index order, and
    // sets n to the port count.
    ASSERT_EQ(api.FT_ListDevices(buffers, &n, 0x20000000u | d2xx::kOpenByDescription), d2xx::kOk);
    EXPECT_EQ(n, 2u);
    EXPECT_STREQ(first, "Orvantrix WiFi");
    EXPECT_STREQ(second, "FT232R USB UART");
}

TEST_F(KernelTable, OpensThePortAtThePowerOnLineSettingsRawAndFlushed) {
    // Sent before the open, these bytes must be flushed by it, which the status check at the end
    // proves.
    pty.Send("stale bytes from before the open");
    ASSERT_EQ(OpenFirst(), d2xx::kOk);
    ASSERT_NE(handle, nullptr);
    termios t{};
    ASSERT_EQ(tcgetattr(pty.Master(), &t), 0) << "a pseudo-terminal's far side shows the port's settings";
    // The expected settings: 9600 baud each way, 8 data bits, no parity, one stop bit, no hardware
    // or software flow control, no hang-up on close, modem lines ignored, no line editing, echo or
    // signals, and no input translation or output processing.
    EXPECT_EQ(cfgetispeed(&t), B9600);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS | HUPCL), 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);

    d2xx::Dword rx = 99, tx = 99, event = 99;
    ASSERT_EQ(api.FT_GetStatus(handle, &rx, &tx, &event), d2xx::kOk);
    EXPECT_EQ(rx, 0u) << "bytes that came before the open are dropped";
}

TEST_F(KernelTable, SecondOpenerInTheSameProgramIsRefusedAsInUse) {
    ASSERT_EQ(OpenFirst(), d2xx::kOk);
    d2xx::Handle second = nullptr;
    EXPECT_EQ(api.FT_Open(0, &second), d2xx::kDeviceNotOpened);
    EXPECT_EQ(second, nullptr);
}

TEST_F(KernelTable, PortLockedByAnotherProcessIsRefusedAsInUse) {
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const std::string node = devRoot + "/ttyUSB0";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child holds the lock between two pipe messages: ready reports whether it got the lock,
    // and its blocking read on done keeps it alive, and with it the lock, until the parent has
    // tried to open.
    if (child == 0) {
        // Another program that takes the port's lock, as this one does.
        const int fd = open(node.c_str(), O_RDWR | O_NOCTTY);
        // LOCK_NB makes the child report 'n' instead of blocking if the lock is already taken.
        const char verdict = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        if (write(ready[1], &verdict, 1) != 1) _exit(1);
        char byte;
        if (read(done[0], &byte, 1) < 0) _exit(1);
        _exit(0);
    }
    char verdict = 0;
    ASSERT_EQ(read(ready[0], &verdict, 1), 1);
    EXPECT_EQ(verdict, 'y');
    // The child holds the lock, so the open must fail even though no handle in this program is
    // open.
    EXPECT_EQ(OpenFirst(), d2xx::kDeviceNotOpened);
    EXPECT_EQ(handle, nullptr);
    ASSERT_EQ(write(done[1], "x", 1), 1);
    int status = 0;
    // Waiting for the child makes sure its descriptor, and so its lock, is gone before the last
    // open.
    waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);

    EXPECT_EQ(OpenFirst(), d2xx::kOk) << "free again once the other program ended";
}

struct RefusedOpen {
    const char* name;
    int error;
    d2xx::Status expected;
};

void PrintTo(const RefusedOpen& c, std::ostream* os) {
    *os << c.name;
}

// A global because RefusingOpen has to fit a plain function pointer and cannot capture the case's
// error.
int refusal = 0;
// Fails every open with errno set to refusal, so the binding sees the error that a real open could
// give.
int RefusingOpen(const char*, int) {
    errno = refusal;
    return -1;
}

class KernelTableRefusedOpen : public KernelPortTest, public ::testing::WithParamInterface<RefusedOpen> {};

// Listing reads the tree and does not open the node, so a port that cannot be opened is still
// listed. The errno decides the status: EACCES, EPERM and ENODEV give kDeviceNotFound, while EBUSY
// and EIO give kDeviceNotOpened. Resetting to nullptr brings back the real open.
TEST_P(KernelTableRefusedOpen, GivesTheDriverLibrarysStatus) {
    refusal = GetParam().error;
    SetSerialOpenFunction(&RefusingOpen);
    EXPECT_EQ(ListedText(api, 0, d2xx::kOpenByDescription), "Orvantrix WiFi")
        << "a port the user may not open is still listed";
    EXPECT_EQ(OpenFirst(), GetParam().expected);
    EXPECT_EQ(handle, nullptr);
    SetSerialOpenFunction(nullptr);
    EXPECT_EQ(OpenFirst(), d2xx::kOk);
}

INSTANTIATE_TEST_SUITE_P(Errors, KernelTableRefusedOpen,
                         ::testing::Values(RefusedOpen{"NoAccess", EACCES, d2xx::kDeviceNotFound},
                                           RefusedOpen{"NotPermitted", EPERM, d2xx::kDeviceNotFound},
                                           RefusedOpen{"HeldExclusively", EBUSY, d2xx::kDeviceNotOpened},
                                           RefusedOpen{"Gone", ENODEV, d2xx::kDeviceNotFound},
                                           RefusedOpen{"Other", EIO, d2xx::kDeviceNotOpened}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KernelTable, NodesThatAreMissingOrNoTerminalDoNotOpen) {
    // Index 1 links to a path that does not exist and gives kDeviceNotFound. Index 2 is /dev/null,
    // which exists but is no terminal, and gives kDeviceNotOpened. 3 and -1 lie outside the three
    // listed ports.
    AddPort("ttyUSB1", "1-2", "Orvantrix WiFi", "1", devRoot + "/nothing-here");
    AddPort("ttyUSB2", "1-3", "Orvantrix WiFi", "2", "/dev/null");
    d2xx::Handle h = nullptr;
    EXPECT_EQ(api.FT_Open(1, &h), d2xx::kDeviceNotFound);
    EXPECT_EQ(api.FT_Open(2, &h), d2xx::kDeviceNotOpened);
    EXPECT_EQ(api.FT_Open(3, &h), d2xx::kDeviceNotFound);
    EXPECT_EQ(api.FT_Open(-1, &h), d2xx::kDeviceNotFound);
    EXPECT_EQ(api.FT_Open(0, nullptr), d2xx::kInvalidParameter);
    EXPECT_EQ(h, nullptr);
}

// Five open-and-close rounds must each give a new handle value. The last of them, null, and a
// value never handed out must then be refused by every entry that takes a handle, a second close
// included.
TEST_F(KernelTable, AClosedHandleIsDeadForEveryEntryAndNeverComesBack) {
    std::set<d2xx::Handle> seen;
    d2xx::Handle stale = nullptr;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(OpenFirst(), d2xx::kOk);
        EXPECT_TRUE(seen.insert(handle).second) << "handle values are never reused";
        stale = handle;
        ASSERT_EQ(api.FT_Close(handle), d2xx::kOk);
        handle = nullptr;
    }
    char buffer[8];
    d2xx::Dword n = 0, rx = 0, tx = 0, event = 0, type = 0, id = 0;
    char serial[16], description[64];
    const d2xx::Handle handles[] = {stale, nullptr, reinterpret_cast<d2xx::Handle>(0x1234)};
    for (d2xx::Handle h : handles) {
        EXPECT_EQ(api.FT_Close(h), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_ResetDevice(h), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_Purge(h, 3), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_Read(h, buffer, 1, &n), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_Write(h, buffer, 1, &n), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_SetDivisor(h, 1), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_SetTimeouts(h, 1, 1), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_SetBaudRate(h, 9600), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_GetDeviceInfo(h, &type, &id, serial, description, nullptr), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_GetStatus(h, &rx, &tx, &event), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_GetQueueStatus(h, &rx), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_SetRts(h), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_SetDataCharacteristics(h, 8, 0, 0), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_SetFlowControl(h, 0, 0x11, 0x13), d2xx::kInvalidHandle);
        EXPECT_EQ(api.FT_SetLatencyTimer(h, 2), d2xx::kInvalidHandle);
        std::uint8_t latency = 0;
        EXPECT_EQ(api.FT_GetLatencyTimer(h, &latency), d2xx::kInvalidHandle);
    }
}

TEST_F(KernelTable, DeviceInfoIsThePortAsListedAtTheOpen) {
    ASSERT_EQ(OpenFirst(), d2xx::kOk);
    d2xx::Dword type = 0, id = 0;
    char serial[16], description[64];
    // Prefilled with '#' so that an unterminated copy would fail the string comparison.
    std::memset(serial, '#', sizeof serial);
    ASSERT_EQ(api.FT_GetDeviceInfo(handle, &type, &id, serial, description, nullptr), d2xx::kOk);
    EXPECT_STREQ(serial, "OV000001");
    EXPECT_STREQ(description, "Orvantrix WiFi");
    // The id packs vendor 0403 into the high half and product 6001 into the low half.
    EXPECT_EQ(id, 0x04036001u);
    EXPECT_EQ(type, 5u) << "0403:6001 is an FT232R";
    // Null out pointers are allowed: this call asks for nothing and still succeeds.
    EXPECT_EQ(api.FT_GetDeviceInfo(handle, nullptr, nullptr, nullptr, nullptr, nullptr), d2xx::kOk);
}

TEST_F(KernelTable, ResetAndPurgeEmptyTheReceiveQueue) {
    ASSERT_EQ(OpenFirst(), d2xx::kOk);
    d2xx::Dword rx = 0, tx = 0, event = 0;
    pty.Send("abcdef");
    // The bytes cross the pseudo-terminal asynchronously, so the loop polls up to 200 times at 5
    // ms for them before counting.
    for (int i = 0; i < 200 && rx == 0; ++i) {
        ASSERT_EQ(api.FT_GetStatus(handle, &rx, &tx, &event), d2xx::kOk);
        usleep(5000);
    }
    EXPECT_EQ(rx, 6u);
    ASSERT_EQ(api.FT_GetQueueStatus(handle, &rx), d2xx::kOk);
    EXPECT_EQ(rx, 6u);
    // Both status calls saw the 6 bytes; the reset must drop them.
    EXPECT_EQ(api.FT_ResetDevice(handle), d2xx::kOk);
    ASSERT_EQ(api.FT_GetStatus(handle, &rx, &tx, &event), d2xx::kOk);
    EXPECT_EQ(rx, 0u);

    pty.Send("xyz");
    // rx is 0 after the reset, so this loop waits again, now for "xyz".
    for (int i = 0; i < 200 && rx == 0; ++i) {
        ASSERT_EQ(api.FT_GetQueueStatus(handle, &rx), d2xx::kOk);
        usleep(5000);
    }
    // Mask 2 is the transmit side and mask 1 the receive side, as the counts after each purge
    // show.
    EXPECT_EQ(api.FT_Purge(handle, 2), d2xx::kOk);
    ASSERT_EQ(api.FT_GetQueueStatus(handle, &rx), d2xx::kOk);
    EXPECT_EQ(rx, 3u) << "purging the transmit side leaves received bytes";
    EXPECT_EQ(api.FT_Purge(handle, 1), d2xx::kOk);
    ASSERT_EQ(api.FT_GetQueueStatus(handle, &rx), d2xx::kOk);
    EXPECT_EQ(rx, 0u);
}

TEST_F(KernelTable, LineSettingsTheLinkNeverMakesAnswerSensibly) {
    ASSERT_EQ(OpenFirst(), d2xx::kOk);
    termios t{};
    // 115200 reaches the line, while 12345 is no such rate and is refused with status 7.
    EXPECT_EQ(api.FT_SetBaudRate(handle, 115200), d2xx::kOk);
    ASSERT_EQ(tcgetattr(pty.Master(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B115200);
    EXPECT_EQ(api.FT_SetBaudRate(handle, 12345), 7u) << "no such rate";

    // A pseudo-terminal keeps 8 data bits without parity whatever is asked; the stop bits show.
    EXPECT_EQ(api.FT_SetDataCharacteristics(handle, 7, 2, 2), d2xx::kOk);
    ASSERT_EQ(tcgetattr(pty.Master(), &t), 0);
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(api.FT_SetDataCharacteristics(handle, 8, 0, 0), d2xx::kOk);
    ASSERT_EQ(tcgetattr(pty.Master(), &t), 0);
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(api.FT_SetDataCharacteristics(handle, 9, 0, 0), d2xx::kInvalidParameter);
    EXPECT_EQ(api.FT_SetDataCharacteristics(handle, 8, 1, 0), d2xx::kInvalidParameter);
    EXPECT_EQ(api.FT_SetDataCharacteristics(handle, 8, 0, 5), d2xx::kInvalidParameter);

    // Mask 0x0400 turns IXON and IXOFF on and 0x0000 clears them; 0x0200 gets status 17, and an
    // unknown mask is a parameter error.
    EXPECT_EQ(api.FT_SetFlowControl(handle, 0x0400, 0x11, 0x13), d2xx::kOk);
    ASSERT_EQ(tcgetattr(pty.Master(), &t), 0);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
    EXPECT_EQ(api.FT_SetFlowControl(handle, 0x0000, 0, 0), d2xx::kOk);
    ASSERT_EQ(tcgetattr(pty.Master(), &t), 0);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(api.FT_SetFlowControl(handle, 0x0200, 0, 0), 17u) << "DTR/DSR: not supported";
    EXPECT_EQ(api.FT_SetFlowControl(handle, 0x1234, 0, 0), d2xx::kInvalidParameter);

    // The divisor, latency timer and RTS calls get the same status 17 as the unsupported flow
    // control.
    EXPECT_EQ(api.FT_SetDivisor(handle, 26), 17u);
    EXPECT_EQ(api.FT_SetLatencyTimer(handle, 2), 17u) << "a pseudo-terminal has no low-latency mode";
    EXPECT_EQ(api.FT_SetRts(handle), 17u) << "a pseudo-terminal has no modem lines";
}

// The latency timer is ftdi_sio's to set; the table reads it back from the port's attribute.
TEST_F(KernelTable, LatencyTimerIsReadFromThePortsAttribute) {
    ASSERT_EQ(OpenFirst(), d2xx::kOk);
    std::uint8_t latency = 99;
    EXPECT_EQ(api.FT_GetLatencyTimer(handle, &latency), 17u) << "no attribute in the tree";
    // The attribute's path for ttyUSB0 under the fake root; it does not exist until the first
    // WriteAttribute below.
    const std::string attribute = sysfs.Root() + "/class/tty/ttyUSB0/device/latency_timer";
    struct Case {
        const char* text;
        d2xx::Status status;
        std::uint8_t latency;
    };
    // Values that fit a byte are read back. 256 does not fit, and text or an empty file gives
    // status 17, like a missing attribute.
    for (const Case& c : {Case{"1", d2xx::kOk, 1}, Case{"16", d2xx::kOk, 16}, Case{"255", d2xx::kOk, 255},
                          Case{"256", 17, 0}, Case{"abc", 17, 0}, Case{"", 17, 0}}) {
        SCOPED_TRACE(c.text);
        FakeSysfs::WriteAttribute(attribute, c.text);
        // Reset each round so that a value left from an earlier case cannot pass.
        latency = 0;
        EXPECT_EQ(api.FT_GetLatencyTimer(handle, &latency), c.status);
        if (c.status == d2xx::kOk) {
            EXPECT_EQ(latency, c.latency);
        }
    }
    EXPECT_EQ(api.FT_GetLatencyTimer(handle, nullptr), d2xx::kInvalidParameter);
}

}  // namespace
