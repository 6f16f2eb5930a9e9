#include "poll/poll_thread.h"

#include <QMetaObject>
#include <algorithm>
#include <vector>

#include "poll/exchange.h"
#include "poll/poll_intervals.h"

namespace {

constexpr std::uint32_t kGreetingCapacity = 1024;
constexpr std::uint32_t kGreetingTimeoutMs = 200;
constexpr std::uint32_t kFirstFirmwareWithTest = 307;
// Room for any reply of the poll cycle (the largest, the CAN data, is at most 5000 bytes), and the wait of
// an ordinary request.
constexpr std::uint32_t kLateReplyCapacity = 8192;
constexpr std::uint32_t kLateReplyTimeoutMs = 100;
// With nothing selected and the outputs acknowledged the thread waits for a stop or a change only; it looks
// at its clocks again after this long all the same.
constexpr std::uint32_t kIdleWaitMs = 60000;

using namespace poll_intervals;

// Step clocks of one pass; a step is due when more than its interval has passed since its stamp.
struct Clocks {
    std::uint32_t inputs = 0;
    std::uint32_t counters = 0;
    std::uint32_t lls = 0;
    std::uint32_t iButtons = 0;
    std::uint32_t temperatures = 0;
    std::uint32_t can = 0;
    std::uint32_t sync = 0;
    std::uint32_t gps = 0;
};

// Milliseconds from now until a step stamped at stamp is due: more than intervalMs must have passed.
std::uint32_t UntilDue(std::uint32_t stamp, std::uint32_t intervalMs, std::uint32_t now) {
    const std::uint32_t elapsed = Elapsed(stamp, now);
    return elapsed > intervalMs ? 0 : intervalMs + 1 - elapsed;
}

}  // namespace

TPollThread::TPollThread(TrackerPort& port, PollHost& host, const GroupSteps& steps, Clock& clock,
                         std::uint8_t hardwareVersion, std::uint32_t firmwareVersion)
    : port_(port),
      host_(host),
      steps_(steps),
      clock_(clock),
      firmwareVersion_(firmwareVersion),
      run_{port, *this, host.WindowDisplay(), clock,
           [this](const std::function<void()>& routine) { Synchronize(routine); }} {
    HardwareVersion = hardwareVersion;
}

// The end handler runs on the finished signal, which the thread sends just before it ends: make sure it
// has ended before the object goes.
TPollThread::~TPollThread() {
    Terminate();
    wait();
}

void TPollThread::Synchronize(const std::function<void()>& routine) {
    QObject* window = host_.WindowContext();
    if (!window || QThread::currentThread() == window->thread()) {
        routine();
        return;
    }
    // Returns also when the window goes away before the call has run: the queued call is then dropped.
    // The atomic pairs mark the hand-over both ways (the toolkit's own wait already orders it).
    handOver_.fetch_add(1, std::memory_order_release);
    QMetaObject::invokeMethod(
        window,
        [this, &routine] {
            handOver_.load(std::memory_order_acquire);
            routine();
            handOver_.fetch_add(1, std::memory_order_release);
        },
        Qt::BlockingQueuedConnection);
    handOver_.load(std::memory_order_acquire);
}

bool TPollThread::Request(GroupSteps::Request step) {
    return step != nullptr && step(run_);
}

void TPollThread::Show(GroupSteps::Show step) {
    if (step != nullptr) Synchronize([this, step] { step(run_); });
}

bool TPollThread::OneShot(GroupSteps::Request step) {
    return step == nullptr || step(run_);
}

void TPollThread::Execute() {
    EndCode = 0;
    OwDevices.clear();
    CanIds.clear();
    if (!port_.Open()) {
        EndCode = 1;
    } else {
        const std::uint32_t openedAt = clock_.Now();
        if (!Greet() || !SetUp()) {
            EndCode = 2;
        } else {
            RunPasses(openedAt);
        }
        Close();
    }
    OwDevices.clear();
    CanIds.clear();
    handOver_.fetch_add(1, std::memory_order_release);
}

bool TPollThread::Greet() {
    if (firmwareVersion_ >= kFirstFirmwareWithTest) {
        return ExchangeAcknowledged(port_, "START_TEST", "TEST_STARTED", kGreetingCapacity,
                                    kGreetingTimeoutMs);
    }
    return ExchangeAcknowledged(port_, "START_CONTROL", "CONTROL_STARTED", kGreetingCapacity,
                                kGreetingTimeoutMs);
}

bool TPollThread::SetUp() {
    if (PollLls && !OneShot(steps_.SendLlsAddresses)) return false;
    if (PollOw && !OneShot(steps_.ReadOwConfig)) return false;
    if (PollCan && !OneShot(steps_.StartCanSearch)) return false;
    return true;
}

