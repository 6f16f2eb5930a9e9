// The real window in English: after a poll of every group on the simulated tracker, every text of the main
// window, its menus, the trend window and the check list is English (what the tracker sent and the name
// "Русский" in the language menu aside), and switching back restores every text exactly; the language at
// start follows --lang, then the settings file, then the system.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <optional>

#include "base/language.h"
#include "core/sim_api.h"
#include "support/main_form_fixture.h"
#include "trends/trends.h"

namespace {

// Every text a window holds, each with where it stands, in a fixed order.
QStringList TextsOf(QWidget* window) {
    // Builds one entry per non-empty text, as "objectName/kind: text", for example
    // "lblStatus/text: Опрос завершен" for a label. Because each entry carries its widget's name,
    // comparing two lists also catches a text that moved to another widget. The order is fixed:
    // the window itself, then its children, with each widget's kinds in the sequence below.
    QStringList texts;
    const auto add = [&texts](const QObject* where, const QString& what, const QString& text) {
        if (!text.isEmpty())
            texts << where->objectName() + QLatin1Char('/') + what + QStringLiteral(": ") + text;
    };
    // Reads each action of the widget and, one level down, the items of that action's menu; deeper
    // submenu items are not read here.
    const auto addActions = [&add](const QWidget* widget) {
        for (const QAction* action : widget->actions()) {
            add(widget, QStringLiteral("action"), action->text());
            if (action->menu()) {
                for (const QAction* item : action->menu()->actions())
                    add(action->menu(), QStringLiteral("item"), item->text());
            }
        }
    };
    // The window comes first, because findChildren returns only descendants. Those are found
    // recursively, so texts inside nested tabs and group boxes are included.
    QList<QWidget*> widgets{window};
    widgets += window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        add(w, QStringLiteral("tip"), w->toolTip());
        // Titles are taken only from widgets that are windows.
        if (w->isWindow()) add(w, QStringLiteral("title"), w->windowTitle());
        addActions(w);
        if (auto* label = qobject_cast<QLabel*>(w)) add(w, QStringLiteral("text"), label->text());
        // QAbstractButton covers push buttons, check boxes, radio buttons and tool buttons alike.
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(w, QStringLiteral("text"), button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) add(w, QStringLiteral("title"), group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            add(w, QStringLiteral("text"), edit->text());
            add(w, QStringLiteral("hint"), edit->placeholderText());
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            add(w, QStringLiteral("text"), memo->toPlainText());
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) add(w, QStringLiteral("tab"), tabs->tabText(i));
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) add(w, QStringLiteral("item"), combo->itemText(i));
        }
        // Reads the header first, then each top-level row column by column; child items of a row
        // are not read.
        if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            for (int c = 0; c < tree->columnCount(); ++c)
                add(w, QStringLiteral("header"), tree->headerItem()->text(c));
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                for (int c = 0; c < tree->columnCount(); ++c)
                    add(w, QStringLiteral("row"), tree->topLevelItem(i)->text(c));
            }
        }
        if (auto* table = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < table->columnCount(); ++c) {
                // Header items and cells can be null where nothing was set, so each is checked
                // before it is read.
                if (auto* header = table->horizontalHeaderItem(c))
                    add(w, QStringLiteral("header"), header->text());
            }
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    if (auto* item = table->item(r, c)) add(w, QStringLiteral("cell"), item->text());
                }
            }
        }
    }
    return texts;
}

// Keeps the entries that hold any character from U+0400 to U+04FF. An entry ending in ": Русский"
// is skipped, because the language menu names each language in its own name, and that entry stays
// Russian in English mode.
QStringList Cyrillic(const QStringList& texts) {
    // The pattern is static, so it is built once rather than on every call.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList found;
    for (const QString& text : texts) {
        if (text.endsWith(QStringLiteral(": Русский"))) continue;  // each language by its own name
        if (text.contains(cyrillic)) found << text;
    }
    return found;
}

class EnglishWindow : public MainFormFixture {
  protected:
    // The simulator bus is reset here and again in TearDown, so one test's simulator state does
    // not reach the next.
    void SetUp() override {
        MainFormFixture::SetUp();
        sim::ResetBus();
    }
    void TearDown() override {
        MainFormFixture::TearDown();
        // UseLanguage is a free function, so its choice outlives the form; setting Russian keeps
        // the next test starting from the Russian texts.
        UseLanguage(Language::Russian);
        sim::ResetBus();
    }
    TMainForm& ShowOnSimulator() {
        // Any earlier form_ is replaced. The new form reads the simulator's table.
        form_ = std::make_unique<TMainForm>(&sim::Table(), dirs_);
        return Show();
    }
    // Menus are left out: an open popup menu is a top-level widget, and its items already come
    // through the actions. Hidden windows are left out too.
    QList<QWidget*> Windows() {
        // The main window, and the trend window and the check list once opened.
        QList<QWidget*> windows{form_.get()};
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != form_.get() && window->isVisible() && !qobject_cast<QMenu*>(window))
                windows << window;
        }
        return windows;
    }
    QStringList AllTexts() {
        QStringList texts;
        for (QWidget* window : Windows()) texts += TextsOf(window);
        return texts;
    }
};

