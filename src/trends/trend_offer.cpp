/*
 * Binds the controls of the reading tabs to series keys and, through an event filter on each,
 * turns a right-click on one into a popup menu whose single offer passes the key to show_. The
 * constructor fills two maps: keys_ for controls that show one reading, and lists_ for tree lists,
 * keyed by their viewport, where the key depends on the row and column under the mouse.
 * eventFilter asks KeyAt for the key and calls Offer only when it is non-empty; otherwise the
 * event goes on as usual. Only the latest offer menu is tracked, in menu_.
 */
#include "trends/trend_offer.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "base/phrase.h"
#include "groups/can/can_names.h"
#include "groups/can/can_readings.h"
#include "groups/lls/lls_names.h"
#include "groups/lls/lls_readings.h"
#include "ui/find_control.h"
#include "ui/shown_text.h"

const QString TrendOffer::kOfferText = Phrase("trends", "Показать на графике");

namespace {

constexpr int kFuelConverterColumn = 3;  // "АЦП"

QString KeyOf(const ReadingDecl& decl, const QString& instance) {
    return QString(decl.key).replace(QLatin1String("%1"), instance);
}

}  // namespace

TrendOffer::TrendOffer(QWidget* pages, const ReadingTabs& readings, std::function<void(const QString&)> show)
    : QObject(pages), show_(std::move(show)) {
    setObjectName(QStringLiteral("TrendOffer"));
    QHash<QWidget*, QString> units;  // of the reading each control offers so far
    // Several declarations may name the same control. A later one replaces an earlier one only
    // when the earlier had no unit and the later has one, so a binding with a unit never changes.
    auto bind = [&](const QString& control, const ReadingDecl& decl, std::uint32_t instance) {
        QWidget* widget = FindControl(control, pages);
        if (!widget) return;
        // A control showing two numbers (a raw reading and its volts) offers the one with a unit.
        const auto bound = units.find(widget);
        if (bound != units.end() && (!bound->isEmpty() || decl.unit.isEmpty())) return;
        units[widget] = decl.unit;
        keys_[widget] = decl.Key(instance);
        Watch(widget);
    };
    for (const ReadingTab& tab : readings) {
        for (const ReadingDecl* decl : tab.readings) {
            // Only plain numeric readings that are not dynamic are offered. A numbered one binds
            // one control per instance, 1 to count, and the instance goes into its key.
            if (decl->kind != ReadingKind::Number || decl->Dynamic()) continue;
            if (!decl->Numbered()) {
                bind(decl->Control(), *decl, 0);
                continue;
            }
            for (int n = 1; n <= decl->count; ++n)
                bind(decl->Control(static_cast<std::uint32_t>(n)), *decl, static_cast<std::uint32_t>(n));
        }
    }
    // The bars beside the LLS levels show the level too.
    for (int n = 1; n <= lls::kSensorCount; ++n)
        bind(lls::Bar(n), lls::Readings().level, static_cast<std::uint32_t>(n));
    // The CAN lists: each row is a reading of its own.
    const can::ReadingSet& can = can::Readings();
    // Fuel level rows also offer their converter reading from kFuelConverterColumn, and axle rows
    // take the wheel from the column. A list that is not found among the pages is skipped.
    for (const ListRows& rows : {ListRows{nullptr, &can.fuelLevel, &can.fuelLevelConverter, false},
                                 ListRows{nullptr, &can.axleLoad, nullptr, true}}) {
        auto* list = qobject_cast<QTreeWidget*>(FindControl(rows.value->control, pages));
        if (!list) continue;
        ListRows bound = rows;
        bound.list = list;
        // A scroll view's context-menu events arrive at its viewport, with positions in viewport
        // coordinates as itemAt expects, so the viewport is what gets watched and what lists_ is
        // keyed by.
        lists_[list->viewport()] = bound;
        Watch(list->viewport());
    }
}

void TrendOffer::Watch(QWidget* widget) {
    widget->installEventFilter(this);
}

QString TrendOffer::KeyAt(QWidget* widget, const QPoint& pos) const {
    if (const auto it = keys_.find(widget); it != keys_.end()) return *it;
    const auto list = lists_.find(widget);
    if (list == lists_.end()) return {};
    const QTreeWidgetItem* row = list->list->itemAt(pos);
    if (!row) return {};
    const QString caption = SourceText(row, 0);  // the row's own caption, whatever the language shown
    const int column = list->list->columnAt(pos.x());
    if (list->wheelColumns) {
        // The axle's row: the wheel is the column (captioned 1 to 16).
        if (column < 1) return {};
        // The row caption and the column number join with a dot, and that text replaces %1 in the
        // declared key: caption A at column 3 gives instance A.3.
        return KeyOf(*list->value, caption + QLatin1Char('.') + QString::number(column));
    }
    if (list->converter && column == kFuelConverterColumn) return KeyOf(*list->converter, caption);
    return KeyOf(*list->value, caption);
}

bool TrendOffer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    const QString key = KeyAt(widget, menuEvent->pos());
    // An empty key leaves the event to the base filter, so the control's own context menu, if it
    // has one, still appears.
    if (key.isEmpty()) return QObject::eventFilter(watched, event);
    Offer(key, menuEvent->globalPos(), widget);
    return true;
}

void TrendOffer::Offer(const QString& key, const QPoint& globalPos, QWidget* owner) {
    // Closing the previous menu keeps one offer on screen. WA_DeleteOnClose then deletes it, and
    // the QPointer clears itself.
    if (menu_) menu_->close();
    // An edit keeps its own items (copying what it shows) above the offer.
    auto* edit = qobject_cast<QLineEdit*>(owner);
    QMenu* menu = edit ? edit->createStandardContextMenu() : new QMenu(owner);
    if (edit) menu->addSeparator();
    menu->setObjectName(QStringLiteral("TrendOfferMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* action = menu->addAction(Translated(kOfferText));
    connect(action, &QAction::triggered, this, [this, key] { show_(key); });
    menu_ = menu;
    // The comparison matters because an older menu may hide after a newer one is already in menu_.
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        if (menu_ == menu) menu_ = nullptr;
    });
    menu->popup(globalPos);
}
