// Putting every tab's live-data controls back to their placeholders. Controls a tab does not have are
// skipped, so the reset holds whatever groups are built.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/find_control.h"
#include "app/main_form.h"

namespace {

void SetText(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    }
}

void SetBar(QWidget* control, int position) {
    if (auto* bar = qobject_cast<QProgressBar*>(control)) bar->setValue(position);
}

}  // namespace

void TMainForm::ResetDisplay() {
    const auto text = [this](const char* name, const QString& value) {
        SetText(FindControl(QString::fromLatin1(name)), value);
    };
    const QString dash = QStringLiteral("-");
    const QString degrees = QStringLiteral("-- °");

    // Analog inputs and supply voltages.
    for (const char* name : {"lblAinVal1", "lblAinVal2", "lblAinCalc1", "lblAinCalc2"}) text(name, dash);
    SetBar(FindControl(QStringLiteral("prbAin1")), 0);
    SetBar(FindControl(QStringLiteral("prbAin2")), 0);
    for (const char* name : {"lblPowerVal", "lblReservPowerVal", "lblPowerCalc", "lblReservPowerCalc"}) {
        text(name, dash);
    }
    SetBar(FindControl(QStringLiteral("prbAin3")), 0);
    SetBar(FindControl(QStringLiteral("prbAin4")), 0);

    // The numbered controls, each under its own group.
    const struct {
        const char* prefix;
        const char* group;
        QString value;
        bool bar;
    } numbered[] = {
        {"lblIn", "gbDigitalInputs", dash, false},
        {"lblInCnt", "gbCounters", dash, false},
        {"lblInFreq", "gbCounters", QStringLiteral("(- Hz)"), false},
        {"lblLLSTemp", "gbLLSSensors", degrees, false},
        {"lblLLSLevel", "gbLLSSensors", dash, false},
        {"prbLLS", "gbLLSSensors", QString(), true},
        {"lblOWTemp", "gbOWTemp", QStringLiteral("Темп.: -- °"), false},
        {"lblOWTempNum", "gbOWTemp", QStringLiteral("Д??"), false},
        {"edOWTempAddr", "gbOWTemp", QString(), false},
    };
    for (int n = 1; n <= 8; ++n) {
        for (const auto& row : numbered) {
            QWidget* group = PageControl1->findChild<QWidget*>(QString::fromLatin1(row.group));
            if (!group) continue;
            QWidget* control = ::FindControl(NumberedName(QString::fromLatin1(row.prefix), n), group);
            if (row.bar) {
                SetBar(control, 0);
            } else {
                SetText(control, row.value);
            }
        }
    }

    // CAN state boxes: grey, without running their click handling, which exists to undo the operator's
    // clicks.
    {
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (const char* name : {"cbCANCruise", "cbCANClutch", "cbCANBreak", "cbCANStopBreak"}) {
            if (auto* box = qobject_cast<QCheckBox*>(FindControl(QString::fromLatin1(name)))) {
                blockers.push_back(std::make_unique<QSignalBlocker>(box));
                box->setTristate(true);
                box->setCheckState(Qt::PartiallyChecked);
            }
        }

        // CAN values.
        text("edCANidSpeed", QString());
        text("lblCANSpeed", dash);
        text("edCANidAccell", QString());
        text("lblCANAccell", dash);
        text("edCANidEngSpeed", QString());
        text("lblCANEngSpeed", dash);
        text("edCANidEngHours", QString());
        text("lblCANEngHours", dash);
        text("edCANidTemp", QString());
        text("lblCANCoolTemp", degrees);
        text("lblCANOilTemp", degrees);
        text("lblCANFuelTemp", degrees);
        text("edCANidTotalFuel", QString());
        text("lblCANTotalFuel", dash);
        text("edCANidFuelRate", QString());
        text("lblCANFuelRate", dash);
        text("edCANidTOTrip", QString());
        text("lblCANTOTrip", dash);
        text("edCANidTotalTrip", QString());
        text("lblCANTotalTrip", dash);
        text("lblCANDayTrip", dash);
    }

    for (const char* name : {"lvCANFuelLevel", "lvCANTireWeight", "lvCANUnkPrm"}) {
        if (auto* list = qobject_cast<QTreeWidget*>(FindControl(QString::fromLatin1(name)))) list->clear();
    }
}

void TMainForm::SetUpTireWeightList() {
    auto* list = qobject_cast<QTreeWidget*>(FindControl(QStringLiteral("lvCANTireWeight")));
    if (!list) return;
    list->clear();
    QStringList captions{QStringLiteral("Ось/колесо")};
    for (int i = 1; i <= 16; ++i) captions << QString::asprintf("%i", i);
    list->setColumnCount(static_cast<int>(captions.size()));
    list->setHeaderLabels(captions);
    list->header()->resizeSection(0, 70);
    for (int i = 1; i <= 16; ++i) list->header()->resizeSection(i, 40);
}

void TMainForm::HideAntennaPictures() {
    for (const char* name : {"Image1", "Image2", "Image3"}) {
        if (QWidget* picture = GPSTab->findChild<QWidget*>(QString::fromLatin1(name))) picture->hide();
    }
}
