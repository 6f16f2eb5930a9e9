#pragma once
// The application's main window: the tracker's identity in the header, one tab per group of live data,
// the poll settings with the poll button, the status line and the menu. It owns the device link and keeps
// its place, size and poll selections in the settings file.

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "app/program_options.h"
#include "app/settings_files.h"
#include "app/status_line.h"
#include "base/clock.h"
#include "base/language.h"
#include "checks/check_report.h"
#include "checks/check_template.h"
#include "d2xx/d2xx_api.h"
#include "device/device_link.h"
#include "poll/poll_host.h"
#include "ui/containers.h"
#include "ui/lit_indicators.h"
#include "ui/view_applier.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QThread;
class QTimer;
class QTabWidget;
class TPollThread;
class Trends;
namespace checks {
class CheckHost;
class CheckWindow;
class ProductionLine;
}  // namespace checks
class Recordings;
class PlaybackController;
class WindowRecordingHost;

// Where the settings file is looked for; empty members take the program's directory and the user's
// configuration directory.
struct SettingsDirs {
    QString programDir;
    QString userDir;
};

class TMainForm : public QMainWindow, public DeviceView, public PollHost {
    Q_OBJECT
  public:
    // api: a D2XX table to use instead of loading FTDI's library (tests; such a window has no kernel binding
    // unless SetKernelTableForTest gives one); dirs: where settings live; clock: the tick counter the window
    // and everything it owns measure time with (the system's when none).
    explicit TMainForm(const D2xxApi* api = nullptr, const SettingsDirs& dirs = {}, Clock* clock = nullptr,
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    static constexpr int kClientWidth = 794;
    static constexpr int kClientHeight = 492;
    static constexpr int kMinimumWidth = 350;
    static inline const QString kSettingsFileName = QStringLiteral("Velmorabench.ini");

    DeviceLink& Device() { return device_; }

    // Depth-first search by name under container (PageControl1 when none); see find_control.h.
    QWidget* FindControl(const QString& name, QWidget* container = nullptr) const;

    // Puts the live-data controls of every tab back to their placeholders.
    void ResetDisplay();

    // Every byte exchanged with the tracker goes to a trace file from now on; false, with the reason in why,
    // when it cannot be written.
    bool StartTrace(const QString& path, QString* why = nullptr);

    // Which driver bindings the tracker is looked for with (--driver); before the window is shown.
    void SetDriverChoice(DriverChoice choice) { driverChoice_ = choice; }

    // The tabs' display: the one applier, and the listeners every applied view goes to with its time.
    ::WindowDisplay& Display() { return *display_; }

    // What start-up could not do as it should, for the status line: shown in red once the window is up,
    // after its disconnected state, until a device state replaces it. Before the window is shown.
    void AddStartNotice(const QString& text) { startNotices_ << text; }
    // The trend window ("Вид" → "Графики"), made at first use (main_form_trends.cpp).
    Trends& Charts() { return *trends_; }
    // --trends: the window opens at start, with the saved series or the default ones; before the window is
    // shown.
    void OpenTrendsAtStart() { trendsAtStart_ = true; }
    // --lang: the language of this run, whatever the settings or the system say; before the window is shown.
    void SetLanguageForRun(Language language) { languageForRun_ = language; }
    // "Справка" → "Язык": every window's texts in language at once, and the choice saved
    // (main_form_language.cpp).
    void SwitchLanguage(Language language);
    // Recording, playback and CSV export (the "Файл" menu's items, the playback bar). Playback() is what
    // other windows ask whether a recording plays, which, and its time.
    ::Recordings& Recordings() { return *recordings_; }
    PlaybackController& Playback();
    // Stops polling; then runs on this thread once no poll thread runs (at once when none does).
    void StopPollingThen(std::function<void()> then);
    // Off while a recording plays: the poll controls are disabled and the device check pauses. On again:
    // the tracker is looked for anew, and its identification comes back to the header.
    void SetLive(bool live);
    bool Live() const { return live_; }
    void ShowMessageBox(QMessageBox::Icon icon, const QString& text) { ShowMessage(icon, text); }

    // PollHost.
    Selections ReadSelections() override;
    std::array<std::int32_t, 8> ReadLlsAddresses() override;
    DisplaySink& WindowDisplay() override { return *display_; }
    QObject* WindowContext() override { return this; }

    // DeviceView.
    void ShowSerialNumber(const QString& text) override;
    void ShowFirmwareVersion(const QString& text) override;
    void ShowHardwareVersion(const QString& text) override;
    void SetConnectedState() override;
    void SetDisconnectedState() override;
    void ShowStatus(const QString& text, bool isError) override;
    bool PollThreadHoldsLink() const override;

    // The running poll thread, empty while polling is off (window's thread only).
    QThread* ActivePollThread = nullptr;

    // The settings file read at show, and the one a close writes.
    QString SettingsReadPath() const { return settingsReadPath_; }
    QString SettingsWritePath() const { return settingsWritePath_; }

    // The driver library to load when no table was given: a bare name goes through the system's search, a
    // full path loads that file only (the demo's simulator); before the window is shown.
    void SetDriverLibrary(const QString& name) { driverLibraryName_ = name; }
    // Tests: the error box shown when no binding is there.
    using ErrorBox = std::function<void(QWidget* owner, const QString& caption, const QString& text)>;
    // Tests: the kernel binding's table (KernelSerialTable() on fake roots), or nullptr for a system without
    // one; before the window is shown.
    void SetKernelTableForTest(const D2xxApi* table) { kernelTable_ = table; }
    void SetErrorBoxForTest(ErrorBox box) { errorBox_ = std::move(box); }
    // Tests: what the choice of the settings file learns about files and directories.
    void SetSettingsAccessForTest(SettingsFileAccess access) { settingsAccess_ = std::move(access); }

    static const QString kCaption;
    static const QString kDriverMissingText;
    // FTDI's library not loaded: the loader's search path would have looked in the working folder.
    static const QString kSearchPathRefusedText;

    // Polling (main_form_poll.cpp). The message boxes of the calibration go through MessageBoxFn, which
    // tests replace (a modal box would wait for a click).
    using MessageBoxFn =
        std::function<void(QMessageBox::Icon icon, const QString& caption, const QString& text)>;
    void SetMessageBoxForTest(MessageBoxFn box) { messageBox_ = std::move(box); }
    TPollThread* PollThread() const;  // ActivePollThread as the poll thread it is
    bool Closing() const { return closing_.load(); }

    // The installation check list (main_form_checks.cpp). The tracker as the header shows it (an empty
    // number while none is identified).
    checks::TrackerIdentity Tracker() const { return tracker_; }
    // "Вид" → "Проверка установки": opens the check list, or brings it forward.
    void OpenCheckList();
    checks::CheckWindow* CheckList() const;
    // The production line on the check list: a template (the built-in one when none), reports into dir.
    void StartProductionLine(const std::optional<checks::CheckTemplate>& checkTemplate,
                             const QString& reportDir);
    checks::ProductionLine* Production() const { return productionLine_; }
    // Polling for a check: every group of these tabs ticked (where the tracker has it), polling started.
    void PollTabs(const QStringList& tabs);
    void StopPolling();
    // The recording a playback is showing in the tabs, for the check list's report; none while live.
    using PlaybackFileSource = std::function<std::optional<QString>()>;
    void SetPlaybackFileSource(PlaybackFileSource source) { playbackFile_ = std::move(source); }
    std::optional<QString> PlaybackFile() const { return playbackFile_ ? playbackFile_() : std::nullopt; }

  signals:
    void TrackerIdentified();  // the connected state was set for a tracker just identified
    void TrackerGone();        // the disconnected state was set

  public slots:
    void btnStartPollClick();      // polling on and off
    void N9Click();                // the About window
    void OnDeviceChange();         // a device was attached or removed somewhere: check the tracker
    void PollEnded();              // the poll thread has ended (its finished signal)
    void btnMMACalibrateClick();   // accelerometer calibration
    void cbPollLLSClick();         // LLS polling ticked or cleared: lock or unlock the address edits
    void ShowSlowLine(bool slow);  // the status line's tooltip says whether replies arrive slowly

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private slots:
    void initTimerTimer();
    void ClearShapeTimerTimer();

  private:
    void BuildLayout();
    QWidget* BuildHeader();
    QWidget* BuildPageControl();
    QWidget* BuildBottom();
    void BuildMenu();
    void AddTrendsToViewMenu();
    void RestoreTrends();
    void SaveTrendSettings(const QString& path);

    void FormShow();
    void AddLanguageMenu();
    void ShowLanguageAtStart();
    void ShowLanguage(Language language);
    void ShowStartNotices();
    void ChooseSettingsFiles();
    QString UserSettingsDir() const;
    IniFileReader SettingsReader() const;  // the access's reader, or the file system's
    void ApplySettingsValue(const QString& value);
    void SaveSettings();
    void ApplyOuterSize(int width, int height);
    // Sets up the bindings that the choice allows and the system has; false when there is none.
    bool SetUpDriverBindings();
    void SetUpTireWeightList();
    void HideAntennaPictures();
    void RunDeviceCheck();
    void ShowHeaderDash(QLabel* panel);
    void ShowHeaderText(QLabel* panel, const QString& text);

    // Polling (main_form_poll.cpp).
    void SetUpPolling();
    bool ReadyToClose(QCloseEvent* event);  // false: the close waits for the poll thread to end
    void ShutDownPolling();                 // the window goes while a poll thread still runs
    void ShowMessage(QMessageBox::Icon icon, const QString& text);
    void SetLlsAddressEditsEnabled(bool enabled);
    void SelectionChanged();  // wakes a running poll thread for its selection sync

    // A recording opened, closed or played from its start again: the trends and the check list start
    // afresh (main_form_playback_links.cpp).
    void LinkPlaybackToTrendsAndChecks();

    // The check list (main_form_checks.cpp).
    void AddCheckListToViewMenu();
    void LoadCheckSettings();
    void SaveCheckSettings();
    void CloseCheckList();
    checks::TrackerIdentity tracker_;
    std::unique_ptr<checks::CheckHost> checkHost_;
    QPointer<checks::CheckWindow> checkWindow_;
    checks::ProductionLine* productionLine_ = nullptr;
    PlaybackFileSource playbackFile_;
    QString checkOperator_;  // the check list's fields as the settings keep them
    QString checkVehicle_;
    bool WriteSettingsValue(const QByteArray& section, const QByteArray& key, const QString& value,
                            QString* writtenTo = nullptr);
    MessageBoxFn messageBox_;
    std::array<QCheckBox*, 2> outputBoxes_{};  // cbdOut1, cbdOut2 on the Inputs tab
    std::atomic<bool> closing_{false};         // also ends the port's waits early
    LitIndicators litIndicators_;              // what the fade timer looks at

    SystemClock systemClock_;
    Clock& clock_;
    // The tables the device link calls: FTDI's (loaded, or a test's), and the kernel binding's. Set up when
    // the window is shown and not changed after; an empty table is a binding not in use.
    D2xxApi ftdiApi_;
    D2xxApi kernelApi_;
    bool ftdiGiven_ = false;                // a test gave FTDI's table: nothing to load
    const D2xxApi* kernelTable_ = nullptr;  // the kernel binding, where the system has one
    DriverChoice driverChoice_ = DriverChoice::Any;
    DeviceLink device_;
    std::unique_ptr<::WindowDisplay> display_;  // writes decoded views to the tabs (PageControl1)
    std::unique_ptr<Trends> trends_;            // listens to display_: goes first
    bool trendsAtStart_ = false;
    // Recordings go before the port and the display they use.
    std::unique_ptr<WindowRecordingHost> recordingHost_;
    std::unique_ptr<::Recordings> recordings_;
    std::function<void()> afterPollEnds_;
    bool live_ = true;
    bool shown_ = false;
    SettingsDirs dirs_;
    QString programDir_;
    QString settingsValue_;
    QString settingsReadPath_;
    QString settingsWritePath_;
    SettingsFileAccess settingsAccess_ = SettingsFileAccess::System();
    QString driverLibraryName_ = QStringLiteral("ftd2xx");
    ErrorBox errorBox_;
    QStringList startNotices_;
    std::optional<Language> languageForRun_;

  public:
    // Controls, named as their object names.
    QLabel* SerNum = nullptr;
    QLabel* FVersion = nullptr;
    QLabel* HVersion = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TabSheet* Inputs = nullptr;
    TabSheet* LLSSensors = nullptr;
    TabSheet* TabSheet1 = nullptr;
    TabSheet* OWTab = nullptr;
    TabSheet* GPSTab = nullptr;
    QGroupBox* gbPollSettings = nullptr;
    QCheckBox* cbPollInputs = nullptr;
    QCheckBox* cbPollLLS = nullptr;
    QCheckBox* cbPollCAN = nullptr;
    QCheckBox* cbPollOW = nullptr;
    QCheckBox* cbPollGPS = nullptr;
    QPushButton* btnStartPoll = nullptr;
    QCheckBox* cbAutoStartPoll = nullptr;
    StatusLine* lblStatus = nullptr;
    QPushButton* btnMMACalibrate = nullptr;  // on the Inputs tab
    QMenu* N1 = nullptr;
    QAction* mExit = nullptr;
    QMenu* mnuView = nullptr;       // "Вид"
    QAction* mTrends = nullptr;     // "Графики"
    QAction* mCheckList = nullptr;  // "Проверка установки"
    QMenu* N8 = nullptr;
    QAction* N9 = nullptr;
    QMenu* mnuLanguage = nullptr;  // "Язык"
    QAction* mRussian = nullptr;
    QAction* mEnglish = nullptr;
    QTimer* initTimer = nullptr;
    QTimer* ClearShapeTimer = nullptr;
};
