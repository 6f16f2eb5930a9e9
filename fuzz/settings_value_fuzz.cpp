// The main window's stored value, as the window gets it from the settings file (the file's bytes through the
// local 8-bit code page), and the value it writes back.
#include <QString>

#include "app/main_form_value.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray stored(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MainFormValue value = ParseMainFormValue(QString::fromLocal8Bit(stored).toLocal8Bit());
    FUZZ_CHECK(value.count >= 0 && value.count <= 9);
    for (std::size_t i = static_cast<std::size_t>(value.count); i < value.numbers.size(); ++i)
        FUZZ_CHECK(value.numbers[i] == 0);

    // Whatever was read, the value written from it reads back whole and the same.
    const MainFormValue again = ParseMainFormValue(FormatMainFormValue(value.numbers));
    FUZZ_CHECK(again.count == 9 && again.numbers == value.numbers);
    return 0;
}
