#pragma once
// The poll thread: the program's only background thread that talks to the tracker, alive while polling is
// on. It holds the port to the tracker open, greets the tracker, sets up the selected groups and then runs
// passes of the poll cycle until asked to stop; displays run on the window's thread through Synchronize
// while it waits.
//
// Ownership of the fields (PollState): the window's thread writes the selections, LLSAddress and OutputWish
// before start() or inside SyncSelections (the poll thread is blocked then); the poll thread writes ReplyText
// and the group state before it hands a display routine to the window's thread. No lock is needed.

#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>

#include "base/clock.h"
#include "base/wake_signal.h"
#include "device/tracker_port.h"
#include "poll/group_steps.h"
#include "poll/poll_host.h"
#include "poll/poll_run.h"
#include "poll/poll_state.h"

class TPollThread : public QThread, public PollState {
    Q_OBJECT
  public:
    // port: opened when the thread starts and closed when it ends; host: the window; steps: the groups'
    // steps. firmwareVersion (major * 100 + minor) chooses the greeting.
    TPollThread(TrackerPort& port, PollHost& host, const GroupSteps& steps, Clock& clock,
                std::uint8_t hardwareVersion, std::uint32_t firmwareVersion);
    ~TPollThread() override;

    // Asks the thread to stop before its next pass and wakes it if it waits (window's thread).
    void Terminate() {
        requestInterruption();
        wake_.Raise();
    }

    // The operator changed a selection or an output: the selection sync runs at the next pass, and the
    // thread wakes for it if it waits (window's thread).
    void SelectionsChanged() {
        selectionsChanged_.store(true, std::memory_order_release);
        wake_.Raise();
    }

    // Runs routine on the window's thread and waits until it has run. Called from the window's thread
    // itself (inside SyncSelections), it runs routine directly.
    void Synchronize(const std::function<void()>& routine);

    // Copies the operator's selections and output wishes from the window and makes the one-shot commands
    // of a changed selection (window's thread, while the poll thread waits).
    void SyncSelections();

    // Window's thread, after the thread has ended (the end handler): makes its last writes, EndCode
    // included, visible here. The toolkit's hand-over does this already; this says so in a way the thread
    // checker sees too.
    void AcquireHandOver() const { handOver_.load(std::memory_order_acquire); }

    // What the groups' steps work with.
    PollRun& Run() { return run_; }

  protected:
    void run() override { Execute(); }

  private:
    void Execute();
    bool Greet();
    bool SetUp();
    void RunPasses(std::uint32_t openedAt);
    void Close();
    // A step of a group not built takes nothing; its one-shot step succeeds without a word.
    bool Request(GroupSteps::Request step);
    void Show(GroupSteps::Show step);
    bool OneShot(GroupSteps::Request step);

    TrackerPort& port_;
    PollHost& host_;
    const GroupSteps& steps_;
    Clock& clock_;
    std::uint32_t firmwareVersion_;
    PollRun run_;
    WakeSignal wake_;
    // Set at the start so that the first pass syncs as soon as it runs.
    std::atomic<bool> selectionsChanged_{true};
    mutable std::atomic<std::uint32_t> handOver_{0};  // release/acquire pairs around every hand-over
};
