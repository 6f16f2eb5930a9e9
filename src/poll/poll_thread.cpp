#include "poll/poll_thread.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>
#include <vector>

#include "app/containers.h"
#include "app/find_control.h"
#include "app/tick_clock.h"
#include "device/device_link.h"
#include "groups/group_steps.h"
#include "poll/exchange.h"

namespace {

constexpr std::uint32_t kGreetingCapacity = 1024;
constexpr std::uint32_t kGreetingTimeoutMs = 200;
constexpr std::uint32_t kFirstFirmwareWithTest = 307;
// Room for any reply of the poll cycle (the largest, the CAN data, is at most 5000 bytes), and the wait of
// an ordinary request.
constexpr std::uint32_t kLateReplyCapacity = 8192;
constexpr std::uint32_t kLateReplyTimeoutMs = 100;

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

bool Due(std::uint32_t stamp, std::uint32_t intervalMs) {
    return tick::Elapsed(stamp) > intervalMs;
}

bool Ticked(QWidget* window, const char* name) {
    auto* box = window ? window->findChild<QCheckBox*>(QString::fromLatin1(name)) : nullptr;
    return box && box->isChecked();
}

}  // namespace

TPollThread::TPollThread(DeviceLink& link, QWidget* window, std::uint8_t hardwareVersion,
                         std::uint32_t firmwareVersion)
    : HardwareVersion(hardwareVersion), link_(link), window_(window), firmwareVersion_(firmwareVersion) {}

// The end handler runs on the finished signal, which the thread sends just before it ends: make sure it
// has ended before the object goes.
TPollThread::~TPollThread() {
    requestInterruption();
    wait();
}

std::int32_t LlsAddressFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QWidget* TPollThread::Tab(const char* name) const {
    return window_ ? window_->findChild<TabSheet*>(QString::fromLatin1(name)) : nullptr;
}

void TPollThread::Synchronize(const std::function<void()>& routine) {
    if (!window_ || QThread::currentThread() == window_->thread()) {
        routine();
        return;
    }
    // Returns also when the window goes away before the call has run: the queued call is then dropped.
    // The atomic pairs mark the hand-over both ways (the toolkit's own wait already orders it).
    handOver_.fetch_add(1, std::memory_order_release);
    QMetaObject::invokeMethod(
        window_,
        [this, &routine] {
            handOver_.load(std::memory_order_acquire);
            routine();
            handOver_.fetch_add(1, std::memory_order_release);
        },
        Qt::BlockingQueuedConnection);
    handOver_.load(std::memory_order_acquire);
}

void TPollThread::Execute() {
    EndCode = 0;
    OwDevices.clear();
    CanIds.clear();
    if (!link_.OpenDevice()) {
        EndCode = 1;
    } else {
        const std::uint32_t openedAt = tick::Now();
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
        return Acknowledges(Exchange(link_, "START_TEST", kGreetingCapacity, kGreetingTimeoutMs),
                            "TEST_STARTED");
    }
    return Acknowledges(Exchange(link_, "START_CONTROL", kGreetingCapacity, kGreetingTimeoutMs),
                        "CONTROL_STARTED");
}

bool TPollThread::SetUp() {
    if (PollLls && !SendLlsAddresses(*this)) return false;
    if (PollOw && !ReadOwConfig(*this)) return false;
    if (PollCan && !StartCanSearch(*this)) return false;
    return true;
}

void TPollThread::RunPasses(std::uint32_t openedAt) {
    Clocks clocks;
    clocks.lls = openedAt;
    // Once the program is closing, the rest of the pass is skipped: only the closing exchanges remain.
    const auto go = [this] { return !link_.Aborting(); };
    while (!isInterruptionRequested() && go()) {
        if (go() && PollInputs && Due(clocks.inputs, 250)) {
            if (RequestInputs(*this)) Synchronize([this] { ShowInputs(*this); });
            clocks.inputs = tick::Now();
        }
        if (go() && PollInputs && Due(clocks.counters, 10000)) {
            clocks.counters = tick::Now();
            if (RequestCounters(*this)) Synchronize([this] { ShowCounters(*this); });
        }
        if (go() && PollLls && Due(clocks.lls, 2000)) {
            clocks.lls = tick::Now();
            if (RequestLls(*this)) Synchronize([this] { ShowLls(*this); });
        }
        if (go() && PollOw && Due(clocks.iButtons, 200)) {
            if (RequestOneWire(*this, 1)) Synchronize([this] { ShowIButtons(*this); });
            clocks.iButtons = tick::Now();
        }
        if (go() && PollOw && Due(clocks.temperatures, 5000)) {
            if (RequestOneWire(*this, 40)) Synchronize([this] { ShowOwTemps(*this); });
            clocks.temperatures = tick::Now();
        }
        if (go() && PollCan && Due(clocks.can, 500)) {
            if (RequestCan(*this)) Synchronize([this] { ShowCan(*this); });
            ClearCanSearch(*this);
            clocks.can = tick::Now();
        }
        if (go() && Due(clocks.sync, 50)) {
            clocks.sync = tick::Now();
            Synchronize([this] { SyncSelections(); });
            if (OutputWish != OutputConfirmed) SendOutputs(*this);
        }
        if (go() && PollGps && Due(clocks.gps, 1000)) {
            clocks.gps = tick::Now();
            if (RequestGps(*this)) Synchronize([this] { ShowGps(*this); });
        }
        tick::Sleep(1);
    }
}

// The tracker leaves test mode only when it has acted on "STOP_CONTROL": its replies are waited for with
// their normal time-outs even while the program closes (under half a second for a silent tracker).
void TPollThread::Close() {
    link_.SetWaitsAbortable(false);
    if (link_.Aborting()) {
        // The step that the closing cut short may still get its reply: take it out of the way, or it would
        // stand in the queue before the closing replies (and overflow the search command's small buffer).
        std::vector<char> late(kLateReplyCapacity);
        std::uint32_t received = 0;
        link_.ReadReply(late.data(), kLateReplyCapacity, received, kLateReplyTimeoutMs);
    }
    StopCanSearch(*this);
    Exchange(link_, "STOP_CONTROL", 1024, 100);
    link_.CloseDevice();
    link_.SetWaitsAbortable(true);
}

void TPollThread::SyncSelections() {
    const bool wasCan = PollCan;
    const bool wasLls = PollLls;
    const bool wasOw = PollOw;

    QWidget* inputs = Tab("Inputs");
    for (int n = 1; n <= 2; ++n) {
        auto* box = qobject_cast<QCheckBox*>(FindControl(NumberedName("cbdOut", n), inputs));
        OutputWish[static_cast<std::size_t>(n - 1)] = box && box->isChecked();
    }
    PollCan = Ticked(window_, "cbPollCAN");
    PollInputs = Ticked(window_, "cbPollInputs");
    PollLls = Ticked(window_, "cbPollLLS");
    PollOw = Ticked(window_, "cbPollOW");
    PollGps = Ticked(window_, "cbPollGPS");

    if (PollCan != wasCan) {
        if (PollCan) {
            StartCanSearch(*this);
        } else {
            StopCanSearch(*this);
        }
    }
    if (PollLls && !wasLls) {
        QWidget* lls = Tab("LLSSensors");
        for (int n = 1; n <= 8; ++n) {
            auto* edit = qobject_cast<QLineEdit*>(FindControl(NumberedName("edLLSAddr", n), lls));
            LLSAddress[static_cast<std::size_t>(n - 1)] = edit ? LlsAddressFromText(edit->text()) : 0;
        }
        SendLlsAddresses(*this);
    }
    if (PollOw && !wasOw) ReadOwConfig(*this);
}
