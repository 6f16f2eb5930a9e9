/*
 * Owns the trend store and window, which Make creates at the first Open or Show. Until then,
 * Restore only records the settings and State hands them back with open cleared. Make joins the
 * store to the display's listeners (and to the skipped-view listeners, if set), sends store
 * changes to the window, and applies the saved span, series, size and place. The destructor takes
 * the store out of both lists again. KeepSkipped may come before or after Make; in either order
 * the store ends up in that list.
 */
#include "trends/trends.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include "base/reading_listener.h"
#include "groups/all/all_groups.h"
#include "trends/trend_offer.h"
#include "trends/trend_store.h"
#include "trends/trend_window.h"

namespace {

// True when the rectangle overlaps any screen's geometry, even in part.
bool OnSomeScreen(const QRect& place) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(place)) return true;
    }
    return false;
}

}  // namespace

Trends::Trends(ReadingListeners& listeners, QTabWidget* pages) : listeners_(listeners), pages_(pages) {}

// offer_ is a QPointer, so it is null once the pages have deleted the offer, and deleting null
// does nothing. Members are destroyed in reverse order of declaration, so the window, which refers
// to the store, goes first.
Trends::~Trends() {
    delete offer_;
    if (store_) {
        listeners_.Remove(store_.get());
        if (skipped_) skipped_->Remove(store_.get());
    }
}

// Runs once: later calls return at once.
void Trends::Make() {
    if (window_) return;
    store_ = std::make_unique<TrendStore>();
    // The caption lambda holds the pages through a QPointer; once they are gone it returns the raw
    // tab name. A tab is matched by its page's object name.
    QPointer<QTabWidget> pages(pages_);
    auto caption = [pages](const QString& tab) {
        if (pages) {
            for (int i = 0; i < pages->count(); ++i) {
                if (pages->widget(i)->objectName() == tab) return pages->tabText(i);
            }
        }
        return tab;
    };
    window_ = std::make_unique<TrendWindow>(*store_, AllReadings(), caption);
    // The raw window pointer stays valid because the window lives as long as this object.
    store_->SetChangeHandler([window = window_.get()] { window->StoreChanged(); });
    listeners_.Add(store_.get());
    if (skipped_) skipped_->Add(store_.get());
    window_->SetMinutes(settings_.minutes);
    if (settings_.series) window_->SetTicked(*settings_.series);
    if (settings_.window) {
        // A saved size larger than the available virtual desktop is cut down to it, and the saved
        // place is tested with that reduced size.
        QSize size = settings_.window->size();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableVirtualGeometry().size());
        window_->resize(size);
        // A place on no screen (a monitor since removed) would lose the window: it keeps the default one.
        if (OnSomeScreen(QRect(settings_.window->topLeft(), size)))
            window_->move(settings_.window->topLeft());
    }
}

// With defaults set, an absent or empty saved list becomes DefaultTrendSeries; a non-empty saved
// list is kept.
void Trends::Restore(const TrendSettings& settings, bool open, bool defaults) {
    settings_ = settings;
    if (defaults && (!settings_.series || settings_.series->isEmpty()))
        settings_.series = DefaultTrendSeries();
    if (open) Open();
}

TrendSettings Trends::State() const {
    if (!window_) {
        TrendSettings unchanged = settings_;
        unchanged.open = false;
        return unchanged;
    }
    TrendSettings state;
    state.present = true;
    // The place is taken from the frame and the size from the inside, matching Make's move (which
    // places the frame) and resize (which sizes the inside).
    state.window = QRect(window_->frameGeometry().topLeft(), window_->size());
    state.open = window_->isVisible();
    state.series = window_->Ticked();
    state.minutes = window_->Minutes();
    return state;
}

void Trends::Open() {
    Make();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// Make runs first so that the tick reaches the window before it shows; the Make inside Open then
// does nothing.
void Trends::Show(const QString& key) {
    Make();
    window_->Tick(key);
    Open();
}

// The offer is made once, and only while there are pages; picking a value from it calls Show with
// that value's key.
void Trends::OfferValues() {
    if (!offer_ && pages_)
        offer_ = new TrendOffer(pages_, AllReadings(), [this](const QString& key) { Show(key); });
}

void Trends::KeepSkipped(ReadingListeners& skipped) {
    skipped_ = &skipped;
    if (store_) skipped_->Add(store_.get());
}

void Trends::ResetHistory() {
    if (store_) store_->ResetHistory();
}

void Trends::Close() {
    if (window_) window_->close();
}
