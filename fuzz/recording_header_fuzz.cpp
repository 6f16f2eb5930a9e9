// A recording from anywhere: its lines read as the playback reads them, the header and the events through
// the recording's reader, and the whole file checked as before a playback. Nothing may crash or grow without
// bound; what was read as an exchange or an event is written back and read again the same.
#include <sstream>
#include <string>

#include "fuzz_input.h"
#include "replay/recording_header.h"
#include "replay/recording_scan.h"
#include "replay/session_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(text);
        SessionStream stream(in);
        RecordingReader reader;
        stream.OnComment([&reader](int line, std::string_view comment) { reader.Comment(line, comment); });
        std::size_t entries = 0;
        while (auto entry = stream.Next()) {
            ++entries;
            FUZZ_CHECK(entry->line >= 1 && entry->line <= stream.Line());
        }
        reader.Finish();
        FUZZ_CHECK(stream.Errors().size() <= SessionStream::kMaxErrors);
        FUZZ_CHECK(entries <= size);
        if (reader.IsRecording() && reader.Error().empty()) {
            // The header as read, written again, reads back the same.
            const std::string again = HeaderText(reader.Header());
            std::istringstream second(again + "0 A -> a\n");
            SessionStream secondStream(second);
            RecordingReader secondReader;
            secondStream.OnComment(
                [&secondReader](int line, std::string_view comment) { secondReader.Comment(line, comment); });
            while (secondStream.Next()) {
            }
            secondReader.Finish();
            FUZZ_CHECK(secondReader.Error().empty());
            FUZZ_CHECK(secondReader.Header().identity == reader.Header().identity);
        }
        for (const RecordingEvent& event : reader.TakeEvents()) {
            // An event written back reads back as it was.
            std::istringstream one("# orvantrix-recording 1\n# tracker: x\n0 A -> a\n# " + EventText(event) +
                                   "\n");
            SessionStream oneStream(one);
            RecordingReader oneReader;
            oneStream.OnComment(
                [&oneReader](int line, std::string_view comment) { oneReader.Comment(line, comment); });
            while (oneStream.Next()) {
            }
            const std::vector<RecordingEvent> back = oneReader.TakeEvents();
            FUZZ_CHECK(back.size() == 1);
            FUZZ_CHECK(back[0].ms == event.ms && back[0].kind == event.kind &&
                       back[0].identity == event.identity && back[0].control == event.control &&
                       back[0].text == event.text);
        }
    }
    std::istringstream whole(text);
    (void)ScanRecording(whole);
    return 0;
}
