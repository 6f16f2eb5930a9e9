// The GPS tab while polling the simulated tracker: it follows the scenario, its spell without a fix
// included, refuses short replies, and opens the last position on the map.
#include <QLineEdit>
#include <QUrl>

#include "groups/gps/gps_decoder.h"
#include "groups/gps/gps_tab.h"
#include "poll_form_fixture.h"

namespace {

// Expected validity text while the receiver has a fix.
const QString kGreenText =
    QStringLiteral("Данные о координатах и времени\nприняты со спутника и достоверны.");
// Expected validity text while it has none.
const QString kRedText =
    QStringLiteral("Приём данных со спутника затруднён.\nКоординаты и время могут быть не \nдостоверны.");

class GpsPolling : public PollFormFixture {
  protected:
    void SetUp() override {
        PollFormFixture::SetUp();
        // Records every URL the window asks to open, so the map button can be checked without a
        // browser.
        SetMapOpenerForTest([this](const QUrl& url) { opened.push_back(url); });
    }
    void TearDown() override {
        // Polling is stopped before the base fixture tears down, and the default map opener is
        // restored by the empty function.
        StopPolling();
        SetMapOpenerForTest({});
        PollFormFixture::TearDown();
    }

    void StartGpsPolling() {
        WaitConnected();
        // Only the fifth group, GPS, is ticked.
        Select(false, false, false, false, true);
        StartPolling();
    }
    QString Edit(const char* name) const {
        auto* edit = qobject_cast<QLineEdit*>(form->FindControl(QString::fromLatin1(name)));
        return edit ? edit->text() : QStringLiteral("<none>");
    }
    bool WaitForEdit(const char* name, const QString& text) {
        // Re-reads the edit for up to 5 s, as the display follows the poll thread.
        return QTest::qWaitFor([&] { return Edit(name) == text; }, 5000);
    }
    QColor ValidityColour() const {
        return form->FindControl(QStringLiteral("Label_coord"))->palette().color(QPalette::WindowText);
    }
    QPushButton* MapButton() const {
        return qobject_cast<QPushButton*>(form->FindControl(QStringLiteral("ButGoogleMap")));
    }
    bool PictureShown(int n) const {
        QWidget* picture = form->FindControl(NumberedName(QStringLiteral("Image"), n));
        return picture && !picture->isHidden();
    }
    // "55 45,07464 N" read back as degrees, south negative.
    static double Degrees(const QString& text) {
        const QStringList parts = text.split(QLatin1Char(' '));
        if (parts.size() != 3) return 1e9;
        const double degrees = parts[0].toDouble() + QString(parts[1]).replace(',', '.').toDouble() / 60;
        return parts[2] == QLatin1String("S") || parts[2] == QLatin1String("W") ? -degrees : degrees;
    }
    void ExpectPositionOf(const sim::GpsState& gps) {
        // The simulator keeps positions in millionths of a degree, hence the division and the 1e-6
        // tolerance.
        EXPECT_NEAR(Degrees(Edit("Edit_Lat")), gps.latitude / 1e6, 1e-6) << Edit("Edit_Lat").toStdString();
        EXPECT_NEAR(Degrees(Edit("Edit_Lon")), gps.longitude / 1e6, 1e-6) << Edit("Edit_Lon").toStdString();
        EXPECT_EQ(Edit("Edit_Sat"), QString::number(gps.satellites));
    }

