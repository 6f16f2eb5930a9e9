/*
 * Builds and runs the trend window: a checkable tree of numeric readings grouped under tab items
 * on the left, and a chart with span, pause and save controls on the right. The constructor lays
 * out the widgets, fills the list from the declared tabs and only then connects the controls.
 * Ticking a row goes through ItemChanged to Tick or Untick, which keep ticked_ and colours_ in
 * step and pass the ticked series to the chart through ShowTicked. updatingList_ is raised around
 * every change the code itself makes to items, so the itemChanged signals those changes emit are
 * ignored. StoreChanged, driven by the store, adds rows for dynamic readings as their series
 * appear, then has the chart redraw.
 */
#include "trends/trend_window.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/phrase.h"
#include "trends/chart_frame.h"
#include "trends/series_colours.h"
#include "trends/trend_chart.h"
#include "trends/trend_csv.h"
#include "trends/trend_store.h"
#include "ui/shown_text.h"

const QString TrendWindow::kTitle = Phrase("trends", "Графики");

namespace {

// The item data role holding a reading's key. Tab items never set it, so their key reads empty and
// ItemChanged ignores them.
constexpr int kKeyRole = Qt::UserRole;

// Gives each button an object name, so it can be found by name.
QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

TrendWindow::TrendWindow(const TrendStore& store, const ReadingTabs& tabs,
                         std::function<QString(const QString&)> tabCaption, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), tabCaption_(std::move(tabCaption)) {
    setObjectName(QStringLiteral("TrendWindow"));
    setWindowTitle(kTitle);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("TrendSplitter"));
    list_ = new QTreeWidget(splitter);
    list_->setObjectName(QStringLiteral("lvTrendReadings"));
    list_->setHeaderHidden(true);
    list_->setColumnCount(1);
    list_->setUniformRowHeights(true);

    auto* right = new QWidget(splitter);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    span_ = new QComboBox(right);
    span_->setObjectName(QStringLiteral("cbTrendSpan"));
    // Each span entry carries its minutes as item data. SetMinutes finds the entry by that data
    // and Minutes reads it back: an entry holding 15 gives a span of 15 * 60000 = 900000 ms.
    for (const int minutes : kTrendMinutes) span_->addItem(Phrase("trends", "%1 мин").arg(minutes), minutes);
    pause_ = Button(right, "btnTrendPause", Phrase("trends", "Пауза"));
    pause_->setCheckable(true);
    auto* savePng = Button(right, "btnTrendSavePng", Phrase("trends", "Сохранить PNG"));
    auto* saveCsv = Button(right, "btnTrendSaveCsv", Phrase("trends", "Сохранить CSV"));
    tools->addWidget(span_);
    tools->addWidget(pause_);
    tools->addStretch(1);
    tools->addWidget(savePng);
    tools->addWidget(saveCsv);
    column->addLayout(tools);
    chart_ = new TrendChart(store_, right);
    column->addWidget(chart_, 1);

    splitter->addWidget(list_);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // Starting widths are 260 pixels for the list and 640 for the chart side. Stretch factor 1 on
    // index 1 gives any extra width to the chart side.
    splitter->setSizes({260, 640});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(980, 560);

    // The list is built and the span set before the connections below, so the rows created and
    // checked here never reach ItemChanged. SetMinutes therefore sets the chart's span itself.
    BuildList(tabs);
    SetMinutes(kTrendDefaultMinutes);
    connect(list_, &QTreeWidget::itemChanged, this, &TrendWindow::ItemChanged);
    connect(span_, &QComboBox::currentIndexChanged, this,
            [this] { chart_->SetSpanMs(static_cast<ReadingTime>(Minutes()) * 60000); });
    // Pause button and chart mirror each other both ways. setChecked emits no toggled when the
    // state is already the same, so the loop stops after one round.
    connect(pause_, &QPushButton::toggled, chart_, &TrendChart::SetPaused);
    connect(chart_, &TrendChart::pausedChanged, pause_, &QPushButton::setChecked);
    connect(savePng, &QPushButton::clicked, this, &TrendWindow::SavePng);
    connect(saveCsv, &QPushButton::clicked, this, &TrendWindow::SaveCsv);
    ShowAllTexts(this);  // made at first use, perhaps in another language than Russian
}

void TrendWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // After the tabs, whose captions the list repeats, are shown in the new language too.
    if (event->type() == QEvent::LanguageChange)
        QMetaObject::invokeMethod(this, &TrendWindow::ShowCaptions, Qt::QueuedConnection);
}

