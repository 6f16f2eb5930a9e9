// The installation check list from the main window: the "Вид" menu, what the list needs of the window, the
// production line, and the list's fields in the settings file.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/ini_file.h"
#include "app/main_form.h"
#include "base/phrase.h"
#include "checks/check_host.h"
#include "checks/check_window.h"
#include "checks/production_line.h"
#include "groups/all/all_groups.h"

namespace {

const QByteArray kCheckSection = "CHECK";
const QByteArray kOperatorKey = "Operator";
const QByteArray kVehicleKey = "Vehicle";

class WindowCheckHost : public checks::CheckHost {
  public:
    explicit WindowCheckHost(TMainForm& form) : form_(form) {}
    ReadingListeners& Listeners() override { return form_.Display().Listeners(); }
    checks::TrackerIdentity Tracker() const override { return form_.Tracker(); }
    std::array<std::int32_t, 8> LlsAddresses() override { return form_.ReadLlsAddresses(); }
    std::optional<QString> PlaybackFile() const override { return form_.PlaybackFile(); }
    void StartPolling(const QStringList& tabs) override { form_.PollTabs(tabs); }
    void StopPolling() override { form_.StopPolling(); }

  private:
    TMainForm& form_;
};

}  // namespace

void TMainForm::AddCheckListToViewMenu() {
    mCheckList = mnuView->addAction(Phrase("window", "Проверка установки"));
    mCheckList->setObjectName(QStringLiteral("mCheckList"));
    mCheckList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(mCheckList, &QAction::triggered, this, &TMainForm::OpenCheckList);
}

void TMainForm::OpenCheckList() {
    if (!checkWindow_) {
        if (!checkHost_) checkHost_ = std::make_unique<WindowCheckHost>(*this);
        checkWindow_ = new checks::CheckWindow(*checkHost_, AllReadings(), this);
        checkWindow_->SetOperatorName(checkOperator_);
        checkWindow_->SetVehicle(checkVehicle_);
    }
    checkWindow_->show();
    checkWindow_->raise();
    checkWindow_->activateWindow();
}

checks::CheckWindow* TMainForm::CheckList() const {
    return checkWindow_;
}

void TMainForm::StartProductionLine(const std::optional<checks::CheckTemplate>& checkTemplate,
                                    const QString& reportDir) {
    OpenCheckList();
    delete productionLine_;
    productionLine_ = new checks::ProductionLine(*checkWindow_, *checkHost_, checkTemplate, reportDir, this);
    connect(this, &TMainForm::TrackerIdentified, productionLine_, &checks::ProductionLine::TrackerIdentified);
    connect(this, &TMainForm::TrackerGone, productionLine_, &checks::ProductionLine::TrackerGone);
    // A tracker identified before the line was set up is checked too.
    if (device_.Connected && !tracker_.number.isEmpty()) productionLine_->TrackerIdentified();
}

void TMainForm::PollTabs(const QStringList& tabs) {
    const std::pair<QWidget*, QCheckBox*> selections[] = {{Inputs, cbPollInputs},
                                                          {LLSSensors, cbPollLLS},
                                                          {TabSheet1, cbPollCAN},
                                                          {OWTab, cbPollOW},
                                                          {GPSTab, cbPollGPS}};
    for (const auto& [tab, box] : selections) {
        // A group the tracker's firmware lacks stays off: its rules wait and fail at the time limit.
        if (tabs.contains(tab->objectName()) && box->isEnabled()) box->setChecked(true);
    }
    if (!ActivePollThread && device_.Connected && btnStartPoll->isEnabled()) btnStartPollClick();
}

void TMainForm::StopPolling() {
    if (PollThread()) btnStartPollClick();
}

void TMainForm::CloseCheckList() {
    if (checkWindow_) {
        checkOperator_ = checkWindow_->OperatorName();
        checkVehicle_ = checkWindow_->Vehicle();
    }
    // The line waits for a report it is writing; the list stops listening before the display goes.
    delete productionLine_;
    productionLine_ = nullptr;
    delete checkWindow_;
}

void TMainForm::LoadCheckSettings() {
    checkOperator_ =
        ReadIniValue(settingsReadPath_, kCheckSection, kOperatorKey, QString(), SettingsReader());
    checkVehicle_ = ReadIniValue(settingsReadPath_, kCheckSection, kVehicleKey, QString(), SettingsReader());
    if (checkWindow_) {
        checkWindow_->SetOperatorName(checkOperator_);
        checkWindow_->SetVehicle(checkVehicle_);
    }
}

void TMainForm::SaveCheckSettings() {
    if (checkWindow_) {
        checkOperator_ = checkWindow_->OperatorName();
        checkVehicle_ = checkWindow_->Vehicle();
    }
    // Written only once there is something to keep, so that a settings file without a check stays as it was.
    const QString savedOperator =
        ReadIniValue(settingsWritePath_, kCheckSection, kOperatorKey, QString(), SettingsReader());
    const QString savedVehicle =
        ReadIniValue(settingsWritePath_, kCheckSection, kVehicleKey, QString(), SettingsReader());
    if (checkOperator_ != savedOperator) WriteSettingsValue(kCheckSection, kOperatorKey, checkOperator_);
    if (checkVehicle_ != savedVehicle) WriteSettingsValue(kCheckSection, kVehicleKey, checkVehicle_);
}