    std::vector<QUrl> opened;
};

TEST_F(GpsPolling, TheTabFollowsTheScenarioThroughItsSpellWithoutAFix) {
    // The scenario's receiver has a fix except from 300 to 345 s of its cycle; its clock starts at
    // 16.12.2025 08:00:00 UTC.
    sim::SetScenarioTimeMs(tracker, 100000);
    StartGpsPolling();
    ASSERT_TRUE(WaitForEdit("Edit_Time", QStringLiteral("08:01:40")));
    EXPECT_EQ(Edit("Edit_Date"), QStringLiteral("16.12.2025"));
    const sim::GpsState fix = sim::State(tracker).gps;
    ASSERT_TRUE(fix.valid);
    ExpectPositionOf(fix);
    EXPECT_EQ(Text("Label_coord"), kGreenText);
    EXPECT_EQ(ValidityColour(), QColor(0, 128, 0));
    EXPECT_TRUE(MapButton()->isEnabled());
    EXPECT_TRUE(MapButton()->property("mapUrl").toString().startsWith(
        MapBase() + QStringLiteral("/maps?f=q&source=s_q&hl=ru&geocode=&q=55+")));
    EXPECT_EQ(Text("Label_ant_stat"), QStringLiteral("Статус: антенна подключена"));
    EXPECT_TRUE(PictureShown(1));
    EXPECT_FALSE(PictureShown(2));
    EXPECT_FALSE(PictureShown(3));
    // The decimal separator follows the current locale.
    EXPECT_EQ(Text("LabelAin5"), QStringLiteral("3") + QLocale().decimalPoint() + QStringLiteral("2 В"));

    // 320 s lies in the spell from 300 to 345 s without a fix and reads as 08:05:20.
    sim::SetScenarioTimeMs(tracker, 320000);
    ASSERT_TRUE(WaitForEdit("Edit_Time", QStringLiteral("08:05:20")));
    const sim::GpsState lost = sim::State(tracker).gps;
    ASSERT_FALSE(lost.valid);
    EXPECT_EQ(Text("Label_coord"), kRedText);
    EXPECT_EQ(ValidityColour(), QColor(Qt::red));
    EXPECT_FALSE(MapButton()->isEnabled());
    ExpectPositionOf(lost);  // the last position before the fix was lost, still shown

    // 400 s is past the spell, so the fix is back at 08:06:40.
    sim::SetScenarioTimeMs(tracker, 400000);
    ASSERT_TRUE(WaitForEdit("Edit_Time", QStringLiteral("08:06:40")));
    EXPECT_EQ(Text("Label_coord"), kGreenText);
    EXPECT_TRUE(MapButton()->isEnabled());
    ExpectPositionOf(sim::State(tracker).gps);
}

TEST_F(GpsPolling, AReplyShorterThan22BytesIsRefusedEvenWithSixNumbers) {
    sim::SetReplyOverride(tracker, "GPS_CONTROL", {"GPS_STATE:1,2,1,0,4,5"});  // 21 bytes
    StartGpsPolling();
    // Each reply is displayed (or not) before the poll thread sends its next request.
    ASSERT_TRUE(WaitForCommand("GPS_CONTROL", 2));
    EXPECT_EQ(Edit("Edit_Sat"), QString());
    EXPECT_EQ(Edit("Edit_Date"), QString());

    sim::SetReplyOverride(tracker, "GPS_CONTROL", {"GPS_STATE:1,2,1,0,4,5;"});  // 22 bytes
    EXPECT_TRUE(WaitForEdit("Edit_Sat", QStringLiteral("4")));
    // The fourth number, 0, is the time and shows as the date 01.01.1970.
    EXPECT_EQ(Edit("Edit_Date"), QStringLiteral("01.01.1970"));
}

TEST_F(GpsPolling, TheMapButtonOpensTheLastPositionAlsoAfterPollingStopped) {
    // 55150206 is 55.150206°, whose fraction × 60 gives 9.01236 minutes; 37608333 gives 37°
    // 36.49998'; these appear in the expected URL.
    sim::SetReplyOverride(tracker, "GPS_CONTROL", {"GPS_STATE:55150206,37608333,1,1340000000,9,1000;"});
    StartGpsPolling();
    ASSERT_TRUE(WaitForEdit("Edit_Sat", QStringLiteral("9")));
    ASSERT_TRUE(StopPolling());
    // Stopping the poll leaves the button enabled with the last position it got.
    ASSERT_TRUE(MapButton()->isEnabled()) << "the button keeps its state when polling stops";
    QTest::mouseClick(MapButton(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded),
              MapBase() + QStringLiteral("/maps?f=q&source=s_q&hl=ru&geocode=&q=55+9.01236+N,37+36.49998+E"));
}

}  // namespace
