/*
 * Supplies the counters group's control names: three numbered name families, a fixed table of each
 * panel's frame and title names, and Controls, which lists every name with its kind. Controls
 * starts with the group box and then adds each counter's two value labels, indicator, inner panel,
 * outer frame where named, and title.
 */
#include "groups/counters/counters_names.h"

#include <array>

namespace counters {

QString Total(int n) {
    return NumberedName(QStringLiteral("lblInCnt"), n);
}
QString Frequency(int n) {
    return NumberedName(QStringLiteral("lblInFreq"), n);
}
QString Indicator(int n) {
    return NumberedName(QStringLiteral("shCntPoll"), n);
}

// n must be 1..8, because n - 1 indexes the table without a check. Only the fifth entry has a
// named outer frame.
const PanelNames& PanelNamesOf(int n) {
    static const std::array<PanelNames, kPanelCount> panels = {{
        {QStringLiteral("Panel16"), {}, QStringLiteral("Label27")},
        {QStringLiteral("Panel18"), {}, QStringLiteral("Label30")},
        {QStringLiteral("Panel20"), {}, QStringLiteral("Label33")},
        {QStringLiteral("Panel22"), {}, QStringLiteral("Label36")},
        {QStringLiteral("Panel2"), QStringLiteral("Panel1"), QStringLiteral("Label1")},
        {QStringLiteral("Panel26"), {}, QStringLiteral("Label42")},
        {QStringLiteral("Panel28"), {}, QStringLiteral("Label45")},
        {QStringLiteral("Panel30"), {}, QStringLiteral("Label48")},
    }};
    return panels[static_cast<std::size_t>(n - 1)];
}

ControlNames Controls() {
    ControlNames names = {{kGroup, ControlKind::GroupBox}};
    for (int n = 1; n <= kPanelCount; ++n) {
        names.push_back({Total(n), ControlKind::Label});
        names.push_back({Frequency(n), ControlKind::Label});
        names.push_back({Indicator(n), ControlKind::Indicator});
        names.push_back({PanelNamesOf(n).inner, ControlKind::Panel});
        // Unnamed frames are left out, so counter 5 adds six entries and each other counter adds
        // five: 42 names in all with the group box.
        if (!PanelNamesOf(n).outer.isEmpty()) names.push_back({PanelNamesOf(n).outer, ControlKind::Panel});
        names.push_back({PanelNamesOf(n).title, ControlKind::Label});
    }
    return names;
}

}  // namespace counters