// Rewrites the captions of the tab items (through tabCaption_, or the raw tab name without one)
// and of the reading rows (from their declaration), touching only texts that differ. setText emits
// itemChanged, which the raised flag discards; the flag's earlier value is restored afterwards
// rather than cleared.
void TrendWindow::ShowCaptions() {
    const bool was = updatingList_;
    updatingList_ = true;
    for (const auto& [tab, item] : tabItems_) {
        const QString caption = tabCaption_ ? tabCaption_(tab) : tab;
        if (item->text(0) != caption) item->setText(0, caption);
    }
    for (const auto& [key, item] : items_) {
        // AddItem fills listed_ and items_ together, so every key in items_ has an entry here for
        // at() to find.
        const Listed& listed = listed_.at(key);
        const QString caption = ReadingCaption(listed.decl->Name(listed.instance), listed.decl->unit);
        if (item->text(0) != caption) item->setText(0, caption);
    }
    updatingList_ = was;
}

// Each tab gets an item that is only enabled, so it can be neither checked nor selected. A
// numbered reading gets one row per instance from 1 to count: a count of 3 gives three keys, for
// instances 1, 2 and 3. An unnumbered reading gets one row with instance 0.
void TrendWindow::BuildList(const ReadingTabs& tabs) {
    updatingList_ = true;
    for (const ReadingTab& tab : tabs) {
        auto* tabItem = new QTreeWidgetItem(list_, {tabCaption_ ? tabCaption_(tab.tab) : tab.tab});
        tabItem->setFlags(Qt::ItemIsEnabled);
        tabItems_[tab.tab] = tabItem;
        for (const ReadingDecl* decl : tab.readings) {
            // Numbers only: states, events and codes are not charted. Rows keyed by what the tracker
            // reports come as they are seen.
            if (decl->kind != ReadingKind::Number || decl->Dynamic()) continue;
            if (!decl->Numbered()) {
                AddItem(tabItem, *decl, 0);
                continue;
            }
            for (int n = 1; n <= decl->count; ++n) AddItem(tabItem, *decl, static_cast<std::uint32_t>(n));
        }
        tabItem->setExpanded(true);
    }
    updatingList_ = false;
    // Dynamic readings whose series the store already holds are listed after the declared rows,
    // under their tab.
    AddSeenDynamicItems();
}

// The row's check state and swatch come from ticked_ and colours_. A row added after its key was
// ticked, such as a dynamic reading seen late, therefore appears already ticked and in its colour.
// A repeated key replaces its earlier entries in listed_ and items_.
QTreeWidgetItem* TrendWindow::AddItem(QTreeWidgetItem* tab, const ReadingDecl& decl, std::uint32_t instance) {
    const QString key = decl.Key(instance);
    auto* item = new QTreeWidgetItem(tab, {ReadingCaption(decl.Name(instance), decl.unit)});
    listed_[key] = Listed{&decl, instance};
    item->setData(0, kKeyRole, key);
    item->setToolTip(0, key);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(0, ticked_.contains(key) ? Qt::Checked : Qt::Unchecked);
    // colours_ holds only ticked keys, hence the check before at().
    if (colours_.count(key)) item->setData(0, Qt::DecorationRole, colours_.at(key));
    items_[key] = item;
    return item;
}

// seriesListed_ counts the store's series already examined, so each call resumes at the first one
// not yet looked at. Series that are not dynamic, are already listed, or whose tab has no item are
// passed over and not examined again.
void TrendWindow::AddSeenDynamicItems() {
    const auto& series = store_.Series();
    // With no new series the list is left alone and the flag is not touched.
    if (seriesListed_ == series.size()) return;
    const bool was = updatingList_;
    updatingList_ = true;
    for (; seriesListed_ < series.size(); ++seriesListed_) {
        const TrendSeries& s = *series[seriesListed_];
        if (!s.Decl().Dynamic() || items_.count(s.Key())) continue;
        const auto tab = tabItems_.find(s.Decl().tab);
        if (tab != tabItems_.end()) AddItem(tab->second, s.Decl(), s.Instance());
    }
    updatingList_ = was;
}

