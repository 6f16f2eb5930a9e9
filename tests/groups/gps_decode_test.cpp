// The GPS reply as the tab shows it: pure tables of the parser and decoder, no window.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "groups/gps/gps_decoder.h"
#include "groups/gps/gps_names.h"
#include "groups/gps/gps_position.h"
#include "groups/gps/gps_reply.h"
#include "groups/gps/utc_time.h"
#include "support/locale_guard.h"
#include "support/qt_printers.h"

namespace {

const QString kGoogle = QStringLiteral("https://maps.google.com");
// Fields in WithField's numbering: latitude and longitude in millionths of a degree, the validity
// flag, UTC seconds since the Unix epoch, the satellite count and the antenna reading.
const std::string kReference = "GPS_STATE:55150206,37608333,1,1340000000,9,1000;";

// Returns the first control with that name, or nullptr when the decoder left it out; several tests
// use nullptr as proof that a control is left untouched.
const ControlView* Find(const DecodedView& view, const QString& name) {
    for (const ControlView& control : view.controls) {
        if (control.name == name) return &control;
    }
    return nullptr;
}

// "<unset>" stands in for a missing control or text, so a failing EXPECT_EQ prints a readable
// value instead of dereferencing null.
QString TextOf(const DecodedView& view, const char* name) {
    const ControlView* control = Find(view, QString::fromLatin1(name));
    return control && control->text ? *control->text : QStringLiteral("<unset>");
}

// The reference reply with one field replaced (1..6).
std::string WithField(int field, const std::string& value) {
    std::string fields[6] = {"55150206", "37608333", "1", "1340000000", "9", "1000"};
    fields[field - 1] = value;
    std::string text = "GPS_STATE:";
    // Commas between the fields and a semicolon after the last, so WithField(3, "0") is the
    // reference text with 0 in the third place.
    for (int i = 0; i < 6; ++i) text += fields[i] + (i < 5 ? "," : ";");
    return text;
}

TEST(GpsDecode, TheReferenceReplyShowsEveryField) {
    // The expected voltage "3,2 В" takes its comma from this locale; the coordinate texts have a
    // comma in every locale, as the English rows below show.
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    const DecodedView view = DecodeGps(kReference, kGoogle);
    EXPECT_EQ(TextOf(view, "Edit_Date"), QStringLiteral("18.06.2012"));
    EXPECT_EQ(TextOf(view, "Edit_Time"), QStringLiteral("06:13:20"));
    // 55150206 splits into 55 degrees and 0.150206 degree; 0.150206 x 60 = 9.01236 minutes,
    // written with five fraction digits and N because the value is positive.
    EXPECT_EQ(TextOf(view, "Edit_Lat"), QStringLiteral("55 9,01236 N"));
    EXPECT_EQ(TextOf(view, "Edit_Lon"), QStringLiteral("37 36,49998 E"));
    EXPECT_EQ(TextOf(view, "Edit_Sat"), QStringLiteral("9"));
    EXPECT_EQ(TextOf(view, "Label_ant_stat"), QStringLiteral("Статус: антенна подключена"));
    EXPECT_EQ(TextOf(view, "LabelAin5"), QStringLiteral("3,2 В"));
    // All three pictures are set: only picture 1 (connected) is visible, and the other two are
    // hidden explicitly rather than left out.
    for (int n = 1; n <= 3; ++n) {
        const ControlView* picture = Find(view, gps::AntennaPicture(n));
        ASSERT_TRUE(picture && picture->visible) << n;
        EXPECT_EQ(*picture->visible, n == 1) << n;
    }
    EXPECT_EQ(TextOf(view, "Label_coord"),
              QStringLiteral("Данные о координатах и времени\nприняты со спутника и достоверны."));
    const ControlView* validity = Find(view, QStringLiteral("Label_coord"));
    ASSERT_TRUE(validity->colour);
    EXPECT_EQ(*validity->colour, TextColour::Green);
    const ControlView* button = Find(view, QStringLiteral("ButGoogleMap"));
    ASSERT_TRUE(button && button->enabled);
    EXPECT_TRUE(*button->enabled);
    // The one property is the link the click opens; its query repeats the coordinates with points
    // and plus signs instead of the display's commas and spaces.
    ASSERT_EQ(button->properties.size(), 1u);
    EXPECT_EQ(button->properties[0].first, QStringLiteral("mapUrl"));
    EXPECT_EQ(button->properties[0].second,
              QStringLiteral("https://maps.google.com/maps?f=q&source=s_q&hl=ru&geocode=&q="
                             "55+9.01236+N,37+36.49998+E"));
    EXPECT_TRUE(view.lit.empty()) << "no poll indicator belongs to the GPS tab";
}

// Field 3 set to 0 means no fix, yet every other control is still written, and the button's link
// is replaced even though the button is disabled.
TEST(GpsDecode, NoFixShowsTheRedTextDisablesTheMapAndStillUpdatesTheRest) {
    const DecodedView view = DecodeGps(WithField(3, "0"), kGoogle);
    EXPECT_EQ(TextOf(view, "Label_coord"), QStringLiteral("Приём данных со спутника затруднён.\n"
                                                          "Координаты и время могут быть не \nдостоверны."));
    EXPECT_EQ(*Find(view, QStringLiteral("Label_coord"))->colour, TextColour::Red);
    EXPECT_FALSE(*Find(view, QStringLiteral("ButGoogleMap"))->enabled);
    EXPECT_FALSE(Find(view, QStringLiteral("ButGoogleMap"))->properties.empty()) << "the link is rewritten";
    EXPECT_EQ(TextOf(view, "Edit_Date"), QStringLiteral("18.06.2012"));
    EXPECT_EQ(TextOf(view, "Edit_Lat"), QStringLiteral("55 9,01236 N"));
    EXPECT_EQ(TextOf(view, "Edit_Sat"), QStringLiteral("9"));
    EXPECT_EQ(TextOf(view, "Label_ant_stat"), QStringLiteral("Статус: антенна подключена"));
}

TEST(GpsDecode, AnyNonZeroValidityIsAFix) {
    // Validity is compared with zero, not one, so -7 counts as a fix.
    EXPECT_TRUE(*Find(DecodeGps(WithField(3, "-7"), kGoogle), QStringLiteral("ButGoogleMap"))->enabled);
}

struct Unusable {
    const char* reply;
    const char* why;
};

class GpsUnusableReply : public ::testing::TestWithParam<Unusable> {};

TEST_P(GpsUnusableReply, ChangesNothing) {
    // Empty() means the view sets no control, so the tab keeps what it showed before.
    EXPECT_TRUE(DecodeGps(GetParam().reply, kGoogle).Empty()) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, GpsUnusableReply,
    ::testing::Values(Unusable{"GPS_STATE:55150206,37608333,1,1340000000,9;", "five numbers"},
                      Unusable{"GPS_STATE:55150206,37608333,1,1340000000,9,x;", "the sixth is no number"},
                      Unusable{"GPS_STATF:55150206,37608333,1,1340000000,9,1000;", "another prefix"},
                      Unusable{"", "nothing"}));

TEST(GpsDecode, SixNumbersWithoutTheClosingSemicolonAreEnough) {
    // The parser can be used without a view; valid() is false because the third number is 0.
    const GpsReply reply = ParseGpsReply("GPS_STATE:1,-2,0,3,4,5");
    ASSERT_TRUE(reply.complete());
    EXPECT_EQ(reply.longitude(), -2);
    EXPECT_FALSE(reply.valid());
    EXPECT_EQ(reply.antenna(), 5);
}

struct CoordinateCase {
    int field;  // 1 latitude, 2 longitude
    const char* value;
    const char* text;
};

void PrintTo(const CoordinateCase& c, std::ostream* os) {
    *os << (c.field == 1 ? "latitude " : "longitude ") << c.value;
}

class GpsCoordinate : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(GpsCoordinate, DegreesMinutesAndHemisphere) {
    const CoordinateCase& c = GetParam();
    // A locale whose decimal mark is a point still gives commas in coordinate texts.
    LocaleGuard english(QLocale::English, QLocale::UnitedStates);  // the comma stays a comma
    const DecodedView view = DecodeGps(WithField(c.field, c.value), kGoogle);
    EXPECT_EQ(TextOf(view, c.field == 1 ? "Edit_Lat" : "Edit_Lon"), QString::fromLatin1(c.text));
}

// -33868800 gives 33 degrees and 0.8688 x 60 = 52.128 minutes, S because negative; -1 keeps S with
// 0 degrees; the 32-bit extremes give 2147 degrees, with no range check.
INSTANTIATE_TEST_SUITE_P(
    Values, GpsCoordinate,
    ::testing::Values(CoordinateCase{1, "-33868800", "33 52,12800 S"},
                      CoordinateCase{2, "-151209300", "151 12,55800 W"},
                      CoordinateCase{1, "55001000", "55 0,06000 N"},  // the fraction keeps its leading zero
                      CoordinateCase{1, "0", "0 0,00000 N"}, CoordinateCase{2, "0", "0 0,00000 E"},
                      CoordinateCase{1, "-1", "0 0,00006 S"},
                      CoordinateCase{1, "-2147483648", "2147 29,01888 S"},
                      CoordinateCase{2, "-2147483648", "2147 29,01888 W"},
                      CoordinateCase{1, "2147483647", "2147 29,01882 N"},
                      // beyond 32 bits the scanner saturates
                      CoordinateCase{1, "-99999999999", "2147 29,01888 S"},
                      CoordinateCase{2, "99999999999", "2147 29,01882 E"}));

struct TimeCase {
    std::int64_t seconds;
    const char* date;
    const char* time;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.seconds;
}

class GpsTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(GpsTime, UtcDateAndTime) {
    const TimeCase& c = GetParam();
    const DecodedView view = DecodeGps(WithField(4, std::to_string(c.seconds)), kGoogle);
    EXPECT_EQ(TextOf(view, "Edit_Date"), QString::fromLatin1(c.date));
    EXPECT_EQ(TextOf(view, "Edit_Time"), QString::fromLatin1(c.time));
}

// -1 is the last second of the day before the epoch, and -86400 is midnight of that same day; the
// int32 limits span what a reply field can carry.
INSTANTIATE_TEST_SUITE_P(
    Values, GpsTime,
    ::testing::Values(TimeCase{1340000000, "18.06.2012", "06:13:20"}, TimeCase{0, "01.01.1970", "00:00:00"},
                      TimeCase{-1, "31.12.1969", "23:59:59"},
                      TimeCase{-86400, "31.12.1969", "00:00:00"},  // a whole day back, not two
                      TimeCase{951782400, "29.02.2000", "00:00:00"},
                      TimeCase{std::numeric_limits<std::int32_t>::min(), "13.12.1901", "20:45:52"},
                      TimeCase{std::numeric_limits<std::int32_t>::max(), "19.01.2038", "03:14:07"}));

TEST(GpsTime, BeyondTheTrackersRangeTheCalendarStillHolds) {
    // Not reachable from a reply; the calendar itself is proleptic.
    EXPECT_EQ(UtcTextsOf(-62135596800).date, QStringLiteral("01.01.0001"));
    EXPECT_EQ(UtcTextsOf(-2208988800).date, QStringLiteral("01.01.1900"));
    // From -2208988800, 5097600 seconds later is 59 days on; with no leap day in 1900, day 60 is
    // already in March.
    EXPECT_EQ(UtcTextsOf(-2203891200).date, QStringLiteral("01.03.1900"));  // 1900 had no 29 February
}

struct AntennaCase {
    const char* reading;
    const char* status;  // nullptr: the status and the pictures are left as they are
    int picture;         // the one shown
    const char* volts;
};

void PrintTo(const AntennaCase& c, std::ostream* os) {
    *os << "reading " << c.reading;
}

class GpsAntenna : public ::testing::TestWithParam<AntennaCase> {};

TEST_P(GpsAntenna, StatePictureAndVoltage) {
    const AntennaCase& c = GetParam();
    LocaleGuard russian(QLocale::Russian, QLocale::Russia);
    const DecodedView view = DecodeGps(WithField(6, c.reading), kGoogle);
    EXPECT_EQ(TextOf(view, "LabelAin5"), QString::fromUtf8(c.volts));
    // A null status means the decoder leaves out the status label and all three pictures, while
    // the voltage is still written.
    if (!c.status) {
        EXPECT_EQ(Find(view, QStringLiteral("Label_ant_stat")), nullptr);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(Find(view, gps::AntennaPicture(n)), nullptr);
        return;
    }
    EXPECT_EQ(TextOf(view, "Label_ant_stat"), QString::fromUtf8(c.status));
    for (int n = 1; n <= 3; ++n) {
        const ControlView* picture = Find(view, gps::AntennaPicture(n));
        ASSERT_TRUE(picture && picture->visible) << n;
        EXPECT_EQ(*picture->visible, n == c.picture) << "Image" << n;
    }
}

constexpr const char* kAbsent = "Статус: антенна отсутствует";
constexpr const char* kShorted = "Статус: антенна замкнута";
constexpr const char* kConnected = "Статус: антенна подключена";

// The rows place the bands: shorted at 972 and below, connected from 973 to 1008 (975 also passes
// the shorted test), no test from 1009 to 1021, absent from 1022; 99999999999 saturates to the
// int32 maximum.
INSTANTIATE_TEST_SUITE_P(
    Readings, GpsAntenna,
    ::testing::Values(AntennaCase{"1023", kAbsent, 2, "3,3 В"}, AntennaCase{"500", kShorted, 3, "1,6 В"},
                      AntennaCase{"975", kConnected, 1, "3,1 В"},  // shorted and connected: connected wins
                      AntennaCase{"1015", nullptr, 0, "3,3 В"},    // no test holds
                      AntennaCase{"972", kShorted, 3, "3,1 В"}, AntennaCase{"973", kConnected, 1, "3,1 В"},
                      AntennaCase{"980", kConnected, 1, "3,2 В"}, AntennaCase{"1008", kConnected, 1, "3,3 В"},
                      AntennaCase{"1009", nullptr, 0, "3,3 В"}, AntennaCase{"1021", nullptr, 0, "3,3 В"},
                      AntennaCase{"1022", kAbsent, 2, "3,3 В"}, AntennaCase{"0", kShorted, 3, "0 В"},
                      AntennaCase{"-5", kShorted, 3, "-0,016 В"},
                      // two significant digits even for the largest reading
                      AntennaCase{"2147483647", kAbsent, 2, "6,9E+06 В"},
                      AntennaCase{"99999999999", kAbsent, 2, "6,9E+06 В"}));

TEST(GpsAntenna, VoltageFollowsTheSystemSeparator) {
    LocaleGuard english(QLocale::English, QLocale::UnitedStates);
    // Unlike coordinates, the voltage separator follows the locale.
    EXPECT_EQ(TextOf(DecodeGps(kReference, kGoogle), "LabelAin5"), QStringLiteral("3.2 В"));
}

TEST(GpsMapLink, PartsAreWrittenWithPointsPlusesAndFiveFractionDigits) {
    // Degrees, whole minutes, the minute fraction in hundred-thousandths and the hemisphere; 1234
    // is written 01234.
    const DegreesMinutes latitude{55, 9, 1234, 'N'};
    const DegreesMinutes longitude{37, 36, 50000, 'E'};
    EXPECT_EQ(MapQueryValue(latitude, longitude), QStringLiteral("55+9.01234+N,37+36.50000+E"));
    // The base is used as given, port included, and the path and query are appended to it.
    EXPECT_EQ(MapLink(QStringLiteral("http://maps.example.org:8080"), latitude, longitude),
              QStringLiteral("http://maps.example.org:8080/maps?f=q&source=s_q&hl=ru&geocode=&q="
                             "55+9.01234+N,37+36.50000+E"));
}

TEST(GpsMapLink, SouthAndWestFromTheReply) {
    const DecodedView view = DecodeGps("GPS_STATE:-33868800,-151209300,1,0,4,990;", kGoogle);
    const ControlView* button = Find(view, QStringLiteral("ButGoogleMap"));
    ASSERT_TRUE(button);
    ASSERT_EQ(button->properties.size(), 1u);
    EXPECT_TRUE(button->properties[0].second.endsWith(QStringLiteral("&q=33+52.12800+S,151+12.55800+W")))
        << button->properties[0].second.toStdString();
}

}  // namespace
