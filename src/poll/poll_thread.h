#pragma once
// The poll thread: the program's only background thread, alive while polling is on. It holds the device
// link open, greets the tracker, sets up the selected groups and then runs passes of the poll cycle
// until asked to stop; displays run on the window's thread through Synchronize while it waits.
//
// Ownership of the fields: the window's thread writes the selections, LLSAddress and OutputWish before
// start() or inside SyncSelections (the poll thread is blocked then); the poll thread writes ReplyText and
// the group state before it hands a display routine to the window's thread. No lock is needed.

#include <QThread>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "poll/group_records.h"

class DeviceLink;
class QString;
class QWidget;

// An LLS address typed by the operator: a whole decimal number, 0 when the text is none.
std::int32_t LlsAddressFromText(const QString& text);

class TPollThread : public QThread {
    Q_OBJECT
  public:
    // window: the main window, whose thread runs the display routines and SyncSelections; its controls
    // are found by name. firmwareVersion (major * 100 + minor) chooses the greeting.
    TPollThread(DeviceLink& link, QWidget* window, std::uint8_t hardwareVersion,
                std::uint32_t firmwareVersion);
    ~TPollThread() override;

    std::uint8_t HardwareVersion;
    std::vector<TOWDevice> OwDevices;  // 1-Wire group
    std::vector<TCANId_V3> CanIds;     // CAN group
    std::string ReplyText;             // the accepted reply, read by the display routine
    std::string CommandText;           // last 1-Wire command
    std::array<std::uint8_t, 476> OwConfigRecord{};
    std::array<bool, 2> OutputWish{};       // outputs ticked in the window
    std::array<bool, 2> OutputConfirmed{};  // outputs last acknowledged by the tracker
    std::int32_t EndCode = 0;               // 0 stopped on request, 1 could not open, 2 no answer
    bool PollInputs = false;                // inputs and counters
    bool PollLls = false;
    bool PollCan = false;
    bool PollOw = false;
    bool PollGps = false;
    std::array<std::int32_t, 8> LLSAddress{};
    std::array<std::int32_t, 8> CounterTotal{};

    // Asks the thread to stop before its next pass (window's thread).
    void Terminate() { requestInterruption(); }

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

    DeviceLink& Link() { return link_; }
    QWidget* Window() const { return window_; }

    // Named pages of the window, for the display routines.
    QWidget* Tab(const char* name) const;

  protected:
    void run() override { Execute(); }

  private:
    void Execute();
    bool Greet();
    bool SetUp();
    void RunPasses(std::uint32_t openedAt);
    void Close();

    DeviceLink& link_;
    QWidget* window_;
    std::uint32_t firmwareVersion_;
    mutable std::atomic<std::uint32_t> handOver_{0};  // release/acquire pairs around every hand-over
};
