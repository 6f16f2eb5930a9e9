#pragma once
// A device link on the in-process simulator, with the D2XX calls recorded and a view that records what the
// link showed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/sim_api.h"
#include "device/device_link.h"
#include "support/d2xx_spy.h"
#include "support/qt_printers.h"
#include "support/quiet_tracker.h"
#include "support/recording_device_view.h"

class LinkTest : public ::testing::Test {
  protected:
    LinkTest() : api_(spy::Install()), link(&api_) {
        sim::ResetBus();
        spy::Clear();
        link.DescriptionPrefix = QStringLiteral("Orvantrix");
    }
    ~LinkTest() override { link.CloseDevice(); }

    // A tracker that answers its identification at once, so a check takes as long as the driver's reads.
    sim::DeviceId AddTracker(const std::string& serial = "OV000001", int major = 3, int minor = 9) {
        return AddQuietTracker(serial, major, minor);
    }

    // A tracker found and identified, then held open as the poll thread holds it.
    void ConnectAndOpenAsPollThread(sim::DeviceId& tracker) {
        tracker = AddTracker();
        link.CheckDevice(view);
        ASSERT_EQ(view.connectedStates, 1);
        OpenAsPollThread();
    }

    // Opens the tracker the way the poll thread does.
    void OpenAsPollThread() {
        ASSERT_TRUE(link.Connected);
        ASSERT_TRUE(link.OpenDevice());
    }

    static int Count(const std::vector<sim::LogEntry>& log, const std::string& command) {
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const sim::LogEntry& e) { return e.command == command; }));
    }

    const D2xxApi& api_;
    DeviceLink link;
    RecordingDeviceView view;
};
