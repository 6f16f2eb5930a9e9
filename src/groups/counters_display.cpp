/*
 * Shows counters replies directly on the inputs tab's widgets, which it finds by name.
 * ShowCountersReply parses the reply and, when it is complete, updates the caller's totals and the
 * label texts; it then lights every indicator it finds, all with one tick stamp. BlankCounter sets
 * one counter's labels to dashes and leaves the totals alone. BindCounterDblClick attaches an
 * event filter that calls BlankCounter on a double-click. The panel table holds the same names as
 * the one in counters_names.
 */
#include "groups/counters_display.h"

#include <QEvent>
#include <QLabel>

#include "app/find_control.h"
#include "app/poll_indicator.h"
#include "app/tick_clock.h"
#include "groups/counters_reply.h"
#include "groups/number_text.h"

namespace {

// A missing indicator is skipped, so null is never passed to LightIndicator.
void LightFound(QWidget* shape, std::uint32_t stamp) {
    if (shape) LightIndicator(shape, stamp);
}

constexpr std::array<CounterPanelNames, kCounterPanelCount> kPanels = {{
    {"Panel16", nullptr, "Label27"},
    {"Panel18", nullptr, "Label30"},
    {"Panel20", nullptr, "Label33"},
    {"Panel22", nullptr, "Label36"},
    {"Panel2", "Panel1", "Label1"},
    {"Panel26", nullptr, "Label42"},
    {"Panel28", nullptr, "Label45"},
    {"Panel30", nullptr, "Label48"},
}};

// If the lookup finds nothing, or finds a widget that is not a QLabel, qobject_cast yields null
// and no text is set.
void SetLabel(QWidget* tab, const QString& name, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(FindControl(name, tab))) label->setText(text);
}

class DblClickFilter : public QObject {
  public:
    // The filter is parented to owner, which is the watched widget, so it is deleted along with
    // that widget.
    DblClickFilter(QWidget* tab, int n, QObject* owner) : QObject(owner), tab_(tab), n_(n) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            BlankCounter(tab_, n_);
            // Returning true consumes the double-click, so the widget itself never receives it;
            // all other events pass on.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* tab_;
    int n_;
};

}  // namespace

const CounterPanelNames& CounterPanel(int n) {
    // n must be 1..8; the index is not checked.
    return kPanels[static_cast<std::size_t>(n - 1)];
}

void ShowCountersReply(QWidget* inputsTab, std::string_view replyText, std::array<std::int32_t, 8>& totals) {
    const CountersReply reply = ParseCountersReply(replyText);
    if (reply.complete()) {
        for (int n = 1; n <= kCounterCount; ++n) {
            auto& total = totals[static_cast<std::size_t>(n - 1)];
            total = AddToTotal(total, reply.count(n));
            SetLabel(inputsTab, NumberedName("lblInCnt", n), QString::number(total));
            SetLabel(inputsTab, NumberedName("lblInFreq", n), FrequencyText(reply.centiHertz(n)));
        }
    }
    // The stamp is taken after the labels are set, and one stamp serves all eight indicators.
    const std::uint32_t stamp = tick::Now();
    for (int n = 1; n <= kCounterCount; ++n)
        LightFound(FindControl(NumberedName("shCntPoll", n), inputsTab), stamp);
}

void BlankCounter(QWidget* inputsTab, int n) {
    SetLabel(inputsTab, NumberedName("lblInCnt", n), QStringLiteral("-"));
    SetLabel(inputsTab, NumberedName("lblInFreq", n), QStringLiteral("(- Hz)"));
}

void BindCounterDblClick(QWidget* inputsTab, int n, std::initializer_list<QWidget*> widgets) {
    // Each widget gets its own filter, parented to that widget.
    for (QWidget* widget : widgets) widget->installEventFilter(new DblClickFilter(inputsTab, n, widget));
}
