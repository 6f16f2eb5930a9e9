// End to end on the drop-in simulator, driven through its control tool: the built-in template against the
// simulated vehicle reaches all green and the supply line turns red within one poll of a drop to 9 V; the
// production line checks two trackers in turn and keeps running.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include "app/main_form.h"
#include "checks/check_window.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/lls/lls_names.h"
#include "support/program_sandbox.h"
#include "support/qt_printers.h"

namespace {

// This is the wait for each step that depends on the simulated vehicle and the poll cycle.
constexpr int kGenerousMs = 30000;

// Runs the control tool on the simulator inside process pid; its exit code, its output in out.
int Tool(const QProcessEnvironment& env, qint64 pid, const QStringList& args, QString* out = nullptr) {
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(ORV_SIMTOOL_PATH),
               QStringList{QStringLiteral("--pid"), QString::number(pid)} + args);
    // On timeout the tool is killed and -100 is returned. A crash returns -101, so neither can be
    // taken for a real exit code.
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
        return -100;
    }
    if (out) *out = QString::fromUtf8(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -101;
}

// The window's own thread keeps serving its events while the tool runs.
int ToolServing(const QProcessEnvironment& env, const QStringList& args) {
    int code = -1;
    // The tool is given this process's own pid, because the form loads the simulator library into
    // the test process. code is read only after wait succeeds, so the thread is done writing it.
    QThread* runner = QThread::create([&] { code = Tool(env, QCoreApplication::applicationPid(), args); });
    runner->start();
    while (!runner->wait(5)) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    delete runner;
    return code;
}

// Notes every inputs view with a supply below 11.5 V, and whether the list's supply line showed red when it
// arrived: a line redrawn right after its view is red by the next poll.
class SupplyWatch : public ReadingListener {
  public:
    explicit SupplyWatch(QTreeWidgetItem* line) : line_(line) {}
    void Applied(const DecodedView& view, ReadingTime) override {
        for (const Reading& reading : view.readings) {
            // Only supplyVolts readings that carry a value under 11.5 count. Each records whether
            // column 2 of the line already read нарушение when that view arrived.
            if (reading.decl != &inputs::Readings().supplyVolts || !reading.value || *reading.value >= 11.5)
                continue;
            redWhenArrived.push_back(line_->text(2) == QStringLiteral("нарушение"));
        }
    }
    std::vector<bool> redWhenArrived;

  private:
    QTreeWidgetItem* line_;
};

class DropInCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const QTemporaryDir* d : {&runtime_, &settings_}) ASSERT_TRUE(d->isValid());
        // The drop-in opens its control socket here when the window first loads it.
        runtimeBefore_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
        // The environment is captured after the change, so the tool finds the same runtime
        // directory.
        env_ = QProcessEnvironment::systemEnvironment();
        form_ = std::make_unique<TMainForm>(nullptr, SettingsDirs{settings_.path(), settings_.path()});
        // The simulator library is loaded in place of the real D2XX driver, with D2XX chosen as
        // the driver.
        form_->SetDriverLibrary(QStringLiteral(ORV_SIMLIB_DIR "/libftd2xx.so"));
        form_->SetDriverChoice(DriverChoice::D2xx);
        form_->SetKernelTableForTest(nullptr);
        form_->show();
    }
    void TearDown() override {
        if (form_) form_->close();
        // The poll thread must have ended before the form is destroyed. This allows it up to 10 s.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->ActivePollThread; }, 10000));
        form_.reset();
        // An empty saved value is treated as unset, so the variable is removed rather than set
        // empty.
        if (runtimeBefore_.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtimeBefore_);
    }
    QTreeWidgetItem* Line(const QString& title) const {
        auto* rules = form_->CheckList()->findChild<QTreeWidget*>(QStringLiteral("lvCheckRules"));
        for (int i = 0; i < rules->topLevelItemCount(); ++i)
            if (rules->topLevelItem(i)->text(0) == title) return rules->topLevelItem(i);
        return nullptr;
    }
    // Each line whose column 2 is not норма is listed as "title: status". The list is printed when
    // all-green is not reached.
    QStringList NotGreen() const {
        QStringList lines;
        auto* rules = form_->CheckList()->findChild<QTreeWidget*>(QStringLiteral("lvCheckRules"));
        for (int i = 0; i < rules->topLevelItemCount(); ++i) {
            if (rules->topLevelItem(i)->text(2) != QStringLiteral("норма"))
                lines << rules->topLevelItem(i)->text(0) + QStringLiteral(": ") +
                             rules->topLevelItem(i)->text(2);
        }
        return lines;
    }

    QTemporaryDir runtime_, settings_;
    QByteArray runtimeBefore_;
    QProcessEnvironment env_;
    std::unique_ptr<TMainForm> form_;
};

