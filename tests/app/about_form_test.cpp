/*
 * Tests the About window that the main window's N9 action opens. Only one modeless instance exists
 * at a time, and the global AboutForm points to it. The tests check its fixed texts, that Esc,
 * Enter and OK close it and that it deletes itself, what URLs its two link labels open, their
 * hover styling, and that it closes together with the main window. The fixture swaps in a URL
 * opener for each test and removes it afterwards, so link clicks are only recorded and nothing is
 * launched.
 */
#include "app/about_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include "app/link_label.h"
#include "support/main_form_fixture.h"
#include "support/qt_printers.h"

namespace {

class AboutWindow : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // Each URL a link would open is appended to opened, so the tests can check it directly.
        TAboutForm::SetUrlOpenerForTest([this](const QUrl& url) { opened.push_back(url); });
    }
    void TearDown() override {
        TAboutForm::SetUrlOpenerForTest(nullptr);
        MainFormFixture::TearDown();
    }

    // Events are processed after the trigger so the window is shown before the global pointer is
    // read.
    TAboutForm* Open() {
        Show().N9->trigger();
        QCoreApplication::processEvents();
        return AboutForm;
    }

    std::vector<QUrl> opened;
};

TEST_F(AboutWindow, MenuItemOpensOneModelessWindowAndThenOnlyRaisesIt) {
    TAboutForm* about = Open();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), "О программе");
    EXPECT_EQ(about->size(), QSize(340, 216));
    // A second trigger while the window is open must keep the same instance and not build another
    // one.
    form_->N9->trigger();
    EXPECT_EQ(AboutForm, about);
    EXPECT_EQ(QApplication::topLevelWidgets().count(about), 1);
    int aboutWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        aboutWindows += qobject_cast<TAboutForm*>(w) && w->isVisible();
    EXPECT_EQ(aboutWindows, 1);
}

TEST_F(AboutWindow, ShowsProductVersionAndMaker) {
    TAboutForm* about = Open();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->ProductNameLabel->text(), "Orvantrix");
    EXPECT_EQ(about->VersionNumberLabel->text(), "Контроль для WiFi");
    EXPECT_EQ(about->VersionLabel->text(), "Версия 1.3.0");
    EXPECT_EQ(about->MakerLabel->text(), QStringLiteral(ORV_MAKER_NAME));
    EXPECT_EQ(about->Label1->text(), "Разработка, изготовление и продажа Orvantrix");
    EXPECT_EQ(about->TKLabel->text(), QStringLiteral(ORV_MAKER_URL));
    EXPECT_EQ(about->Label2->text(), "e-mail:");
    EXPECT_EQ(about->EM1Label->text(), QStringLiteral(ORV_MAKER_EMAIL));
    EXPECT_EQ(about->OKButton->text(), "OK");
}

TEST_F(AboutWindow, EscEnterAndOkCloseItAndTheNextChoiceBuildsANewWindow) {
    // The zero entry stands for clicking OK instead of pressing a key.
    const int keys[] = {Qt::Key_Escape, Qt::Key_Return, 0};
    for (int key : keys) {
        TAboutForm* about = Open();
        ASSERT_NE(about, nullptr);
        QPointer<TAboutForm> watch(about);
        if (key) {
            QTest::keyClick(about, static_cast<Qt::Key>(key));
        } else {
            about->OKButton->click();
        }
        EXPECT_EQ(AboutForm, nullptr) << key;
        // The window frees itself later through the event loop, so the test waits for the QPointer
        // to become null instead of checking at once.
        EXPECT_TRUE(WaitUntil([&] { return watch.isNull(); }, 5000)) << key;  // it frees itself
        // The main window is closed and dropped each round, so each key is tried on an About
        // window opened from a fresh Show.
        form_->close();
        form_.reset();
    }
}

TEST_F(AboutWindow, LinksOpenTheWebAddressAndTheMailLinkWithTheWholeAddress) {
    TAboutForm* about = Open();
    ASSERT_NE(about, nullptr);
    QTest::mouseClick(about->TKLabel, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral(ORV_MAKER_URL)));

    // Changing the label text shows that the mail link is built from the label's current text,
    // with the '+' part of the address kept.
    about->EM1Label->setText("service.desk+wifi@example.org");
    QTest::mouseClick(about->EM1Label, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    const QUrl mail = opened[1];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "service.desk+wifi@example.org");
    // The subject is compared after full decoding; MailLink below shows the same link unencoded.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded),
              "\"Orvantrix - Монитор v1.3.0\"");
    EXPECT_EQ(about->MailLink(),
              "mailto:service.desk+wifi@example.org?subject=\"Orvantrix - Монитор v1.3.0\"");
}

TEST_F(AboutWindow, AWebAddressWithoutASchemeOpensAsTheDesktopWouldOpenIt) {
    const struct {
        const char* shown;
        const char* opens;
    } cases[] = {{"www.example.com", "http://www.example.com"},
                 {"https://example.com/support?lang=ru", "https://example.com/support?lang=ru"},
                 {"  www.example.com/wifi  ", "http://www.example.com/wifi"}};
    TAboutForm* about = Open();
    ASSERT_NE(about, nullptr);
    for (const auto& c : cases) {
        opened.clear();
        about->TKLabel->setText(QString::fromLatin1(c.shown));
        QTest::mouseClick(about->TKLabel, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1u) << c.shown;
        EXPECT_TRUE(opened[0].isValid()) << c.shown;
        EXPECT_EQ(opened[0].toString(), QString::fromLatin1(c.opens)) << c.shown;
    }
}

TEST_F(AboutWindow, HoverTurnsALinkBlueAndUnderlinedAndLeavingRestoresIt) {
    TAboutForm* about = Open();
    ASSERT_NE(about, nullptr);
    LinkLabel* label = about->EM1Label;
    const bool bold = label->font().bold();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), LinkLabel::RestColour());
    EXPECT_FALSE(label->font().underline());
    // A synthetic enter event stands in for a real mouse move, which a headless test cannot make.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(label, &enter);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(label->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), LinkLabel::RestColour());
    EXPECT_FALSE(label->font().underline());
    // Hover switches only colour and underline; bold must end up as it was before.
    EXPECT_EQ(label->font().bold(), bold);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AboutWindow, ClosingTheMainWindowClosesTheAboutWindowToo) {
    TAboutForm* about = Open();
    ASSERT_NE(about, nullptr);
    QPointer<TAboutForm> watch(about);
    // Only the main window is closed; the About window has to go away on its own.
    form_->close();
    EXPECT_TRUE(WaitUntil([&] { return watch.isNull(); }, 5000));
    EXPECT_EQ(AboutForm, nullptr);
}

}  // namespace
