#include <optional>

#include "app/main_form.h"
#include "checks/check_window.h"
#include "recording/playback_controller.h"
#include "recording/recordings.h"
#include "trends/trends.h"

void TMainForm::LinkPlaybackToTrendsAndChecks() {
    PlaybackController& playback = Playback();
    // The recording's readings are stamped with its own, older times: neither the chart nor the verdicts
    // may mix them with the live tracker's.
    const auto startAfresh = [this] {
        trends_->ResetHistory();
        if (checkWindow_) checkWindow_->Restart();
    };
    connect(&playback, &PlaybackController::opened, this, startAfresh);
    connect(&playback, &PlaybackController::closed, this, startAfresh);
    connect(&playback, &PlaybackController::seekStarting, this, [startAfresh](bool fromStart) {
        if (fromStart) startAfresh();
    });
    trends_->KeepSkipped(playback.SkippedReadings());
    SetPlaybackFileSource([this]() -> std::optional<QString> {
        if (!recordings_ || !Playback().Running()) return std::nullopt;
        return Playback().FileName();
    });
}