TEST_F(DropInCheck, TheBuiltInTemplateReachesAllGreenAndTheSupplyTurnsRedWithinOnePoll) {
    // The start button being enabled is the signal that polling can begin.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form_->btnStartPoll->isEnabled(); }, kGenerousMs));
    // The simulated vehicle's two tanks answer at addresses 1 and 2; the installer clears the other slots.
    for (int n = 1; n <= 8; ++n)
        qobject_cast<QLineEdit*>(form_->FindControl(lls::Address(n)))
            ->setText(n <= 2 ? QString::number(n) : QString());
    form_->mCheckList->trigger();
    ASSERT_NE(form_->CheckList(), nullptr);
    EXPECT_NE(Line(QStringLiteral("Датчик LLS 2 (адрес 2) отвечает, уровень")), nullptr);
    EXPECT_EQ(Line(QStringLiteral("Датчик LLS 3 (адрес 3) отвечает, уровень")), nullptr);
    // All four poll groups are enabled, so every built-in rule gets readings.
    for (QCheckBox* box : {form_->cbPollInputs, form_->cbPollLLS, form_->cbPollCAN, form_->cbPollGPS})
        box->setChecked(true);
    form_->btnStartPoll->click();
    ASSERT_TRUE(form_->ActivePollThread);

    // The ignition is on in the simulated vehicle: the installer turns the key off, then opens and closes
    // the door on input 2.
    QTreeWidgetItem* inputOne = Line(QStringLiteral("Вход 1 включается и выключается"));
    ASSERT_NE(inputOne, nullptr);
    // This waits until column 5 of input 1's line reads 1, so the ignition has been seen on before
    // it is switched off.
    ASSERT_TRUE(
        QTest::qWaitFor([inputOne] { return inputOne->text(5) == QStringLiteral("1"); }, kGenerousMs));
    ASSERT_EQ(ToolServing(env_, {"set", "input", "1", "0"}), 0);
    ASSERT_EQ(ToolServing(env_, {"set", "input", "2", "1"}), 0);
    // Input 2 stays on for a second, so the on state is seen before it goes off again.
    QTest::qWait(1000);
    ASSERT_EQ(ToolServing(env_, {"set", "input", "2", "0"}), 0);
    // The wait is 60 s, because the template's rules can need several poll cycles before all are
    // green.
    EXPECT_TRUE(QTest::qWaitFor([this] { return NotGreen().isEmpty(); }, 60000))
        << NotGreen().join(QLatin1Char('\n')).toStdString();

    QTreeWidgetItem* supply = Line(QStringLiteral("Напряжение питания"));
    ASSERT_NE(supply, nullptr);
    SupplyWatch watch(supply);
    form_->Display().Listeners().Add(&watch);
    // The line is expected to show 8.995 В for this raw value.
    ASSERT_EQ(ToolServing(env_, {"set", "analog", "supply", "257"}), 0);  // 9 V on hardware 4
    // At least two low views are needed. Element 1 is the one that must already find the line red,
    // meaning it was redrawn after the first low view.
    EXPECT_TRUE(QTest::qWaitFor([&watch] { return watch.redWhenArrived.size() >= 2; }, kGenerousMs));
    form_->Display().Listeners().Remove(&watch);
    ASSERT_GE(watch.redWhenArrived.size(), 2u);
    EXPECT_TRUE(watch.redWhenArrived[1]) << "still not red when the next poll came";
    EXPECT_EQ(supply->text(2), "нарушение");
    EXPECT_EQ(supply->text(3), "8.995 В");
    // A single failed line makes the whole run fail.
    EXPECT_EQ(form_->CheckList()->Run().Overall(), checks::Verdict::Fail);
}

