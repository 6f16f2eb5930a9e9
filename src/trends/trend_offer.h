#pragma once
// "Показать на графике": a right-click on a value of the tabs (a reading's label, an LLS bar, a CAN value
// or a row of the CAN lists) offers its series, and choosing it opens the trend window with the series
// ticked. Which control shows which reading comes from the readings' declarations; nothing reads a value
// back from a control's text.

#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>

#include "base/readings.h"

class QTreeWidget;
class QWidget;

class TrendOffer : public QObject {
    Q_OBJECT
  public:
    static const QString kOfferText;  // in Russian; the menu shows it in the language in use

    // pages: the tabs, whose controls are found by the names the readings declare; show: opens the chart
    // with the key's series ticked.
    TrendOffer(QWidget* pages, const ReadingTabs& readings, std::function<void(const QString& key)> show);

    // The key of the series a right-click at pos (the widget's own coordinates) would offer, or empty.
    QString KeyAt(QWidget* widget, const QPoint& pos) const;
    // The menu of the offer open now, or nullptr (tests).
    QMenu* OpenMenu() const { return menu_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Watch(QWidget* widget);
    void Offer(const QString& key, const QPoint& globalPos, QWidget* owner);

    QHash<QWidget*, QString> keys_;  // a control showing one reading
    struct ListRows {
        QTreeWidget* list = nullptr;
        const ReadingDecl* value = nullptr;      // the row's reading
        const ReadingDecl* converter = nullptr;  // the fuel list's converter column, if any
        bool wheelColumns = false;               // axle loads: the column is the wheel
    };
    QHash<QWidget*, ListRows> lists_;  // by the list's viewport
    std::function<void(const QString&)> show_;
    QPointer<QMenu> menu_;
};
