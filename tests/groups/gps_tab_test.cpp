// The GPS tab on its own: what the display of replies does to its controls, and the map button.
#include "groups/gps/gps_tab.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "groups/gps/gps_decoder.h"
#include "support/qt_printers.h"
#include "support/test_clocks.h"
#include "ui/containers.h"
#include "ui/find_control.h"
#include "ui/view_applier.h"

namespace {

// Every reply in these tests is decoded against this base, so the opened URL starts with it.
const QString kBase = QStringLiteral("https://maps.google.com");

class GpsTab : public ::testing::Test {
  protected:
    // Builds and shows the tab, then routes map opening into opened so each click is recorded as a
    // URL.
    void SetUp() override {
        tab.setObjectName(QStringLiteral("GPSTab"));
        BuildGpsTab(&tab);
        tab.resize(786, 360);
        tab.show();
        SetMapOpenerForTest([this](const QUrl& url) { opened.push_back(url); });
    }
    // The opener captures this fixture, so it is cleared before the fixture and its vector go
    // away.
    void TearDown() override { SetMapOpenerForTest({}); }

    QWidget* Find(const char* name) { return FindControl(QString::fromLatin1(name), &tab); }
    // Reads only labels and line edits; any other widget fails the test and gives an empty string.
    QString Text(const char* name) {
        QWidget* widget = Find(name);
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
        ADD_FAILURE() << "no label or edit " << name;
        return {};
    }
    // A missing picture fails the test and counts as hidden; isHidden reads the widget's own
    // hidden flag.
    bool Shown(int picture) {
        QWidget* widget = FindControl(NumberedName(QStringLiteral("Image"), picture), &tab);
        EXPECT_NE(widget, nullptr);
        return widget && !widget->isHidden();
    }
    QPushButton* MapButton() { return qobject_cast<QPushButton*>(Find("ButGoogleMap")); }
    void ShowReply(const char* reply) { display.Show(DecodeGps(reply, kBase)); }

    // display is declared after clock and tab because its initialiser takes both, and members are
    // built in declaration order.
    ManualClock clock;
    TabSheet tab;
    WindowDisplay display{&tab, clock};
    std::vector<QUrl> opened;
};

TEST_F(GpsTab, BeforeTheFirstReplyNoPictureShowsAndTheMapButtonIsDisabled) {
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Shown(n)) << n;
    ASSERT_NE(MapButton(), nullptr);
    EXPECT_FALSE(MapButton()->isEnabled());
    QTest::mouseClick(MapButton(), Qt::LeftButton);
    EXPECT_TRUE(opened.empty());
}

TEST_F(GpsTab, ThreePicturesOfTheirOwnAtTheSameSpot) {
    std::vector<QImage> images;
    for (int n = 1; n <= 3; ++n) {
        QWidget* picture = FindControl(NumberedName(QStringLiteral("Image"), n), &tab);
        ASSERT_NE(picture, nullptr);
        // The three pictures share Image1's size and geometry but differ in pixels, so they are
        // distinct images, not one reused.
        EXPECT_EQ(picture->size(), QSize(331, 161));
        images.push_back(picture->grab().toImage());
        if (n > 1) {
            auto* first = FindControl(QStringLiteral("Image1"), &tab);
            EXPECT_EQ(picture->geometry(), first->geometry()) << n;
        }
    }
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[0], images[2]);
    EXPECT_NE(images[1], images[2]);
}

TEST_F(GpsTab, PicturesFollowTheAntennaAndStayWhenNoTestHolds) {
    ShowReply("GPS_STATE:1,1,1,0,5,1023;");
    EXPECT_EQ(Text("Label_ant_stat"), QStringLiteral("Статус: антенна отсутствует"));
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(3));

    // 1015 passes no antenna test: the status and picture 2 stay from the 1023 reply while the
    // voltage still changes, with the separator of whatever locale is current.
    ShowReply("GPS_STATE:1,1,1,0,5,1015;");
    EXPECT_EQ(Text("Label_ant_stat"), QStringLiteral("Статус: антенна отсутствует"));
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(Text("LabelAin5"), QStringLiteral("3") + QLocale().decimalPoint() + QStringLiteral("3 В"));

    ShowReply("GPS_STATE:1,1,1,0,5,500;");
    EXPECT_EQ(Text("Label_ant_stat"), QStringLiteral("Статус: антенна замкнута"));
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(Shown(2));

    ShowReply("GPS_STATE:1,1,1,0,5,975;");
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(3));
}

TEST_F(GpsTab, ValidityColourAndMapButtonFollowTheLastReply) {
    auto* validity = qobject_cast<QLabel*>(Find("Label_coord"));
    ASSERT_NE(validity, nullptr);
    ShowReply("GPS_STATE:55150206,37608333,1,1340000000,9,1000;");
    // Validity colour is read from the label palette's WindowText role: (0, 128, 0) with a fix,
    // red without.
    EXPECT_EQ(validity->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_TRUE(MapButton()->isEnabled());
    EXPECT_EQ(Text("Edit_Lat"), QStringLiteral("55 9,01236 N"));

    ShowReply("GPS_STATE:-33868800,-151209300,0,1340000001,2,1000;");
    EXPECT_EQ(validity->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(MapButton()->isEnabled());
    EXPECT_EQ(Text("Edit_Lat"), QStringLiteral("33 52,12800 S"));
    EXPECT_EQ(Text("Edit_Time"), QStringLiteral("06:13:21"));
    EXPECT_EQ(Text("Edit_Sat"), QStringLiteral("2"));

    // Five numbers decode to an empty view, so the button stays disabled and the latitude keeps
    // the second reply's text.
    ShowReply("GPS_STATE:55150206,37608333,1,1340000000,9");  // five numbers: nothing changes
    EXPECT_FALSE(MapButton()->isEnabled());
    EXPECT_EQ(Text("Edit_Lat"), QStringLiteral("33 52,12800 S"));
}

TEST_F(GpsTab, TheMapButtonOpensTheLastRepliesPosition) {
    ShowReply("GPS_STATE:55150206,37608333,1,1340000000,9,1000;");
    ShowReply("GPS_STATE:-33868800,-151209300,1,1340000000,9,1000;");
    // Only the second reply's position is opened, compared in fully encoded form.
    QTest::mouseClick(MapButton(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://maps.google.com/maps?f=q&source=s_q&hl=ru&geocode=&q="
                             "33+52.12800+S,151+12.55800+W"));
}

TEST_F(GpsTab, OnlyAWebAddressIsOpened) {
    // Enables the button and writes mapUrl directly; file, javascript, empty and free-text links
    // open nothing, the http link opens once.
    MapButton()->setEnabled(true);
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "", "not a link at all"}) {
        MapButton()->setProperty("mapUrl", QString::fromLatin1(link));
        ButGoogleMapClick(MapButton());
    }
    EXPECT_TRUE(opened.empty());
    MapButton()->setProperty("mapUrl", QStringLiteral("http://maps.example.org/maps?q=1"));
    ButGoogleMapClick(MapButton());
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
