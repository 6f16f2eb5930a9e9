#include "app/main_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <cstdio>

#include "app/about_form.h"
#include "app/program_version.h"
#include "app/window_recording_host.h"
#include "base/phrase.h"
#include "checks/check_host.h"
#include "checks/check_window.h"
#include "checks/production_line.h"
#include "device/d2xx_loader.h"
#include "device/device_watcher.h"
#include "device/kernel_serial_table.h"
#include "groups/all/all_groups.h"
#include "recording/recordings.h"
#include "trends/trends.h"
#include "ui/containers.h"
#include "ui/find_control.h"
#include "ui/poll_indicator.h"

const QString TMainForm::kCaption = QStringLiteral("Orvantrix Control for WiFi");
const QString TMainForm::kDriverMissingText =
    Phrase("window",
           "Перед первым запуском программы подключите         \r\nустройство к USB и установите драйвер.");
const QString TMainForm::kSearchPathRefusedText = Phrase(
    "window",
    "Библиотека FTDI не загружена: в LD_LIBRARY_PATH пустой или относительный путь, с ним она искалась бы "
    "и в рабочей папке (см. README)");

TMainForm::TMainForm(const D2xxApi* api, const SettingsDirs& dirs, Clock* clock, QWidget* parent)
    : QMainWindow(parent),
      clock_(clock ? *clock : systemClock_),
      ftdiApi_(api ? *api : D2xxApi{}),
      ftdiGiven_(api != nullptr),
      kernelTable_(api == nullptr && KernelSerialTableAvailable() ? &KernelSerialTable() : nullptr),
      device_(&ftdiApi_, &kernelApi_, clock_),
      dirs_(dirs) {
    setObjectName(QStringLiteral("MainForm"));
    BuildLayout();
    display_ = std::make_unique<::WindowDisplay>(PageControl1, clock_);
    trends_ = std::make_unique<Trends>(display_->Listeners(), PageControl1);
    SetUpPolling();
    trends_->OfferValues();
    // Fixed single border: the client area below the menu is 794 x 492, and only settings change it.
    ApplyOuterSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    device_.FirmwareVersion = 200;
    AboutForm = nullptr;

    initTimer = new QTimer(this);
    initTimer->setObjectName(QStringLiteral("initTimer"));
    initTimer->setInterval(100);
    initTimer->setSingleShot(true);
    connect(initTimer, &QTimer::timeout, this, &TMainForm::initTimerTimer);

    ClearShapeTimer = new QTimer(this);
    ClearShapeTimer->setObjectName(QStringLiteral("ClearShapeTimer"));
    // One shot at the moment the earliest lit indicator is due to fade, not a 15 ms tick, and a look at
    // the lit indicators alone: each tick walked every panel of every tab.
    ClearShapeTimer->setSingleShot(true);
    ClearShapeTimer->setTimerType(Qt::PreciseTimer);
    ClearShapeTimer->setInterval(int(kIndicatorFlashMs));
    connect(ClearShapeTimer, &QTimer::timeout, this, &TMainForm::ClearShapeTimerTimer);

    recordingHost_ = std::make_unique<WindowRecordingHost>(*this);
    recordings_ =
        std::make_unique<::Recordings>(*recordingHost_, kCaption + QStringLiteral(" " ORV_VERSION_TEXT));
    LinkPlaybackToTrendsAndChecks();
}

PlaybackController& TMainForm::Playback() {
    return recordings_->Playback();
}

void TMainForm::SetLive(bool live) {
    live_ = live;
    gbPollSettings->setEnabled(live);
    cbAutoStartPoll->setEnabled(live);
    btnMMACalibrate->setEnabled(live);
    if (!live) {
        btnStartPoll->setEnabled(false);
        return;
    }
    // Looked for anew: the tracker's identification comes back to the header.
    device_.Connected = false;
    SetDisconnectedState();
    RunDeviceCheck();
}

// The fade timer runs only while an indicator is lit. A lighting with the timer idle sets it for the full
// flash; one with the timer set leaves it, as an earlier indicator fades first.
bool TMainForm::event(QEvent* event) {
    if (event->type() == IndicatorLitEvent()) {
        litIndicators_.Add(static_cast<IndicatorLit*>(event)->indicator());
        if (ClearShapeTimer && !ClearShapeTimer->isActive()) ClearShapeTimer->start(int(kIndicatorFlashMs));
        return true;
    }
    return QMainWindow::event(event);
}

