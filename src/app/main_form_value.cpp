/*
 * Converts the main window's stored value between text and nine integers. ParseMainFormValue walks
 * the text with ReadNumber, one number per call, and needs a comma directly after each number
 * before reading the next. FormatMainFormValue writes all nine back, separated by commas. A parse
 * that stops early leaves count below nine and the remaining numbers at 0.
 */
#include "app/main_form_value.h"

#include <climits>
#include <cstdint>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One "%d" at pos; advances pos past it on success.
bool ReadNumber(const QByteArray& text, qsizetype& pos, int& out) {
    qsizetype i = pos;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !IsDigit(text[i])) return false;
    std::int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Once the magnitude passes INT_MAX+1, further digits are still consumed but no longer
        // added, so the 64-bit sum cannot overflow and the clamp below still sees an out-of-range
        // value. For example, "99999999999" stops growing at 9999999999 and ends as INT_MAX.
        if (value <= std::int64_t{INT_MAX} + 1) value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    out = static_cast<int>(value);
    pos = i;
    return true;
}

}  // namespace

MainFormValue ParseMainFormValue(const QByteArray& text) {
    MainFormValue result;
    qsizetype pos = 0;
    for (int n = 0; n < 9; ++n) {
        if (n > 0) {
            // No blank may come before the comma, though ReadNumber skips blanks after it: "1, 2"
            // gives count 2, while "1 ,2" gives count 1.
            if (pos >= text.size() || text[pos] != ',') break;
            ++pos;
        }
        if (!ReadNumber(text, pos, result.numbers[n])) break;
        result.count = n + 1;
    }
    return result;
}

QByteArray FormatMainFormValue(const std::array<int, 9>& numbers) {
    QByteArray out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i) out += ',';
        out += QByteArray::number(numbers[i]);
    }
    return out;
}
