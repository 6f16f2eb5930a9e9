// A right-click on a value of each tab of the real window offers "Показать на графике", which opens the
// trend window with that value's series ticked.
#include "trends/trend_offer.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>

#include "base/decoded_view.h"
#include "groups/can/can_decoder.h"
#include "groups/can/can_lists.h"
#include "groups/can/can_names.h"
#include "support/main_form_fixture.h"
#include "support/qt_printers.h"
#include "support/table_translator.h"
#include "trends/trend_store.h"
#include "trends/trend_window.h"
#include "trends/trends.h"
#include "ui/find_control.h"

namespace {

class TrendOfferTest : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Show();
    }

    // Right-clicks widget at pos; the menu offered, or nullptr.
    QMenu* RightClick(QWidget* widget, QPoint pos = QPoint(2, 2)) {
        if (QMenu* open = form_->Charts().Offers()->OpenMenu()) open->close();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
        QCoreApplication::sendEvent(widget, &event);
        return form_->Charts().Offers()->OpenMenu();
    }

    // The offer's item of menu, or nullptr.
    static QAction* OfferItem(QMenu* menu) {
        if (!menu) return nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == TrendOffer::kOfferText) return action;
        }
        return nullptr;
    }

    QWidget* Control(const char* name) const { return form_->FindControl(QString::fromLatin1(name)); }

    // Right-clicks and chooses the offer; the keys ticked in the trend window then.
    QStringList Choose(QWidget* widget, QPoint pos = QPoint(2, 2)) {
        QMenu* menu = RightClick(widget, pos);
        QAction* offer = OfferItem(menu);
        if (!offer) return {QStringLiteral("<no offer>")};
        offer->trigger();
        menu->close();  // as a click on the item does
        TrendWindow* window = form_->Charts().Window();
        if (!window || !window->isVisible()) return {QStringLiteral("<no window>")};
        return window->Ticked();
    }

    // Rows of the CAN lists as the real decoder makes them: a fuel level of identifier 18FEFC21 and the
    // load on axle 2, wheel column 3.
    void ShowCanRows() {
        CanListRows rows(CanListKeys{});
        DecodedView view;
        rows.FuelLevel(CanFrame{0x18FEFC21, 0x0000C800, 0}, view);
        rows.AxleLoad(CanFrame{0x18FEEA21, 0x22u | (0x1F40u << 8), 0}, view);  // axle 2, column 3: 4000 kg
        rows.Sort(view);
        form_->Display().Show(view);
        QCoreApplication::processEvents();
    }
};

TEST_F(TrendOfferTest, ValueOfEachTabOffersItsSeries) {
    struct Case {
        const char* control;
        const char* key;
    };
    QStringList ticked;
    for (const Case& c : {Case{"lblPowerVal", "inputs.supply.v"},  // shows the raw reading too: the volts
                          Case{"lblAinVal2", "inputs.ain.2.v"}, Case{"lblInFreq3", "counters.3.freq"},
                          Case{"lblInCnt8", "counters.8.total"}, Case{"lblLLSLevel1", "lls.1.level"},
                          Case{"prbLLS4", "lls.4.level"}, Case{"lblLLSTemp2", "lls.2.temp"},
                          Case{"lblCANEngSpeed", "can.engine_speed"}, Case{"lblCANFuelRate", "can.fuel_rate"},
                          Case{"lblOWTemp5", "onewire.5.temp"}, Case{"Edit_Sat", "gps.satellites"},
                          Case{"LabelAin5", "gps.antenna.v"}}) {
        QWidget* widget = Control(c.control);
        ASSERT_NE(widget, nullptr) << c.control;
        ticked << QString::fromLatin1(c.key);
        EXPECT_EQ(Choose(widget), ticked) << c.control;
    }
    // Each opened the one window, and ticked one series more.
    EXPECT_EQ(form_->Charts().Window()->Ticked().size(), 12);
}

TEST_F(TrendOfferTest, RowsOfTheCanListsOfferTheirOwnSeries) {
    ShowCanRows();
    auto* fuel = qobject_cast<QTreeWidget*>(Control("lvCANFuelLevel"));
    auto* axles = qobject_cast<QTreeWidget*>(Control("lvCANTireWeight"));
    ASSERT_NE(fuel, nullptr);
    ASSERT_NE(axles, nullptr);
    ASSERT_EQ(fuel->topLevelItemCount(), 1);
    ASSERT_EQ(axles->topLevelItemCount(), 1);
    auto cell = [](QTreeWidget* list, int column) {
        const QRect r = list->visualItemRect(list->topLevelItem(0));
        return QPoint(list->header()->sectionViewportPosition(column) + 3, r.center().y());
    };
    EXPECT_EQ(Choose(fuel->viewport(), cell(fuel, 2)).last(), QStringLiteral("can.fuel_level.18FEFC21"));
    EXPECT_EQ(Choose(fuel->viewport(), cell(fuel, 3)).last(), QStringLiteral("can.fuel_level.18FEFC21.adc"));
    EXPECT_EQ(Choose(axles->viewport(), cell(axles, 3)).last(), QStringLiteral("can.axle_load.2.3"));
    // The keys are those of the readings the decoder made for these rows: the series fill as they come.
    TrendStore* store = form_->Charts().Store();
    ShowCanRows();
    for (const QString& key : form_->Charts().Window()->Ticked())
        EXPECT_NE(store->Find(key), nullptr) << key.toStdString();
    // Below the rows, or on an axle's caption, there is nothing to offer.
    EXPECT_EQ(RightClick(fuel->viewport(), QPoint(5, fuel->viewport()->height() - 3)), nullptr);
    EXPECT_EQ(RightClick(axles->viewport(), cell(axles, 0)), nullptr);
}

TEST_F(TrendOfferTest, NoOfferWhereNoNumberIsShown) {
    for (const char* name : {"lblIn1", "cbCANBreak", "lblLLSAddr1", "edLLSAddr1", "shLLSPoll1"}) {
        QWidget* widget = Control(name);
        if (!widget) continue;  // not every name is a control of its own
        EXPECT_EQ(RightClick(widget), nullptr) << name;
    }
    EXPECT_EQ(form_->Charts().Window(), nullptr);
}

TEST_F(TrendOfferTest, EditKeepsItsOwnItemsAboveTheOffer) {
    QMenu* menu = RightClick(Control("Edit_Sat"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_GT(actions.size(), 2);
    EXPECT_EQ(actions.last()->text(), TrendOffer::kOfferText);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    menu->close();
}

// The offer is made when the menu opens: in the language in use then.
TEST_F(TrendOfferTest, TheOfferIsInTheLanguageInUse) {
    const TableTranslator english{{"Показать на графике", "Show on chart"}};
    QMenu* menu = RightClick(Control("lblPowerVal"));
    ASSERT_NE(menu, nullptr);
    QAction* offer = menu->actions().last();
    EXPECT_EQ(offer->text(), QStringLiteral("Show on chart"));
    offer->trigger();
    menu->close();
    ASSERT_NE(form_->Charts().Window(), nullptr);
    EXPECT_EQ(form_->Charts().Window()->Ticked(), QStringList{QStringLiteral("inputs.supply.v")});
}

}  // namespace
