// The CAN monitor's cost per reply: parsing a full reply (about 180 records), merging it into the thread's
// identifier list, decoding its view against the rows the lists show, and applying that view to a real CAN
// tab. Each is run with 10, 200 and 2,000 identifiers already known, every one of them a row of the list of
// groups not decoded (as after a long search on a busy bus): the merge must cost the same whatever the
// count, and the display may grow only with the rows it reads and shows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "base/clock.h"
#include "core/sim_api.h"
#include "groups/can/can_decoder.h"
#include "groups/can/can_names.h"
#include "groups/can/can_reply.h"
#include "groups/can/can_tab.h"
#include "poll/group_records.h"
#include "ui/containers.h"
#include "ui/find_control.h"
#include "ui/view_applier.h"

namespace {

constexpr std::size_t kFullReplyRecords = 180;

std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

std::string ReplyOf(const std::vector<CanFrame>& frames) {
    std::string reply = "CAN_STATE:";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0) reply += ',';
        reply += Hex8(frames[i].identifier) + ',' + Hex8(frames[i].dataA) + ',' + Hex8(frames[i].dataB);
    }
    return reply + ';';
}

// The simulated vehicle's groups while driving, then groups no panel decodes, up to a full reply.
std::vector<CanFrame> FullReplyFrames() {
    sim::ResetBus();
    const sim::DeviceId tracker = sim::AddTracker();
    sim::SetScenarioTimeMs(tracker, 250000);
    std::vector<CanFrame> frames;
    for (const sim::CanRecord& record : sim::State(tracker).can)
        frames.push_back(CanFrame{record.identifier, record.dataA, record.dataB});
    sim::ResetBus();
    for (std::uint32_t n = 0; frames.size() < kFullReplyRecords; ++n)
        frames.push_back(CanFrame{0x18FF0000u | (n << 8) | 0x21u, 0x01020300u + n, 0xFFFFFF00u | n});
    return frames;
}

// Identifiers known before the reply, none of them in it.
std::vector<CanFrame> KnownFrames(std::int64_t count) {
    std::vector<CanFrame> frames;
    for (std::uint32_t n = 0; n < static_cast<std::uint32_t>(count); ++n)
        frames.push_back(CanFrame{0x1CEF0000u | (n << 4) | 0x05u, n, ~n});
    return frames;
}

const std::string& FullReply() {
    static const std::string reply = ReplyOf(FullReplyFrames());
    return reply;
}

// The rows the lists show once the known identifiers and one reply have been displayed.
CanListKeys ShownRows(const std::vector<CanFrame>& known, const std::vector<CanFrame>& reply) {
    std::vector<CanFrame> all = known;
    all.insert(all.end(), reply.begin(), reply.end());
    const DecodedView view = DecodeCan(all, CanListKeys{});
    CanListKeys keys;
    for (const RowView& row : view.rows) {
        if (!row.added) continue;
        if (row.list == can::kFuelLevels) keys.fuelLevels << row.key;
        if (row.list == can::kAxleLoads) keys.axleLoads << row.key;
        if (row.list == can::kUnknown) keys.unknown << row.key;
    }
    return keys;
}

void SetCounters(benchmark::State& state, std::size_t records, const CanListKeys* rows) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records));
    state.counters["known_ids"] = static_cast<double>(state.range(0));
    if (rows) {
        state.counters["rows_shown"] =
            static_cast<double>(rows->fuelLevels.size() + rows->axleLoads.size() + rows->unknown.size());
    }
}

void CanReplyParse(benchmark::State& state) {
    const std::string& reply = FullReply();
    std::size_t records = 0;
    for (auto _ : state) {
        const std::vector<CanFrame> frames = ParseCanReply(reply);
        records = frames.size();
        benchmark::DoNotOptimize(frames.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records));
    state.counters["records"] = static_cast<double>(records);
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
}
BENCHMARK(CanReplyParse);

// What the request does with a reply on the poll thread, and the walk of the fresh records the display
// starts with.
void CanMerge(benchmark::State& state) {
    CanIdList ids;
    for (const CanFrame& frame : KnownFrames(state.range(0)))
        ids.Store(frame.identifier, frame.dataA, frame.dataB);
    ids.ClearFresh();
    const std::string& reply = FullReply();
    std::size_t records = 0;
    for (auto _ : state) {
        const std::vector<CanFrame> frames = ParseCanReply(reply);
        for (const CanFrame& frame : frames) ids.Store(frame.identifier, frame.dataA, frame.dataB);
        const std::vector<const TCANId_V3*> fresh = ids.Fresh();
        records = fresh.size();
        benchmark::DoNotOptimize(fresh.data());
        ids.ClearFresh();
    }
    SetCounters(state, records, nullptr);
}
BENCHMARK(CanMerge)->Arg(10)->Arg(200)->Arg(2000);

