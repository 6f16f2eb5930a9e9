/*
 * Builds the playback bar and wires it both ways to a PlaybackController. Clicks, speed choices
 * and slider releases become Play/Pause, SetSpeed and Seek calls. The controller's opened,
 * positionChanged and playingChanged signals come back to set the slider range, the handle, the
 * time label and the play button. The controller's updates reach the slider under a
 * QSignalBlocker, so they never come back as seeks.
 */
#include "recording/playback_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

#include "base/phrase.h"
#include "recording/playback_controller.h"
#include "ui/shown_text.h"

namespace {

struct SpeedChoice {
    const char* text;
    int factor;  // 0: as fast as possible
};

// The order sets the box's indices, and the box starts on the first entry, 1×. The index signal is
// connected only after the items are added, so filling the box calls no SetSpeed.
constexpr SpeedChoice kSpeeds[] = {
    {"1×", 1}, {"2×", 2}, {"5×", 5}, {"20×", 20}, {QT_TRANSLATE_NOOP("recording", "Максимально быстро"), 0}};

}  // namespace

PlaybackBar::PlaybackBar(PlaybackController& playback, QWidget* parent)
    : QWidget(parent),
      playback_(playback),
      play_(new QPushButton(this)),
      speed_(new QComboBox(this)),
      position_(new QSlider(Qt::Horizontal, this)),
      time_(new QLabel(this)),
      close_(new QPushButton(Phrase("recording", "Закрыть запись"), this)) {
    setObjectName(QStringLiteral("pPlayback"));
    play_->setObjectName(QStringLiteral("btnPlayPause"));
    speed_->setObjectName(QStringLiteral("cbPlaybackSpeed"));
    position_->setObjectName(QStringLiteral("tbPlaybackPosition"));
    time_->setObjectName(QStringLiteral("lblPlaybackTime"));
    close_->setObjectName(QStringLiteral("btnClosePlayback"));
    for (const SpeedChoice& choice : kSpeeds) {
        // The factors are no words; the last choice is.
        const QString text =
            choice.factor == 0 ? Phrase("recording", choice.text) : QString::fromUtf8(choice.text);
        speed_->addItem(text, choice.factor);
    }
    position_->setTracking(false);  // a seek when the handle is let go, not at every step of a drag
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(play_);
    row->addWidget(speed_);
    row->addWidget(position_, 1);
    row->addWidget(time_);
    row->addWidget(close_);

    connect(play_, &QPushButton::clicked, this, [this] {
        if (playback_.Playing())
            playback_.Pause();
        else
            playback_.Play();
    });
    connect(speed_, &QComboBox::currentIndexChanged, this,
            [this](int index) { playback_.SetSpeed(speed_->itemData(index).toInt()); });
    // With tracking off, this fires on release and on page or arrow steps; programmatic moves are
    // blocked, so only the operator's moves seek. Negative values are clamped to 0.
    connect(position_, &QSlider::valueChanged, this,
            [this](int value) { playback_.Seek(static_cast<std::uint64_t>(std::max(value, 0))); });
    // During a drag only the label follows the handle, with no seek; a value of 83500 shows
    // "01:23".
    connect(position_, &QSlider::sliderMoved, this, [this](int value) {
        time_->setText(ClockText(value) + QStringLiteral(" / ") +
                       ClockText(static_cast<qint64>(playback_.Duration())));
    });
    connect(close_, &QPushButton::clicked, this, &PlaybackBar::closeRequested);
    connect(&playback_, &PlaybackController::positionChanged, this, &PlaybackBar::ShowPosition);
    connect(&playback_, &PlaybackController::playingChanged, this, &PlaybackBar::ShowPlaying);
    connect(&playback_, &PlaybackController::opened, this, &PlaybackBar::Opened);
    // Sets the play icon and text before any recording opens.
    ShowPlaying(false);
}

QString PlaybackBar::ClockText(qint64 ms) {
    // Negative times show as 00:00. For example, 83500 ms gives 83 s, which is "01:23", and
    // 6000000 ms gives "100:00".
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void PlaybackBar::Opened() {
    const QSignalBlocker blocker(position_);
    // Durations over INT_MAX ms are capped to fit the slider's int range. The page step is a
    // twentieth of the length, but at least 1 s: 60000 ms gives 3000.
    const auto duration = static_cast<int>(std::min<std::uint64_t>(playback_.Duration(), INT_MAX));
    position_->setRange(0, duration);
    position_->setPageStep(std::max(1000, duration / 20));
    position_->setSingleStep(1000);
    ShowPosition(0);
}

void PlaybackBar::ShowPosition(qint64 ms) {
    // While the operator holds the handle it stays where they put it; the label still follows
    // playback.
    if (!position_->isSliderDown()) {
        const QSignalBlocker blocker(position_);
        position_->setValue(static_cast<int>(std::min<qint64>(ms, INT_MAX)));
    }
    time_->setText(ClockText(ms) + QStringLiteral(" / ") +
                   ClockText(static_cast<qint64>(playback_.Duration())));
}

void PlaybackBar::ShowPlaying(bool playing) {
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    ShowText(play_, playing ? Phrase("recording", "Пауза") : Phrase("recording", "Воспроизвести"));
}
