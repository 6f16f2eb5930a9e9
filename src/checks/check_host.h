#pragma once
// What the check list needs from the window it checks through; the app implements it.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "base/reading_listener.h"
#include "checks/check_report.h"

namespace checks {

class CheckHost {
  public:
    virtual ~CheckHost() = default;
    // The display whose applied views the check takes.
    virtual ReadingListeners& Listeners() = 0;
    // The tracker as the window shows it; an empty number while none is identified.
    virtual TrackerIdentity Tracker() const = 0;
    // The LLS address of each slot as typed into the window (0: not in use), for the built-in template.
    virtual std::array<std::int32_t, 8> LlsAddresses() = 0;
    // The recording being played back into the display, or nothing while the display shows a tracker.
    virtual std::optional<QString> PlaybackFile() const = 0;
    // The production line: poll every group of these tabs (object names of the window's tabs), starting
    // polling where it is off; and stop polling.
    virtual void StartPolling(const QStringList& tabs) = 0;
    virtual void StopPolling() = 0;
};

}  // namespace checks
