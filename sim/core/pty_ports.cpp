/*
 * Runs one background thread that keeps a PtyPort for each plugged bus device. Serve calls
 * FollowBus every kFollowMs, which attaches ports for newly plugged devices, passes on open
 * failures and drops ports whose devices are unplugged or gone. Between those calls it polls all
 * masters plus a wake pipe, then pumps each port. Ports() reads ports_ from other threads, so
 * every access takes mutex_. Stop wakes the poll through the pipe, joins the thread, then destroys
 * the ports.
 */
#include "core/pty_ports.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "core/sim_clock.h"
#include "core/sysfs_port_entry.h"

namespace sim {

namespace {

constexpr int kPumpMs = 2;              // how often replies due on the bus are looked for
constexpr std::int64_t kFollowMs = 10;  // how often plugs and open failures are looked for

}  // namespace

PtyPorts::PtyPorts(std::string sysfsRoot, std::string devRoot)
    : sysfsRoot_(std::move(sysfsRoot)), devRoot_(std::move(devRoot)) {}

bool PtyPorts::Start(std::string* error) {
    // A second Start while the thread runs succeeds without doing anything. After Stop the thread
    // is no longer joinable, so Start can run again.
    if (thread_.joinable()) return true;
    if (!UsableRoots(sysfsRoot_, devRoot_, error)) return false;
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error) *error = "cannot create a pipe";
        return false;
    }
    // Stale entries are cleared before the thread can attach new ports that might reuse their
    // names.
    RemoveStaleSysfsPortEntries(sysfsRoot_, devRoot_);
    stop_ = false;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void PtyPorts::Stop() {
    if (thread_.joinable()) {
        stop_ = true;
        // The byte only makes a waiting poll return at once, instead of after up to kPumpMs.
        const char byte = 1;
        if (write(wake_[1], &byte, 1) < 0) {
            // The thread also looks at stop_ at every turn.
        }
        thread_.join();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Destroying each PtyPort removes its description and hangs its pty up.
        ports_.clear();
    }
    for (int& fd : wake_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

std::vector<ServedPort> PtyPorts::Ports() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ServedPort> served;
    for (const auto& [id, port] : ports_) served.push_back(ServedPort{id, port->Tty(), port->PtyPath()});
    return served;
}

std::string PtyPorts::FreeName() const {
    // Called from FollowBus with mutex_ held. Returns the lowest name that no port here uses and
    // that is not taken under the sysfs root: with ttyUSB0 ours and ttyUSB1 taken there, the
    // result is ttyUSB2.
    for (int n = 0;; ++n) {
        const std::string name = "ttyUSB" + std::to_string(n);
        bool ours = false;
        for (const auto& [id, port] : ports_) ours = ours || port->Tty() == name;
        if (!ours && !SysfsPortNameTaken(sysfsRoot_, name)) return name;
    }
}

void PtyPorts::FollowBus() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (DeviceId id : Devices()) {
        const std::optional<DeviceInfo> info = Describe(id);
        const auto it = ports_.find(id);
        if (it != ports_.end()) {
            if (!info || !info->plugged) {
                ports_.erase(it);
            } else {
                it->second->FollowOpenFailure(info->openFailure);
            }
            continue;
        }
        if (!info || !info->plugged) continue;
        std::string error;
        // An Attach failure is dropped without a report. The device stays without a port and is
        // tried again at the next follow.
        if (auto port = PtyPort::Attach(id, FreeName(), sysfsRoot_, devRoot_, &error)) {
            ports_[id] = std::move(port);
        }
    }
    // Devices that left the bus altogether (a reset of the bus).
    const std::vector<DeviceId> present = Devices();
    for (auto it = ports_.begin(); it != ports_.end();) {
        const bool known = std::find(present.begin(), present.end(), it->first) != present.end();
        it = known ? std::next(it) : ports_.erase(it);
    }
}

void PtyPorts::Serve() {
    std::int64_t followedAt = -kFollowMs;
    std::vector<pollfd> fds;
    while (!stop_) {
        const std::int64_t now = MonotonicMs();
        if (now - followedAt >= kFollowMs) {
            FollowBus();
            followedAt = now;
        }
        // The pollfd list is rebuilt each turn because ports come and go. The lock is released
        // before poll, so Ports() is not held up during the wait.
        fds.assign(1, pollfd{wake_[0], POLLIN, 0});
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const auto& [id, port] : ports_) fds.push_back(pollfd{port->Master(), POLLIN, 0});
        }
        poll(fds.data(), fds.size(), kPumpMs);
        std::lock_guard<std::mutex> lock(mutex_);
        const std::int64_t pumpedAt = MonotonicMs();
        for (auto it = ports_.begin(); it != ports_.end();) {
            // A false Pump means the device left the bus, so its port is destroyed right away.
            it = it->second->Pump(pumpedAt) ? std::next(it) : ports_.erase(it);
        }
    }
}

}  // namespace sim
