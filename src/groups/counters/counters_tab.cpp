/*
 * Builds the counters group box. Each counter gets a sunken outer frame around a white inner
 * panel, which holds a centred title, a total label, a frequency label and a poll indicator, all
 * named from counters_names. A double-click does not change labels here; it hands the counter's
 * blank view to the show callback.
 */
#include "groups/counters/counters_tab.h"

#include <QVBoxLayout>

#include "base/phrase.h"
#include "groups/counters/counters_decoder.h"
#include "groups/counters/counters_names.h"
#include "ui/double_click.h"
#include "ui/tab_kit.h"

void BuildCountersGroup(QWidget* tab, QVBoxLayout* column, std::function<void(const DecodedView&)> show) {
    using namespace counters;
    auto* group = Group(tab, kGroup, Phrase("counters", "Счетчики"));
    auto* row = GroupRow(group);
    for (int n = 1; n <= kPanelCount; ++n) {
        const PanelNames& names = PanelNamesOf(n);
        auto* outer = new ::Panel(group);
        outer->setFrameShape(QFrame::StyledPanel);
        outer->setFrameShadow(QFrame::Sunken);
        // Only counter 5's frame has a name in PanelNamesOf, so the other frames stay unnamed.
        if (!names.outer.isEmpty()) outer->setObjectName(names.outer);
        auto* outerLayout = new QVBoxLayout(outer);
        outerLayout->setContentsMargins(1, 1, 1, 1);
        ::Panel* inner = WhitePanel(outer);
        inner->setFrameShape(QFrame::NoFrame);
        inner->setObjectName(names.inner);
        outerLayout->addWidget(inner);

        auto* layout = PanelLayout(inner);
        auto* title = Label(inner, Phrase("counters", "Счетчик %1").arg(n), names.title, true);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        // The start texts "0" and "(0 Hz)" differ from the dashes that a blank view shows.
        auto* total = Label(inner, QStringLiteral("0"), Total(n));
        total->setAlignment(Qt::AlignCenter);
        layout->addWidget(total);
        auto* frequency = Label(inner, QStringLiteral("(0 Hz)"), Frequency(n));
        frequency->setAlignment(Qt::AlignCenter);
        layout->addWidget(frequency);
        ::Indicator(inner, Indicator(n));
        ClearOfIndicator(title);
        // n is captured by value, so each handler blanks its own counter. With an empty show, a
        // double-click does nothing.
        OnDoubleClick({inner, title, total, frequency}, [show, n](QWidget*) {
            if (show) show(CounterBlankView(n));
        });
        row->addWidget(outer);
    }
    column->addWidget(group);
}
