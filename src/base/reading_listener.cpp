#include "base/reading_listener.h"

#include <QDateTime>
#include <algorithm>

ReadingTime SystemReadingTime() {
    return QDateTime::currentMSecsSinceEpoch();
}

void ReadingListeners::Add(ReadingListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void ReadingListeners::Remove(ReadingListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void ReadingListeners::Notify(const DecodedView& view, ReadingTime time) {
    if (listeners_.empty()) return;
    // The list may change while a listener runs: walk a copy, and skip one removed meanwhile.
    const std::vector<ReadingListener*> listeners = listeners_;
    for (ReadingListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        try {
            listener->Applied(view, time);
        } catch (...) {
            // The listener's own failure: the display and the other listeners go on (see the contract).
        }
    }
}
