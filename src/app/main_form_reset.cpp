// Putting every tab's live-data controls back to their placeholders: each group's part of the reset, written
// by the one applier (the CAN state boxes with their click handling detached).
#include <QHeaderView>
#include <QTreeWidget>

#include "app/main_form.h"
#include "base/phrase.h"
#include "groups/all/all_groups.h"
#include "groups/can/can_names.h"
#include "groups/gps/gps_names.h"

void TMainForm::ResetDisplay() {
    display_->Show(WholeResetView());
}

void TMainForm::SetUpTireWeightList() {
    auto* list = qobject_cast<QTreeWidget*>(FindControl(can::kAxleLoads));
    if (!list) return;
    list->clear();
    QStringList captions{Phrase("window", "Ось/колесо")};
    for (int i = 1; i <= 16; ++i) captions << QString::asprintf("%i", i);
    list->setColumnCount(static_cast<int>(captions.size()));
    list->setHeaderLabels(captions);
    list->header()->resizeSection(0, 70);
    for (int i = 1; i <= 16; ++i) list->header()->resizeSection(i, 40);
}

void TMainForm::HideAntennaPictures() {
    for (int n = 1; n <= gps::kAntennaPictureCount; ++n) {
        if (QWidget* picture = FindControl(gps::AntennaPicture(n), GPSTab)) picture->hide();
    }
}
