#pragma once
// Whoever wants each view a display has applied, with the time of its reply: the recording's CSV writer, the
// trend window, the check list. They read the view's readings (and what else they need of it), never a
// control's text.
//
// Contract: listeners run on the window's thread, never on the poll thread, right after the view was
// applied, in the order they were added. While they run the poll thread waits for its display call to
// return, so a listener must be quick: keep what it needs and do slow work (files, painting) later, on a
// timer. An exception a listener throws ends there: the view stays applied, the other listeners still get
// it, the poll thread is released as usual, and the listener gets the next view as any other.

#include <functional>
#include <vector>

#include "base/decoded_view.h"
#include "base/readings.h"

class ReadingListener {
  public:
    virtual ~ReadingListener() = default;
    virtual void Applied(const DecodedView& view, ReadingTime time) = 0;
};

// Where a reading's time comes from: the wall clock while live, the recording's own time in playback.
using ReadingTimeSource = std::function<ReadingTime()>;

// The system's wall clock, in milliseconds since the epoch (UTC).
ReadingTime SystemReadingTime();

// The listeners of one display. A listener must be removed before it goes; it may remove itself, or add or
// remove another, from inside Applied (one added then first hears of the next view).
class ReadingListeners {
  public:
    void Add(ReadingListener* listener);  // once: adding it again changes nothing
    void Remove(ReadingListener* listener);
    bool Empty() const { return listeners_.empty(); }

    // Hands view to every listener (see the contract above).
    void Notify(const DecodedView& view, ReadingTime time);

  private:
    std::vector<ReadingListener*> listeners_;
};
