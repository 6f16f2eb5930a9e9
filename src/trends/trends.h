#pragma once
// The trend window as the main window has it: the store and the window made at first use (nothing is kept
// until then), fed by the display's listeners; opened from the menu, from a value on a tab, or at start;
// its settings read and given back for the settings file.

#include <QPointer>
#include <QString>
#include <memory>

#include "trends/trend_offer.h"
#include "trends/trend_settings.h"

class QTabWidget;
class ReadingListeners;
class TrendStore;
class TrendWindow;

class Trends {
  public:
    // listeners: the display's, which the store joins once made; pages: the tabs (their captions group the
    // list, and their values offer themselves to the chart).
    Trends(ReadingListeners& listeners, QTabWidget* pages);
    ~Trends();
    Trends(const Trends&) = delete;
    Trends& operator=(const Trends&) = delete;

    // The settings read at start; open: the window opens now (it was open at close, or --trends), with the
    // saved series, or with the default ones where none were saved and defaults is set.
    void Restore(const TrendSettings& settings, bool open, bool defaults);
    // What to save: as restored until the window is first made.
    TrendSettings State() const;

    // Opens the window (made at the first call) and brings it to the front.
    void Open();
    // Opens it with the reading of key ticked.
    void Show(const QString& key);
    // The main window closes.
    void Close();
    // Forgets what was kept (a recording is played from another point); views with an earlier time than
    // the newest kept do the same by themselves.
    void ResetHistory();
    // A playback's seek passes over views without showing them: the store keeps them all the same, from the
    // moment it is made. skipped must outlive this.
    void KeepSkipped(ReadingListeners& skipped);

    // A right-click on a value of the tabs offers its series; once the tabs are built.
    void OfferValues();
    TrendOffer* Offers() const { return offer_; }

    TrendWindow* Window() const { return window_.get(); }
    TrendStore* Store() const { return store_.get(); }

  private:
    void Make();

    ReadingListeners& listeners_;
    ReadingListeners* skipped_ = nullptr;
    QTabWidget* pages_;
    TrendSettings settings_;
    std::unique_ptr<TrendStore> store_;
    std::unique_ptr<TrendWindow> window_;
    QPointer<TrendOffer> offer_;  // a child of the pages; goes with this
};