// The real program as the factory runs it.
class ProductionLineEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const QTemporaryDir* d : {&runtime_, &home_, &programDir_, &reports_}) ASSERT_TRUE(d->isValid());
        // The runtime directory is made owner-only, as the XDG rules require of a runtime
        // directory.
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        program_ = programDir_.filePath(QStringLiteral("orvantrix-control"));
        // The program is copied under the name orvantrix-control, so it runs under the name the
        // factory uses.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_APP_PATH), program_));
        templateFile_ = programDir_.filePath(QStringLiteral("bench.json"));
        QFile file(templateFile_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The template has four rules. Rule 0 is supply in 11.5..30 V; then GPS satellites at
        // least 4 held for 3 s while fix equals 1; engine speed seen on CAN; and input 2 changed.
        // A supply of 9 V therefore fails rule 0.
        file.write(R"({"schema": 1, "name": "Стенд", "time_limit_s": 90, "rules": [
            {"kind": "range", "reading": "inputs.supply.v", "min": 11.5, "max": 30},
            {"kind": "held", "reading": "gps.satellites", "min": 4, "seconds": 3,
             "also": {"reading": "gps.fix", "min": 1, "max": 1}},
            {"kind": "seen", "reading": "can.engine_speed"},
            {"kind": "changed", "reading": "inputs.in.2"}]})");
        file.close();
        env_ = ProgramSandboxEnvironment(runtime_.path(), home_.path(), QStringLiteral(ORV_SIMLIB_DIR));
        app_.setProcessEnvironment(env_);
        app_.setProcessChannelMode(QProcess::ForwardedChannels);
        // The program starts in check mode with no clicks, writing reports into reports_.
        app_.start(program_,
                   {QStringLiteral("--check"), templateFile_, QStringLiteral("--report"), reports_.path()});
        ASSERT_TRUE(app_.waitForStarted(10000));
    }
    void TearDown() override {
        // terminate is tried first and kill only after 15 s, so the program gets a chance to close
        // cleanly.
        if (app_.state() == QProcess::NotRunning) return;
        app_.terminate();
        if (!app_.waitForFinished(15000)) {
            app_.kill();
            app_.waitForFinished(5000);
        }
    }
    int Count(const QString& command) {
        QString log;
        if (Tool(env_, app_.processId(), {QStringLiteral("log")}, &log) != 0) return -1;
        // Simulator log lines ending in tab, command, newline are counted. -1 means the tool
        // failed.
        return static_cast<int>(log.count(QStringLiteral("\t") + command + QStringLiteral("\n")));
    }
    // The condition is checked every 200 ms, with a final check once time runs out. It returns
    // false at once if the program is no longer running.
    bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (app_.state() != QProcess::Running) return false;
            if (done()) return true;
            QThread::msleep(200);
        }
        return done();
    }
    QStringList Reports(const QString& number) const {
        // Reports are named number_*.json, so each tracker's reports can be counted on their own.
        return QDir(reports_.path()).entryList({number + QStringLiteral("_*.json")}, QDir::Files);
    }
    QJsonObject Json(const QString& name) const {
        QFile file(QDir(reports_.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                              : QJsonObject();
    }
    // Input 2 switched on and off while the tracker is polled.
    void SwitchInputTwo() {
        // Two more INPUTS_TEST polls are awaited before switching input 2 on and two more before
        // switching it off. This way the program's polls see both states of input 2.
        const int polled = Count(QStringLiteral("INPUTS_TEST"));
        ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("INPUTS_TEST")) >= polled + 2; }, kGenerousMs));
        ASSERT_EQ(Tool(env_, app_.processId(), {"set", "input", "2", "1"}), 0);
        const int seen = Count(QStringLiteral("INPUTS_TEST"));
        ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("INPUTS_TEST")) >= seen + 2; }, kGenerousMs));
        ASSERT_EQ(Tool(env_, app_.processId(), {"set", "input", "2", "0"}), 0);
    }

    QTemporaryDir runtime_, home_, programDir_, reports_;
    QString program_, templateFile_;
    QProcessEnvironment env_;
    QProcess app_;
};

TEST_F(ProductionLineEndToEnd, TwoTrackersInTurnGetAReportEachAndTheProgramRunsOn) {
    // The program has to start polling the first tracker by itself.
    ASSERT_TRUE(WaitFor([this] { return Count(QStringLiteral("GPS_CONTROL")) >= 1; }, kGenerousMs))
        << "the first tracker is polled without a click";
    SwitchInputTwo();
    ASSERT_TRUE(WaitFor([this] { return Reports(QStringLiteral("OV000001")).size() == 1; }, 60000));
    const QJsonObject first = Json(Reports(QStringLiteral("OV000001"))[0]);
    EXPECT_EQ(first["tracker"].toObject()["number"].toString(), "OV000001");
    EXPECT_EQ(first["overall"].toString(), "pass");
    // A PDF with the same base name as the JSON report must sit next to it.
    EXPECT_TRUE(QFileInfo::exists(
        reports_.filePath(Reports(QStringLiteral("OV000001"))[0].replace(".json", ".pdf"))));

    // The next tracker on the bench: another number, and a supply that has dropped to 9 V.
    const int identified = Count(QStringLiteral("FL_READ_VERSION$"));
    ASSERT_EQ(Tool(env_, app_.processId(), {"unplug"}), 0);
    QThread::msleep(1500);
    ASSERT_EQ(Tool(env_, app_.processId(), {"serial", "OV000002"}), 0);
    ASSERT_EQ(Tool(env_, app_.processId(), {"set", "analog", "supply", "257"}), 0);
    ASSERT_EQ(Tool(env_, app_.processId(), {"plug"}), 0);
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("FL_READ_VERSION$")) > identified; }, kGenerousMs));
    SwitchInputTwo();
    ASSERT_TRUE(WaitFor([this] { return Reports(QStringLiteral("OV000002")).size() == 1; }, 60000));
    const QJsonObject second = Json(Reports(QStringLiteral("OV000002"))[0]);
    EXPECT_EQ(second["tracker"].toObject()["number"].toString(), "OV000002");
    EXPECT_EQ(second["overall"].toString(), "fail");
    // Rule 0 is the supply range, and 9 V lies below its 11.5 V minimum.
    EXPECT_EQ(second["rules"].toArray()[0].toObject()["verdict"].toString(), "fail");
    // The first tracker's report is neither rewritten nor duplicated by the second check.
    EXPECT_EQ(Reports(QStringLiteral("OV000001")).size(), 1);
    // The program keeps running after two reports, ready for the next tracker.
    EXPECT_EQ(app_.state(), QProcess::Running);
}

}  // namespace
