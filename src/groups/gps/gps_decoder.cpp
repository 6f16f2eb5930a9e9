/*
 * Turns the text of a GPS_STATE reply into a DecodedView: date and time, both coordinates, the
 * satellite count, the map link, the antenna's state and voltage, and whether the fix is valid.
 * DecodeGps parses the reply first and returns an empty view unless all six numbers came.
 * Otherwise it fills the controls one after another, and each value it shows is also recorded as a
 * reading with the same text. The antenna part and the validity part are done by helpers in the
 * anonymous namespace, and nothing here keeps state between calls.
 */
#include "groups/gps/gps_decoder.h"

#include <QLocale>
#include <optional>

#include "base/phrase.h"
#include "groups/gps/gps_names.h"
#include "groups/gps/gps_position.h"
#include "groups/gps/gps_readings.h"
#include "groups/gps/gps_reply.h"
#include "groups/gps/utc_time.h"

namespace {

// Numbered as the pictures: Image1 connected, Image2 absent, Image3 short-circuited.
enum class Antenna { Connected = 1, Absent = 2, ShortCircuit = 3 };

// Three tests in this order, a later one that holds overriding an earlier: 973 to 979 counts as connected,
// and 1009 to 1021 as nothing at all.
std::optional<Antenna> AntennaOf(std::int32_t reading) {
    // Starts empty, so a reading that no test claims (1009 to 1021) gives no state. Examples: 1030
    // gives Absent, 900 gives ShortCircuit and 990 gives Connected.
    std::optional<Antenna> antenna;
    if (reading > 1021) antenna = Antenna::Absent;
    if (reading < 980) antenna = Antenna::ShortCircuit;
    if (reading > 972 && reading < 1009) antenna = Antenna::Connected;
    return antenna;
}

QString AntennaState(Antenna antenna) {
    switch (antenna) {
        case Antenna::Absent:
            return Phrase("gps", "антенна отсутствует");
        case Antenna::ShortCircuit:
            return Phrase("gps", "антенна замкнута");
        case Antenna::Connected:
            // Connected falls through to the return after the switch, so every enumerator gets a
            // text; AntennaCode below works the same way.
            break;
    }
    return Phrase("gps", "антенна подключена");
}

const char* AntennaCode(Antenna antenna) {
    switch (antenna) {
        case Antenna::Absent:
            return gps::kAntennaAbsent;
        case Antenna::ShortCircuit:
            return gps::kAntennaShorted;
        case Antenna::Connected:
            break;
    }
    return gps::kAntennaConnected;
}

void ShowAntenna(DecodedView& view, std::int32_t reading) {
    if (const std::optional<Antenna> antenna = AntennaOf(reading)) {
        const QString text = Phrase("gps", "Статус: %1").arg(AntennaState(*antenna));
        view.Text(gps::kAntennaStatus, text);
        // Only the picture whose number equals the enum's value is shown: for Absent (2), Image2
        // becomes visible and Image1 and Image3 are hidden.
        for (int n = 1; n <= gps::kAntennaPictureCount; ++n)
            view.Visible(gps::AntennaPicture(n), n == static_cast<int>(*antenna));
        // The reading's value is the picture number and its code is the matching word from
        // gps_readings.h.
        view.Read(gps::Readings().antenna, static_cast<int>(*antenna), text).code =
            QLatin1String(AntennaCode(*antenna));
    }
    // Two significant digits in the general format, the system's separator: "3,2 В"; a huge reading
    // goes to the exponent form rather than growing digits.
    const double volts = static_cast<double>(reading) / 1023 * 3.3;
    // This runs whether or not a state was found, so a reading of 1015 still updates the voltage
    // while the status text and pictures keep their earlier values; a reading of 1023 gives 3.3 V.
    const QString text = Phrase("gps", "%1 В").arg(QLocale().toString(volts, 'g', 2));
    view.Text(gps::kAntennaVoltage, text);
    view.Read(gps::Readings().antennaVolts, volts, text);
}

void ShowValidity(DecodedView& view, bool valid) {
    const QString text =
        valid ? Phrase("gps", "Данные о координатах и времени\nприняты со спутника и достоверны.")
              : Phrase("gps",
                       "Приём данных со спутника затруднён.\n"
                       "Координаты и время могут быть не \nдостоверны.");
    // Green for a valid fix and red otherwise. The map button is enabled only for a valid fix,
    // although DecodeGps sets its link either way.
    view.Text(gps::kValidity, text).Colour(gps::kValidity, valid ? TextColour::Green : TextColour::Red);
    view.Enabled(gps::kMapButton, valid);
    // The reading is 1 when the reply's third number is nonzero and 0 otherwise.
    view.Read(gps::Readings().fix, valid ? 1 : 0, text);
}

// A coordinate's degrees, from the millionths its text is made of.
double Degrees(std::int32_t millionths) {
    // 55150206 gives 55.150206; a negative value stays negative, meaning south or west.
    return millionths / 1e6;
}

}  // namespace

DecodedView DecodeGps(std::string_view replyText, const QString& mapBase) {
    using namespace gps;
    DecodedView view;
    const GpsReply reply = ParseGpsReply(replyText);
    // With fewer than six converted numbers, the empty view changes nothing on the tab.
    if (!reply.complete()) return view;

    // The date and time come from the reply's seconds count whether or not the fix is valid.
    const UtcTexts utc = UtcTextsOf(reply.time());
    view.Text(kDate, utc.date).Text(kTime, utc.time);
    // The same degrees-minutes values feed both the edit texts and the map link, so the two show
    // the same position.
    const DegreesMinutes latitude = ToDegreesMinutes(reply.latitude(), Axis::Latitude);
    const DegreesMinutes longitude = ToDegreesMinutes(reply.longitude(), Axis::Longitude);
    const QString latitudeText = CoordinateText(latitude);
    const QString longitudeText = CoordinateText(longitude);
    view.Text(kLatitude, latitudeText).Text(kLongitude, longitudeText);
    // The reading carries decimal degrees, while its text is the degrees-minutes form shown in the
    // edit.
    view.Read(Readings().latitude, Degrees(reply.latitude()), latitudeText);
    view.Read(Readings().longitude, Degrees(reply.longitude()), longitudeText);
    const QString satellites = QString::number(reply.satellites());
    view.Text(kSatellites, satellites);
    view.Read(Readings().satellites, reply.satellites(), satellites);
    // The link is stored on the button as a property, and ButGoogleMapClick reads it back when the
    // button is clicked.
    view.Property(kMapButton, kMapUrlProperty, MapLink(mapBase, latitude, longitude));
    ShowAntenna(view, reply.antenna());
    ShowValidity(view, reply.valid());
    return view;
}

QString MapBase() {
    // ORV_MAP_BASE is a macro fixed at build time, and its text is read as UTF-8.
    return QString::fromUtf8(ORV_MAP_BASE);
}
