#pragma once
// Showing the counters on the inputs tab (window's thread only).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

class QWidget;

inline constexpr int kCounterPanelCount = 8;

// The designer's names of each counter's panel: the inner white panel (and its outer frame, where it has
// a name) and the title label. A double-click on the inner panel, the title or either value label blanks
// the counter.
struct CounterPanelNames {
    const char* inner;
    const char* outer;  // nullptr: unnamed
    const char* title;
};
const CounterPanelNames& CounterPanel(int n);  // n = 1..8

// Parses a counters reply; with all sixteen numbers adds the counts to totals and shows the totals and
// frequencies. Lights the eight counter indicators in any case, with one stamp taken after the display.
void ShowCountersReply(QWidget* inputsTab, std::string_view replyText, std::array<std::int32_t, 8>& totals);

// Counter n's total shows "-" and its frequency "(- Hz)" until the next accepted reply; the running
// total itself is kept.
void BlankCounter(QWidget* inputsTab, int n);

// Makes a double-click on any of widgets blank counter n.
void BindCounterDblClick(QWidget* inputsTab, int n, std::initializer_list<QWidget*> widgets);