// The main window is brought to a finished poll of every group, with the trend window and the
// check list open, so that texts set at runtime are collected too. Only then is the language
// switched both ways.
TEST_F(EnglishWindow, EveryTextTurnsEnglishAndBackIntoTheSameRussian) {
    const sim::DeviceId tracker = sim::AddTracker();
    TMainForm& form = ShowOnSimulator();
    ASSERT_TRUE(
        WaitUntil([&] { return form.lblStatus->text() == QStringLiteral("Устройство подключено"); }, 10000));
    for (QCheckBox* box : {form.cbPollInputs, form.cbPollLLS, form.cbPollCAN, form.cbPollOW, form.cbPollGPS})
        box->setChecked(true);
    form.btnStartPoll->click();
    sim::TouchIButton(tracker, 0x0A1B2C3D4E5FULL);
    form.Charts().Open();
    form.OpenCheckList();
    // Long enough for every group, the CAN list and the counters (every 10 s) among them.
    WaitUntil([] { return false; }, 12000);
    form.btnStartPoll->click();
    ASSERT_TRUE(WaitUntil([&] { return form.lblStatus->text() == QStringLiteral("Опрос завершен"); }, 10000));
    const QStringList russian = AllTexts();
    // This guards the English check below: without it, a collector that found no texts would pass
    // trivially.
    ASSERT_FALSE(Cyrillic(russian).isEmpty());

    form.SwitchLanguage(Language::English);
    QCoreApplication::processEvents();  // what a window queued for after the change
    const QStringList english = AllTexts();
    // Comparing with an empty list makes a failure print each entry that is still Russian.
    EXPECT_EQ(Cyrillic(english), QStringList()) << "texts left in Russian";
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Polling finished"));
    EXPECT_NE(english, russian);

    form.SwitchLanguage(Language::Russian);
    QCoreApplication::processEvents();
    // The whole lists must match: the same widgets, in the same order, with the same texts. This
    // includes texts set at runtime, such as the status label.
    EXPECT_EQ(AllTexts(), russian);
}

TEST_F(EnglishWindow, TheLanguageAtStartIsTheCommandLinesThenTheSavedOneThenTheSystems) {
    struct Case {
        const char* name;
        QByteArray settings;
        std::optional<Language> forRun;
        const char* lcAll;
        const char* button;
    };
    // The precedence is command line, then the saved value, then LC_ALL. "C.UTF-8" names no
    // language, and "xx" is not a known saved value. In the "unknown saved value" case the result
    // therefore falls through to the system, and en_US gives "Start polling".
    const Case cases[] = {
        {"system English", "", std::nullopt, "de_DE.UTF-8", "Start polling"},
        {"system Russian", "", std::nullopt, "ru_RU.UTF-8", "Включить опрос"},
        {"system names none", "", std::nullopt, "C.UTF-8", "Включить опрос"},
        {"saved over system", "[LANGUAGE]\nLanguage=en\n", std::nullopt, "ru_RU.UTF-8", "Start polling"},
        {"saved Russian", "[LANGUAGE]\nLanguage=ru\n", std::nullopt, "en_US.UTF-8", "Включить опрос"},
        {"unknown saved value", "[LANGUAGE]\nLanguage=xx\n", std::nullopt, "en_US.UTF-8", "Start polling"},
        {"command line over saved", "[LANGUAGE]\nLanguage=en\n", Language::Russian, "en_US.UTF-8",
         "Включить опрос"},
    };
    // The loop holds only EXPECTs, so the restore of LC_ALL at the end is always reached.
    const QByteArray lcAll = qgetenv("LC_ALL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("LC_ALL", c.lcAll);
        WriteProgramSettings(c.settings);
        form_ = std::make_unique<TMainForm>(&sim::Table(), dirs_);
        // The language for the run is set after construction and before Show(), which is where the
        // button text is then checked.
        if (c.forRun) form_->SetLanguageForRun(*c.forRun);
        Show();
        EXPECT_EQ(form_->btnStartPoll->text(), QString::fromUtf8(c.button));
        form_.reset();
        // The form is destroyed and the language reset, so each case starts from Russian rather
        // than from the previous case's choice.
        UseLanguage(Language::Russian);
    }
    qputenv("LC_ALL", lcAll);
}

TEST_F(EnglishWindow, TheChoiceInTheMenuIsSavedInASectionOfItsOwn) {
    TMainForm& form = ShowOnSimulator();
    form.SwitchLanguage(Language::English);
    EXPECT_EQ(form.btnStartPoll->text(), QStringLiteral("Start polling"));
    form_.reset();
    // Russian is set between the two forms, so English in the second form can only come from the
    // saved file.
    UseLanguage(Language::Russian);
    ShowOnSimulator();
    EXPECT_EQ(form_->btnStartPoll->text(), QStringLiteral("Start polling"));
    form_->SwitchLanguage(Language::Russian);
    EXPECT_EQ(form_->btnStartPoll->text(), QStringLiteral("Включить опрос"));
    // The path is asked of the form before it is destroyed; the file is read only after the form
    // is gone.
    const QString path = form_->SettingsWritePath();
    form_.reset();
    EXPECT_TRUE(ReadFile(path).contains("[LANGUAGE]\nLanguage=ru")) << ReadFile(path).toStdString();
}

}  // namespace