// The pure display decoder on the fresh records, against the rows already shown.
void CanDecode(benchmark::State& state) {
    const std::vector<CanFrame> reply = ParseCanReply(FullReply());
    const CanListKeys rows = ShownRows(KnownFrames(state.range(0)), reply);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeCan(reply, rows).rows.data());
    SetCounters(state, reply.size(), &rows);
}
BENCHMARK(CanDecode)->Arg(10)->Arg(200)->Arg(2000);

// The CAN tab as the window builds it, on its own page control; shown, as when the operator looks at it.
class CanTabOnScreen {
  public:
    explicit CanTabOnScreen(bool shown = false)
        : sheet_(new TabSheet), display_(&pages_, SystemClock::Shared()) {
        sheet_->setObjectName(QStringLiteral("TabSheet1"));
        pages_.addTab(sheet_, QStringLiteral("CAN"));
        BuildCanTab(sheet_);
        if (auto* axles = qobject_cast<QTreeWidget*>(FindControl(can::kAxleLoads, &pages_))) {
            QStringList captions{QStringLiteral("Ось/колесо")};
            for (int i = 1; i <= 16; ++i) captions << QString::number(i);
            axles->setColumnCount(static_cast<int>(captions.size()));
            axles->setHeaderLabels(captions);
        }
        pages_.resize(800, 500);
        if (shown) pages_.show();
        display_.Show(CanResetView());
    }
    WindowDisplay& Display() { return display_; }

  private:
    PageControl pages_;
    TabSheet* sheet_;
    WindowDisplay display_;
};

// ShowCan on real widgets: the view read against the lists on screen and applied to them.
void CanTabShow(benchmark::State& state) {
    CanTabOnScreen tab;
    const std::vector<CanFrame> reply = ParseCanReply(FullReply());
    std::vector<CanFrame> first = KnownFrames(state.range(0));
    first.insert(first.end(), reply.begin(), reply.end());
    tab.Display().Show(CanView(first, tab.Display().screen()));
    for (auto _ : state) tab.Display().Show(CanView(reply, tab.Display().screen()));
    const CanListKeys rows = ShownRows(KnownFrames(state.range(0)), reply);
    SetCounters(state, reply.size(), &rows);
}
BENCHMARK(CanTabShow)->Arg(10)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The list of groups not decoded after a long search on a noisy bus, where every garbled identifier is a row
// more: a display that adds a new identifier's row to that many rows and re-sorts the list, as ShowCan does,
// on the shown tab with a row the operator has clicked. Between displays (not timed) the row is taken out
// again, so that every display meets the same count, the clicked row is made current again, and the window's
// events run, so that the list is laid out as on screen.
void CanListResort(benchmark::State& state) {
    CanTabOnScreen tab(true);
    const auto rows = static_cast<std::uint32_t>(state.range(0));
    const auto key = [](std::uint32_t n) { return QString::fromStdString(Hex8(0x18FF0000u + 2 * n)); };
    DecodedView fill;
    for (std::uint32_t n = 0; n < rows; ++n)
        fill.rows.push_back(RowView{can::kUnknown, key(n), {{1, QStringLiteral("00000000")}}, true});
    fill.sorts.push_back(SortView{can::kUnknown, 0, 16});
    tab.Display().Show(fill);
    auto* list = qobject_cast<QTreeWidget*>(tab.Display().Applier().Find(can::kUnknown));
    QTreeWidgetItem* clicked = list->topLevelItem(5);
    list->setCurrentItem(clicked);
    QApplication::processEvents();

    std::uint32_t next = 0;
    for (auto _ : state) {
        // Between two rows shown, so that the sort has to move it.
        const QString added = QString::fromStdString(Hex8(0x18FF0000u + 2 * (next++ % rows) + 1));
        DecodedView view;
        view.rows.push_back(RowView{can::kUnknown, added, {{1, QStringLiteral("01020304")}}, true});
        view.sorts.push_back(SortView{can::kUnknown, 0, 16});
        tab.Display().Show(view);
        state.PauseTiming();
        for (QTreeWidgetItem* item : list->findItems(added, Qt::MatchExactly, 0)) delete item;
        list->setCurrentItem(clicked);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows_shown"] = static_cast<double>(list->topLevelItemCount());
}
BENCHMARK(CanListResort)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