TMainForm::~TMainForm() {
    CloseCheckList();  // it listens to the display
    ShutDownPolling();
    trends_.reset();  // before the display and the playback it listens to
    recordings_.reset();
}

QWidget* TMainForm::FindControl(const QString& name, QWidget* container) const {
    return ::FindControl(name, container ? container : PageControl1);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;  // the window is shown once; later show events come from minimise and restore
    shown_ = true;
    FormShow();
}

void TMainForm::FormShow() {
    ChooseSettingsFiles();
    ShowStatus(QString(), false);
    ApplySettingsValue(settingsValue_);
    ShowLanguageAtStart();
    LoadCheckSettings();
    if (!SetUpDriverBindings()) {
        if (errorBox_) {
            errorBox_(this, kCaption, Translated(kDriverMissingText));
        } else {
            QMessageBox box(QMessageBox::Critical, kCaption, Translated(kDriverMissingText), QMessageBox::Ok,
                            this);
            box.exec();
        }
        // Closing from inside the show would leave the window half shown: close once the show is done.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    device_.DescriptionPrefix = QStringLiteral("Orvantrix");
    const QString title =
        kCaption + QStringLiteral(" ") +
        QString::asprintf("%d.%d.%d", static_cast<int>(ProgramVersion.major),
                          static_cast<int>(ProgramVersion.minor), static_cast<int>(ProgramVersion.release));
    // Only the window's own title: an application display name would be appended to every other window's.
    setWindowTitle(title);
    initTimer->start();
    // A handle the driver reports gone (the poll thread's, mostly) brings a check at once.
    device_.SetHandleGoneNotice(
        [this] { QMetaObject::invokeMethod(this, &TMainForm::OnDeviceChange, Qt::QueuedConnection); });
    // Told on the thread that read the reply, mostly the poll thread.
    device_.Port().SetSlowLineNotice([this](bool slow) {
        QMetaObject::invokeMethod(
            this, [this, slow] { ShowSlowLine(slow); }, Qt::QueuedConnection);
    });
    auto* watcher = new DeviceWatcher(device_, this);
    watcher->setObjectName(QStringLiteral("DeviceWatcher"));
    connect(watcher, &DeviceWatcher::deviceChanged, this, &TMainForm::OnDeviceChange);
    SetDisconnectedState();
    SetUpTireWeightList();
    ResetDisplay();
    HideAntennaPictures();
    ShowStartNotices();
    RestoreTrends();
}

bool TMainForm::SetUpDriverBindings() {
    if (driverChoice_ == DriverChoice::Kernel) {
        ftdiApi_ = D2xxApi{};  // not even loaded
    } else if (!ftdiGiven_) {
        D2xxRefusal refusal = D2xxRefusal::None;
        LoadD2xx(ftdiApi_, driverLibraryName_, &refusal);  // left empty where FTDI's library is missing
        if (refusal == D2xxRefusal::SearchPathHasWorkingFolder) {
            AddStartNotice(kSearchPathRefusedText);
            std::fputs(
                "FTDI's library is not loaded: LD_LIBRARY_PATH has an empty or relative element, with which "
                "the working folder would be searched\n",
                stderr);
        }
    }
    const bool kernelWanted = driverChoice_ != DriverChoice::D2xx && kernelTable_ != nullptr;
    kernelApi_ = kernelWanted ? *kernelTable_ : D2xxApi{};
    return ftdiApi_.complete() || kernelApi_.complete();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!ReadyToClose(event)) return;
    recordings_->WindowClosing();
    SaveSettings();
    trends_->Close();
    CloseCheckList();
    if (AboutForm) AboutForm->close();
    QMainWindow::closeEvent(event);
}

void TMainForm::initTimerTimer() {
    initTimer->stop();
    RunDeviceCheck();
}

void TMainForm::OnDeviceChange() {
    RunDeviceCheck();
}

void TMainForm::ClearShapeTimerTimer() {
    // The tick count and the timer may disagree by a millisecond: a fade found not yet due is looked at
    // again when it is.
    if (const auto next = litIndicators_.Fade(PageControl1, clock_.Now())) ClearShapeTimer->start(int(*next));
}

void TMainForm::N9Click() {
    if (AboutForm) {
        AboutForm->raise();
        AboutForm->activateWindow();
        return;
    }
    AboutForm = new TAboutForm;
    AboutForm->show();
}

bool TMainForm::StartTrace(const QString& path, QString* why) {
    return device_.Port().StartTrace(path, why);
}
