// A whole settings file: the window's key read from it, written into it, and read back from the bytes that
// would be saved.
#include "app/ini_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QByteArray kSection = "COMMON";
    static const QByteArray kKey = "MainForm";
    static const QByteArray kValue = "120,80,760,540,1,0,1,1,0";

    IniDocument doc =
        IniDocument::FromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    (void)doc.Value(kSection, kKey);
    (void)doc.ToBytes();

    doc.SetValue(kSection, kKey, kValue);
    FUZZ_CHECK(doc.Value(kSection, kKey) == kValue);
    const QByteArray saved = doc.ToBytes();
    FUZZ_CHECK(IniDocument::FromBytes(saved).Value(kSection, kKey) == kValue);
    // Saved again, the file settles: the next save writes the same bytes. (The first save may still turn a
    // bare carriage return before the line end it adds into the file's CR LF.)
    IniDocument second = IniDocument::FromBytes(saved);
    second.SetValue(kSection, kKey, kValue);
    const QByteArray savedAgain = second.ToBytes();
    IniDocument third = IniDocument::FromBytes(savedAgain);
    third.SetValue(kSection, kKey, kValue);
    FUZZ_CHECK(third.ToBytes() == savedAgain);
    return 0;
}
