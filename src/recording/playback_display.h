#pragma once
// Where a played recording's views go: always into the playback's own picture of the window (which the
// display routines read back, as the replay tool's does), and into the window while it is shown live.
// A seek runs with the window left out and shows the picture once at the end.

#include "base/screen.h"
#include "replay/replay_screen.h"

class PlaybackDisplay : public DisplaySink {
  public:
    explicit PlaybackDisplay(ReplayScreen& model) : model_(model) {}
    void SetWindow(DisplaySink* window) { window_ = window; }

    const ScreenReader& screen() const override { return model_; }
    void Show(const DecodedView& view) override {
        model_.Show(view);
        if (window_) window_->Show(view);
    }

  private:
    ReplayScreen& model_;
    DisplaySink* window_ = nullptr;
};
