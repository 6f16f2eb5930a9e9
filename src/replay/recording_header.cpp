#include "replay/recording_header.h"

#include <QDateTime>
#include <charconv>

#include "device/byte_trace.h"

namespace {

constexpr std::string_view kMagic = "orvantrix-recording ";
// Bounds a header value: the header is text a person reads, not data.
constexpr std::size_t kMaxValue = 256;

// Escapes a value so it stays one word of an event line. The trace's escapes come first, then
// space and '=' become hex escapes, so Words splits only between fields and EventLine's find('=')
// hits the field's own equals sign.
std::string Word(const QString& value) {
    std::string out;
    for (const char c : EscapeBytes(value.toUtf8().toStdString())) {
        if (c == ' ')
            out += "\\x20";
        else if (c == '=')
            out += "\\x3D";
        else
            out += c;
    }
    return out;
}

QString FromWord(std::string_view word) {
    return QString::fromUtf8(UnescapeBytes(word));
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Splits on spaces and drops empty pieces, so a run of spaces counts as one: "12  edit a" gives
// 12, edit, a.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        // find returns npos after the last word; min clamps it to the end, so the last word is
        // taken and the loop stops.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

bool ParseNumber(std::string_view text, std::uint64_t& value) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" and "" fail, as does a value too big for 64 bits,
    // which from_chars reports as out of range.
    return error == std::errc() && stop == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string HeaderText(const RecordingHeader& header) {
    const auto line = [](const char* key, const QString& value) {
        // Header values keep their spaces because a header line is split only at its first ": ".
        return std::string("# ") + key + ": " + EscapeBytes(value.toUtf8().toStdString()) + '\n';
    };
    std::string text = "# " + std::string(kMagic) + std::to_string(header.version) + '\n';
    text += line("program", header.program);
    text += line("started", header.startedLocal);
    // Written in UTC so that HeaderLine's fromString gives back the same ms.
    text += line("started-utc",
                 QDateTime::fromMSecsSinceEpoch(header.startedUtc, Qt::UTC).toString(Qt::ISODateWithMs));
    text += line("tracker", header.identity.tracker);
    text += line("firmware", header.identity.firmware);
    text += line("hardware", header.identity.hardware);
    text += line("binding", header.identity.binding);
    return text;
}

std::string EventText(const RecordingEvent& event) {
    std::string text = "@" + std::to_string(event.ms) + ' ';
    if (event.kind == RecordingEvent::Kind::Link) {
        const RecordingIdentity& id = event.identity;
        return text + "link tracker=" + Word(id.tracker) + " firmware=" + Word(id.firmware) +
               " hardware=" + Word(id.hardware) + " binding=" + Word(id.binding);
    }
    return text + "edit " + Word(event.control) + ' ' + Word(event.text);
}

void RecordingReader::Fail(int line, const std::string& what) {
    // Only the first fault is kept; later ones are dropped.
    if (error_.empty()) error_ = "line " + std::to_string(line) + ": " + what;
}

void RecordingReader::Comment(int line, std::string_view text) {
    if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
    if (!firstSeen_) {
        firstSeen_ = true;
        if (line == 1 && text.substr(0, kMagic.size()) == kMagic) {
            recording_ = true;
            headerEnd_ = 1;
            std::uint64_t version = 0;
            // A bad or unknown version is a fault, but recording_ stays true and header_.version
            // keeps its default.
            if (!ParseNumber(Trimmed(text.substr(kMagic.size())), version))
                Fail(line, "not a recording header");
            else if (version != kRecordingVersion)
                Fail(line, "recording format " + std::to_string(version) + " is not known");
            else
                header_.version = static_cast<int>(version);
            return;
        }
    }
    if (!recording_) return;  // a trace's own comments
    if (line == headerEnd_ + 1 && (text.empty() || text[0] != '@')) {
        headerEnd_ = line;
        HeaderLine(line, text);
        return;
    }
    if (!text.empty() && text[0] == '@') EventLine(line, text);
}

void RecordingReader::HeaderLine(int line, std::string_view text) {
    const std::size_t colon = text.find(": ");
    // A line without ": " is a remark and changes nothing.
    if (colon == std::string_view::npos) return;  // a remark
    const std::string_view key = Trimmed(text.substr(0, colon));
    const std::string_view raw = text.substr(colon + 2);
    // Bounded as read, not as written: a value's escapes take up to twelve characters a character.
    const QString value = QString::fromUtf8(UnescapeBytes(raw));
    if (value.size() > static_cast<qsizetype>(kMaxValue)) {
        Fail(line, "a header value longer than " + std::to_string(kMaxValue) + " characters");
        return;
    }
    // Keys not listed here are passed over.
    if (key == "program") {
        header_.program = value;
    } else if (key == "started") {
        header_.startedLocal = value;
    } else if (key == "started-utc") {
        const QDateTime utc = QDateTime::fromString(value, Qt::ISODateWithMs);
        if (!utc.isValid()) {
            Fail(line, "the start time is no time");
            return;
        }
        header_.startedUtc = utc.toMSecsSinceEpoch();
    } else if (key == "tracker") {
        header_.identity.tracker = value;
    } else if (key == "firmware") {
        header_.identity.firmware = value;
    } else if (key == "hardware") {
        header_.identity.hardware = value;
    } else if (key == "binding") {
        header_.identity.binding = value;
    }
}

void RecordingReader::EventLine(int line, std::string_view text) {
    // substr(1) drops the '@'. Word 0 is the time and word 1 is the kind.
    const std::vector<std::string_view> words = Words(text.substr(1));
    RecordingEvent event;
    event.line = line;
    if (words.size() < 2 || !ParseNumber(words[0], event.ms)) {
        Fail(line, "not an event");
        return;
    }
    if (words[1] == "link") {
        event.kind = RecordingEvent::Kind::Link;
        // Each further word must be key=value. Unknown keys are passed over, and a repeated key
        // keeps its last value.
        for (std::size_t i = 2; i < words.size(); ++i) {
            const std::size_t equals = words[i].find('=');
            if (equals == std::string_view::npos) {
                Fail(line, "not an event");
                return;
            }
            const std::string_view key = words[i].substr(0, equals);
            const QString value = FromWord(words[i].substr(equals + 1));
            if (key == "tracker")
                event.identity.tracker = value;
            else if (key == "firmware")
                event.identity.firmware = value;
            else if (key == "hardware")
                event.identity.hardware = value;
            else if (key == "binding")
                event.identity.binding = value;
        }
    } else if (words[1] == "edit" && (words.size() == 3 || words.size() == 4)) {
        event.kind = RecordingEvent::Kind::Edit;
        event.control = FromWord(words[2]);
        // An edit without a text word keeps an empty text.
        event.text = words.size() == 4 ? FromWord(words[3]) : QString();
        if (event.text.size() > static_cast<qsizetype>(kMaxValue)) {
            Fail(line, "not an event");
            return;
        }
    } else {
        return;  // an event of a later version: passed over
    }
    events_.push_back(std::move(event));
}

void RecordingReader::Finish() {
    // Only a recording must name a tracker, and the fault points at the header's last line.
    if (recording_ && header_.identity.tracker.isEmpty()) Fail(headerEnd_, "the header names no tracker");
}

std::vector<RecordingEvent> RecordingReader::TakeEvents() {
    std::vector<RecordingEvent> taken;
    // The swap leaves events_ empty for the next batch.
    taken.swap(events_);
    return taken;
}