void TPollThread::RunPasses(std::uint32_t openedAt) {
    Clocks clocks;
    clocks.lls = openedAt;
    const auto due = [this](std::uint32_t stamp, std::uint32_t intervalMs) {
        return UntilDue(stamp, intervalMs, clock_.Now()) == 0;
    };
    // The sync exchanges nothing while the selections stay as they are and the outputs are acknowledged: it
    // runs on a change, and every 50 ms while an output waits for the tracker's acknowledgement.
    const auto outputsPending = [this] { return OutputWish != OutputConfirmed; };
    // Once the program is closing, the rest of the pass is skipped: only the closing exchanges remain.
    const auto go = [this] { return !port_.Aborting(); };
    while (!isInterruptionRequested() && go()) {
        if (go() && PollInputs && due(clocks.inputs, kInputsMs)) {
            if (Request(steps_.RequestInputs)) Show(steps_.ShowInputs);
            clocks.inputs = clock_.Now();
        }
        if (go() && PollInputs && due(clocks.counters, kCountersMs)) {
            clocks.counters = clock_.Now();
            if (Request(steps_.RequestCounters)) Show(steps_.ShowCounters);
        }
        if (go() && PollLls && due(clocks.lls, kLlsMs)) {
            clocks.lls = clock_.Now();
            if (Request(steps_.RequestLls)) Show(steps_.ShowLls);
        }
        if (go() && PollOw && due(clocks.iButtons, kIButtonsMs)) {
            if (steps_.RequestOneWire && steps_.RequestOneWire(run_, 1)) Show(steps_.ShowIButtons);
            clocks.iButtons = clock_.Now();
        }
        if (go() && PollOw && due(clocks.temperatures, kTemperaturesMs)) {
            if (steps_.RequestOneWire && steps_.RequestOneWire(run_, 40)) Show(steps_.ShowOwTemps);
            clocks.temperatures = clock_.Now();
        }
        if (go() && PollCan && due(clocks.can, kCanMs)) {
            if (Request(steps_.RequestCan)) Show(steps_.ShowCan);
            Request(steps_.ClearCanSearch);
            clocks.can = clock_.Now();
        }
        if (go() && (selectionsChanged_.load(std::memory_order_acquire) ||
                     (outputsPending() && due(clocks.sync, kSyncMs)))) {
            // Taken down before the copy: a change made while it runs brings another sync.
            selectionsChanged_.store(false, std::memory_order_release);
            clocks.sync = clock_.Now();
            Synchronize([this] { SyncSelections(); });
            if (outputsPending() && Request(steps_.SendOutputs)) Show(steps_.ShowOutputs);
        }
        if (go() && PollGps && due(clocks.gps, kGpsMs)) {
            clocks.gps = clock_.Now();
            if (Request(steps_.RequestGps)) Show(steps_.ShowGps);
        }
        if (isInterruptionRequested() || !go()) break;

        const std::uint32_t now = clock_.Now();
        std::uint32_t wait = kIdleWaitMs;
        const auto consider = [&](bool selected, std::uint32_t stamp, std::uint32_t intervalMs) {
            if (selected) wait = std::min(wait, UntilDue(stamp, intervalMs, now));
        };
        consider(PollInputs, clocks.inputs, kInputsMs);
        consider(PollInputs, clocks.counters, kCountersMs);
        consider(PollLls, clocks.lls, kLlsMs);
        consider(PollOw, clocks.iButtons, kIButtonsMs);
        consider(PollOw, clocks.temperatures, kTemperaturesMs);
        consider(PollCan, clocks.can, kCanMs);
        consider(outputsPending(), clocks.sync, kSyncMs);
        consider(PollGps, clocks.gps, kGpsMs);
        if (wait > 0) clock_.WaitFor(wait, wake_);
    }
}

// The tracker leaves test mode only when it has acted on "STOP_CONTROL": its replies are waited for with
// their normal time-outs even while the program closes (under half a second for a silent tracker).
void TPollThread::Close() {
    port_.SetWaitsAbortable(false);
    if (port_.Aborting()) {
        // The step that the closing cut short may still get its reply: take it out of the way, or it would
        // stand in the queue before the closing replies (and overflow the search command's small buffer).
        std::vector<char> late(kLateReplyCapacity);
        std::uint32_t received = 0;
        port_.ReadReply(late.data(), kLateReplyCapacity, received, kLateReplyTimeoutMs);
    }
    Request(steps_.StopCanSearch);
    Exchange(port_, "STOP_CONTROL", 1024, 100);
    port_.Close();
    port_.SetWaitsAbortable(true);
}

void TPollThread::SyncSelections() {
    const bool wasCan = PollCan;
    const bool wasLls = PollLls;
    const bool wasOw = PollOw;

    const Selections selections = host_.ReadSelections();
    OutputWish = selections.outputs;
    PollCan = selections.can;
    PollInputs = selections.inputs;
    PollLls = selections.lls;
    PollOw = selections.ow;
    PollGps = selections.gps;

    if (PollCan != wasCan) Request(PollCan ? steps_.StartCanSearch : steps_.StopCanSearch);
    if (PollLls && !wasLls) {
        LLSAddress = host_.ReadLlsAddresses();
        Request(steps_.SendLlsAddresses);
    }
    if (PollOw && !wasOw) Request(steps_.ReadOwConfig);
}
