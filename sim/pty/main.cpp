// orvantrix-sim-pty: the tracker simulator on pseudo-terminals, described as the kernel's FTDI serial
// driver describes its ports, so that a program that talks through that driver, or any serial terminal,
// reaches the simulated tracker. orvantrix-sim controls it as it controls the drop-in driver.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "core/control_server.h"
#include "core/pty_ports.h"
#include "core/sim_api.h"

namespace {

constexpr const char* kUsage =
    "usage: orvantrix-sim-pty --sysfs DIR --dev DIR\n"
    "Serves a simulated tracker (\"Orvantrix WiFi\", serial OV000001) and an unrelated FTDI adapter on\n"
    "pseudo-terminals. Each port is described under DIR of --sysfs as the kernel describes a port of its\n"
    "ftdi_sio driver, and its node is linked under DIR of --dev (ttyUSB0, ttyUSB1). Give the program the\n"
    "same directories as ORV_SYSFS_ROOT and ORV_DEV_ROOT. Prints the ports, then \"ready PID\"; runs until\n"
    "interrupted or terminated, then takes its ports away. Control it with orvantrix-sim.\n";

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "orvantrix-sim-pty: %s\n", problem);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sysfsRoot, devRoot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if ((arg == "--sysfs" || arg == "--dev") && i + 1 < argc) {
            (arg == "--sysfs" ? sysfsRoot : devRoot) = argv[++i];
            continue;
        }
        // Any other argument ends the program with status 2, and so does an option that has no
        // value after it.
        return Usage(("unknown or incomplete option: " + arg).c_str());
    }
    if (sysfsRoot.empty() || devRoot.empty()) return Usage("--sysfs and --dev are both needed");

    // Every thread started below inherits the blocked signals; this one waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, s);
    // Blocked before any thread starts, so only the sigwait below takes these signals.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a closed peer then returns an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);

    // The devices exist before the ports start, and the wait below compares the number of ports
    // with the number of devices.
    sim::AddTracker();
    sim::AddDevice("FT232R USB UART", "A50285BI");
    sim::PtyPorts ports(sysfsRoot, devRoot);
    std::string error;
    if (!ports.Start(&error)) {
        std::fprintf(stderr, "orvantrix-sim-pty: %s\n", error.c_str());
        return 1;
    }
    sim::ControlServer control;
    // Without control the ports are still served; only a message is printed.
    if (!control.Start(&error))
        std::fprintf(stderr, "orvantrix-sim-pty: no control channel: %s\n", error.c_str());

    // Gives the ports up to 5 s to appear, checking every 10 ms; after that the ones already
    // present are printed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ports.Ports().size() < sim::Devices().size() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const sim::ServedPort& port : ports.Ports()) {
        const auto info = sim::Describe(port.device);
        // A device that Describe does not know is printed with an empty description.
        std::printf("%s\t%s\t%s\n", port.tty.c_str(), port.ptyPath.c_str(),
                    info ? info->description.c_str() : "");
    }
    std::printf("ready %d\n", static_cast<int>(getpid()));
    std::fflush(stdout);

    int received = 0;
    // Blocks until one of the three signals arrives; after that the ports and the control channel
    // are stopped.
    sigwait(&stopSignals, &received);
    ports.Stop();
    control.Stop();
    return 0;
}
