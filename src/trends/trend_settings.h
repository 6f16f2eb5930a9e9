#pragma once
// What the trend window keeps in the settings file, in a section of its own:
//   [TRENDS]
//   Window=top,left,width,height      its place and size, as the main window's
//   Open=1                            it was open when the program closed
//   Series=inputs.supply.v,lls.1.level  the readings ticked, in the order they were ticked
//   Minutes=5                         the window of time shown: 1, 5, 15 or 60
// The file is read as untrusted: a value that does not read is as if it were missing.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

inline const QByteArray kTrendSection = "TRENDS";
inline const QByteArray kTrendWindowKey = "Window";
inline const QByteArray kTrendOpenKey = "Open";
inline const QByteArray kTrendSeriesKey = "Series";
inline const QByteArray kTrendMinutesKey = "Minutes";

inline constexpr int kTrendDefaultMinutes = 5;
inline constexpr int kTrendSeriesLimit = 64;

struct TrendSettings {
    std::optional<QRect> window;  // x and y: the frame's top left; width and height: the window's own
    bool open = false;
    std::optional<QStringList> series;  // none: never saved
    int minutes = kTrendDefaultMinutes;
    bool present =
        false;  // the file had the section's keys, or the window was used: there is something to save
};

// Reads the values as the file holds them (an absent key: an empty optional).
TrendSettings ParseTrendSettings(const std::optional<QString>& window, const std::optional<QString>& open,
                                 const std::optional<QString>& series, const std::optional<QString>& minutes);

QString FormatTrendWindow(const QRect& window);
QString FormatTrendSeries(const QStringList& keys);

// The windows of time offered, in minutes.
inline constexpr int kTrendMinutes[] = {1, 5, 15, 60};
bool IsTrendMinutes(int minutes);

// The series --trends shows where none were saved: the supply voltage, LLS sensor 1's level and the CAN
// engine speed.
QStringList DefaultTrendSeries();
