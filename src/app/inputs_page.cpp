/*
 * Fills the tab with one vertical column: the inputs groups, then the counters group, then a row
 * holding the calibration button, which it returns for the caller to connect.
 */
#include "app/inputs_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/phrase.h"
#include "groups/counters/counters_tab.h"
#include "groups/inputs/inputs_tab.h"

QPushButton* BuildInputsPage(QWidget* tab, std::function<void(const DecodedView&)> show) {
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    BuildInputsGroups(tab, column);
    BuildCountersGroup(tab, column, std::move(show));

    auto* bottom = new QHBoxLayout;
    // The stretch ahead of the button pushes it to the row's right edge.
    bottom->addStretch();
    auto* calibrate = new QPushButton(Phrase("window", "Калибровка акселерометра"), tab);
    calibrate->setObjectName(QStringLiteral("btnMMACalibrate"));
    bottom->addWidget(calibrate);
    column->addLayout(bottom);
    // The final stretch takes the spare height, so the groups stay packed at the top.
    column->addStretch();
    return calibrate;
}
