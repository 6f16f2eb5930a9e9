// The trend window as the main window assembles it: the "Вид" menu's item, its section of the settings file,
// and its opening at start.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/ini_file.h"
#include "app/main_form.h"
#include "base/phrase.h"
#include "trends/trend_settings.h"
#include "trends/trends.h"

namespace {

std::optional<QString> Value(const QString& path, const QByteArray& key, const IniFileReader& reader) {
    // A marker no settings value holds tells a missing key from an empty one.
    static const QString kMissing = QStringLiteral("\x01");
    const QString value = ReadIniValue(path, kTrendSection, key, kMissing, reader);
    return value == kMissing ? std::nullopt : std::optional<QString>(value);
}

}  // namespace

void TMainForm::AddTrendsToViewMenu() {
    mTrends = mnuView->addAction(Phrase("window", "Графики"));
    mTrends->setObjectName(QStringLiteral("mTrends"));
    mTrends->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(mTrends, &QAction::triggered, this, [this] { trends_->Open(); });
}

void TMainForm::RestoreTrends() {
    const IniFileReader reader = SettingsReader();
    const QString& path = settingsReadPath_;
    const TrendSettings settings =
        ParseTrendSettings(Value(path, kTrendWindowKey, reader), Value(path, kTrendOpenKey, reader),
                           Value(path, kTrendSeriesKey, reader), Value(path, kTrendMinutesKey, reader));
    trends_->Restore(settings, settings.open || trendsAtStart_, trendsAtStart_);
}

void TMainForm::SaveTrendSettings(const QString& path) {
    const TrendSettings state = trends_->State();
    if (!state.present) return;  // never used: the file gets no section of it
    const IniFileReader reader = SettingsReader();
    if (state.window)
        WriteIniValue(path, kTrendSection, kTrendWindowKey, FormatTrendWindow(*state.window), reader);
    WriteIniValue(path, kTrendSection, kTrendOpenKey, state.open ? QStringLiteral("1") : QStringLiteral("0"),
                  reader);
    if (state.series)
        WriteIniValue(path, kTrendSection, kTrendSeriesKey, FormatTrendSeries(*state.series), reader);
    WriteIniValue(path, kTrendSection, kTrendMinutesKey, QString::number(state.minutes), reader);
}