QTreeWidgetItem* TrendWindow::ItemOf(const QString& key) const {
    const auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

// itemChanged fires on any change to an item's data, including the swatch ShowTicked sets. The
// flag check stops those changes from calling Tick or Untick again, and the empty-key check skips
// tab items.
void TrendWindow::ItemChanged(QTreeWidgetItem* item) {
    if (updatingList_) return;
    const QString key = item->data(0, kKeyRole).toString();
    if (key.isEmpty()) return;
    if (item->checkState(0) == Qt::Checked)
        Tick(key);
    else
        Untick(key);
}

// A new key gets the colour NextSeriesColour picks against the colours already in use, and goes to
// the end of ticked_. Ticking a key again keeps its colour and place but still refreshes the list
// and the chart. The key does not need a row yet.
void TrendWindow::Tick(const QString& key) {
    if (!ticked_.contains(key)) {
        std::vector<QColor> used;
        for (const QString& k : ticked_) used.push_back(colours_.at(k));
        colours_[key] = NextSeriesColour(used);
        ticked_ << key;
    }
    ShowTicked();
}

// A key that is not ticked changes nothing. Its freed colour no longer counts as used for the next
// tick.
void TrendWindow::Untick(const QString& key) {
    if (!ticked_.removeOne(key)) return;
    colours_.erase(key);
    ShowTicked();
}

// Replaces the whole set and gives out colours afresh in the order given. A duplicate keeps its
// first place: keys a, b, a give two series, a then b.
void TrendWindow::SetTicked(const QStringList& keys) {
    ticked_.clear();
    colours_.clear();
    for (const QString& key : keys) {
        if (ticked_.contains(key)) continue;
        std::vector<QColor> used;
        for (const QString& k : ticked_) used.push_back(colours_.at(k));
        colours_[key] = NextSeriesColour(used);
        ticked_ << key;
    }
    ShowTicked();
}

// Brings every row's check mark and swatch into line with ticked_. Then it gives the chart every
// ticked key in tick order with its colour, including keys that have no row or no series yet.
void TrendWindow::ShowTicked() {
    updatingList_ = true;
    for (const auto& [key, item] : items_) {
        const bool ticked = ticked_.contains(key);
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
        item->setData(0, Qt::DecorationRole, ticked ? QVariant(colours_.at(key)) : QVariant());
    }
    updatingList_ = false;
    std::vector<ChartSeries> shown;
    for (const QString& key : ticked_) shown.push_back({key, colours_.at(key)});
    chart_->SetSeries(std::move(shown));
}

void TrendWindow::SetMinutes(int minutes) {
    // A value IsTrendMinutes rejects falls back to kTrendDefaultMinutes.
    const int index = span_->findData(IsTrendMinutes(minutes) ? minutes : kTrendDefaultMinutes);
    span_->setCurrentIndex(index);
    // setCurrentIndex emits no signal when the index does not change, and none reaches the chart
    // before the connection exists, so the span is set here directly too.
    chart_->SetSpanMs(static_cast<ReadingTime>(Minutes()) * 60000);
}

int TrendWindow::Minutes() const {
    return span_->currentData().toInt();
}

// New dynamic rows are added before the chart redraws.
void TrendWindow::StoreChanged() {
    AddSeenDynamicItems();
    chart_->DataChanged();
}

// The name comes from the local time of the chart's right edge: an edge at 14:03:27 gives a name
// ending in -140327.png.
QString TrendWindow::SuggestedName(const QString& extension) const {
    return QStringLiteral("trends-%1.%2")
        .arg(QDateTime::fromMSecsSinceEpoch(chart_->ViewEnd()).toString(QStringLiteral("yyyyMMdd-HHmmss")),
             extension);
}

// The caption is translated here. A chooser set as a test hook replaces the dialog. An empty
// result means cancelled, and the callers then save nothing.
QString TrendWindow::ChooseFile(const QString& russianCaption, const QString& suggested,
                                const QString& filter) {
    const QString caption = Translated(russianCaption);
    if (chooseFile_) return chooseFile_(this, caption, suggested, filter);
    // The dialog asks before replacing a file that is there.
    return QFileDialog::getSaveFileName(this, caption, suggested, filter);
}

// The test hook, when set, takes the translated text instead of a warning box.
void TrendWindow::Problem(const QString& russian) {
    const QString text = Translated(russian);
    if (problemBox_)
        problemBox_(text);
    else
        QMessageBox::warning(this, Translated(kTitle), text);
}

// QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
// encode or commit therefore leaves any existing file as it was, and the path is reported.
void TrendWindow::SavePng() {
    const QString path = ChooseFile(Phrase("trends", "Сохранить PNG"), SuggestedName(QStringLiteral("png")),
                                    QStringLiteral("PNG (*.png)"));
    if (path.isEmpty()) return;
    // At the screen's pixel ratio: as crisp as the chart on screen.
    const QPixmap picture = chart_->grab();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        Problem(Phrase("trends", "Не удалось сохранить файл %1").arg(path));
}

// Writes the ticked series that have data, in tick order, between the chart's view start and end.
// Ticked keys with no series yet are left out. A short write counts as a failure, as a failed open
// or commit does.
void TrendWindow::SaveCsv() {
    const QString path = ChooseFile(Phrase("trends", "Сохранить CSV"), SuggestedName(QStringLiteral("csv")),
                                    QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) return;
    std::vector<const TrendSeries*> series;
    for (const QString& key : ticked_) {
        if (const TrendSeries* s = store_.Find(key)) series.push_back(s);
    }
    const QByteArray csv = TrendCsv(series, chart_->ViewStart(), chart_->ViewEnd());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        Problem(Phrase("trends", "Не удалось сохранить файл %1").arg(path));
}
