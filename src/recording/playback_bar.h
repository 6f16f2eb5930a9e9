#pragma once
// The bar under the tabs while a recording plays: play/pause, the speed, the position with its time
// "mm:ss / mm:ss", and "Закрыть запись".

#include <QString>
#include <QWidget>

class PlaybackController;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

class PlaybackBar : public QWidget {
    Q_OBJECT
  public:
    PlaybackBar(PlaybackController& playback, QWidget* parent = nullptr);

    // "mm:ss" of ms; minutes beyond 99 as they are.
    static QString ClockText(qint64 ms);

    QPushButton* PlayButton() const { return play_; }
    QComboBox* SpeedBox() const { return speed_; }
    QSlider* PositionSlider() const { return position_; }
    QLabel* TimeLabel() const { return time_; }
    QPushButton* CloseButton() const { return close_; }

  signals:
    void closeRequested();

  private:
    void ShowPosition(qint64 ms);
    void ShowPlaying(bool playing);
    void Opened();

    PlaybackController& playback_;
    QPushButton* play_;
    QComboBox* speed_;
    QSlider* position_;
    QLabel* time_;
    QPushButton* close_;
};
