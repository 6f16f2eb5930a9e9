// The main window's settings file: place, size and poll selections, read at show and written at close.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include "app/ini_file.h"
#include "app/main_form.h"
#include "app/main_form_value.h"
#include "app/settings_files.h"

namespace {

const QByteArray kSection = "COMMON";
const QByteArray kKey = "MainForm";

// A place counts when some part of the window lies on an attached screen.
bool PlaceOnSomeScreen(const QRect& place) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(place)) return true;
    }
    return false;
}

}  // namespace

IniFileReader TMainForm::SettingsReader() const {
    return settingsAccess_.read ? settingsAccess_.read : IniFileReader(LoadIniFile);
}

QString TMainForm::UserSettingsDir() const {
    return dirs_.userDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                                   : dirs_.userDir;
}

void TMainForm::ChooseSettingsFiles() {
    programDir_ = dirs_.programDir.isEmpty() ? QCoreApplication::applicationDirPath() : dirs_.programDir;
    const SettingsFiles files =
        ::ChooseSettingsFiles(programDir_, UserSettingsDir(), kSettingsFileName, settingsAccess_);
    settingsReadPath_ = files.read;
    settingsWritePath_ = files.write;
    settingsValue_ = ReadIniValue(settingsReadPath_, kSection, kKey, QString(), SettingsReader());
}

void TMainForm::ApplySettingsValue(const QString& value) {
    const MainFormValue parsed = ParseMainFormValue(value.toLocal8Bit());
    if (parsed.count < 4) return;
    const auto& n = parsed.numbers;
    const int top = n[0], left = n[1];
    ApplyOuterSize(n[2], n[3]);
    // A place on no screen (a monitor since removed) would lose the window: it keeps the default place.
    if (PlaceOnSomeScreen(QRect(left, top, width(), height()))) move(left, top);
    cbPollInputs->setChecked(n[4] != 0);
    cbPollLLS->setChecked(n[5] != 0);
    cbPollCAN->setChecked(n[6] != 0);
    cbPollOW->setChecked(n[7] != 0);
    cbAutoStartPoll->setChecked(n[8] != 0);
}

void TMainForm::ApplyOuterSize(int width, int height) {
    // As for any top-level window, the size is held between the minimum width and the desktop's size.
    QSize limit(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) limit = screen->virtualSize();
    width = qBound(kMinimumWidth, width, qMax(kMinimumWidth, limit.width()));
    height = qBound(1, height, qMax(1, limit.height()));
    setFixedSize(width, height);
}

void TMainForm::SaveSettings() {
    if (settingsWritePath_.isEmpty()) ChooseSettingsFiles();
    const QRect frame = frameGeometry();
    const std::array<int, 9> numbers = {frame.top(),
                                        frame.left(),
                                        width(),
                                        height(),
                                        cbPollInputs->isChecked() ? 1 : 0,
                                        cbPollLLS->isChecked() ? 1 : 0,
                                        cbPollCAN->isChecked() ? 1 : 0,
                                        cbPollOW->isChecked() ? 1 : 0,
                                        cbAutoStartPoll->isChecked() ? 1 : 0};
    // The trend window's section goes into the file the window's own settings went to.
    QString writtenTo;
    if (WriteSettingsValue(kSection, kKey, QString::fromLatin1(FormatMainFormValue(numbers)), &writtenTo))
        SaveTrendSettings(writtenTo);
    SaveCheckSettings();
}

bool TMainForm::WriteSettingsValue(const QByteArray& section, const QByteArray& key, const QString& value,
                                   QString* writtenTo) {
    QDir().mkpath(QFileInfo(settingsWritePath_).absolutePath());
    if (WriteIniValue(settingsWritePath_, section, key, value, SettingsReader())) {
        if (writtenTo) *writtenTo = settingsWritePath_;
        return true;
    }
    // The program's directory refused the file after all, or the file there is not one we may replace:
    // keep the settings in the user's directory.
    const QString userDir = UserSettingsDir();
    const QString userFile = QDir(userDir).filePath(kSettingsFileName);
    if (userFile == settingsWritePath_ || !QDir().mkpath(userDir) ||
        !WriteIniValue(userFile, section, key, value, SettingsReader()))
        return false;
    if (writtenTo) *writtenTo = userFile;
    return true;
}
