#pragma once
// The main window's stored value: nine integers "top,left,width,height,inputs,lls,can,ow,autostart".

#include <QByteArray>
#include <array>

struct MainFormValue {
    int count = 0;                 // how many leading numbers converted
    std::array<int, 9> numbers{};  // the rest stay 0
};

// Reads the value as scanf's "%d,%d,%d,%d,%d,%d,%d,%d,%d" does: each number may have leading blanks and a
// sign, the commas must follow directly, and reading stops at the first text that does not fit. A number
// beyond the int range is held at the nearest end of it.
MainFormValue ParseMainFormValue(const QByteArray& text);

QByteArray FormatMainFormValue(const std::array<int, 9>& numbers);
