/*
 * Turns a shared reading declaration plus an instance into its key, display name and control name
 * by filling "%1", formats a bus record's bytes as hex text, and groups declarations by tab.
 * Numbered and dynamic declarations both fill the key and the name, but only numbered ones fill
 * the control.
 */
#include "base/readings.h"

#include <algorithm>

namespace {

// A pattern with its "%1" filled; one without keeps its text (arg() would warn about the missing marker).
QString Filled(const QString& pattern, const QString& instance) {
    return pattern.contains(QLatin1String("%1")) ? pattern.arg(instance) : pattern;
}

// A dynamic declaration's own text for the instance wins; otherwise the plain number, so instance
// 3 gives "3".
QString InstanceText(const ReadingDecl& decl, std::uint32_t instance) {
    if (decl.instanceText) return decl.instanceText(instance);
    return QString::number(instance);
}

}  // namespace

QString ReadingDecl::Key(std::uint32_t instance) const {
    // For example, "lls.%1.level" with instance 3 gives "lls.3.level"; a single reading returns
    // its key as written.
    return Numbered() || Dynamic() ? Filled(key, InstanceText(*this, instance)) : key;
}

QString ReadingDecl::Name(std::uint32_t instance) const {
    // instanceName is checked before Numbered or Dynamic, so it names the instance whatever kind
    // the declaration is.
    if (instanceName) return Filled(name, instanceName(instance));
    return Numbered() || Dynamic() ? Filled(name, InstanceText(*this, instance)) : name;
}

QString ReadingDecl::Control(std::uint32_t instance) const {
    return Numbered() ? Filled(control, InstanceText(*this, instance)) : control;
}

QString ReadingRecord::DataHex() const {
    QString text;
    text.reserve(3 * static_cast<qsizetype>(data.size()));
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) text += QLatin1Char(' ');
        // Each byte becomes two upper-case hex digits, zero-padded: 0x1F gives "1F", 0 gives "00".
        text += QStringLiteral("%1").arg(data[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

ReadingTabs GroupByTab(const ReadingDecls& decls) {
    ReadingTabs tabs;
    for (const ReadingDecl* decl : decls) {
        // A linear search keeps tabs in first-seen order and each declaration after the earlier
        // ones of its tab.
        auto it = std::find_if(tabs.begin(), tabs.end(),
                               [&](const ReadingTab& tab) { return tab.tab == decl->tab; });
        if (it == tabs.end()) it = tabs.insert(tabs.end(), ReadingTab{decl->tab, {}});
        it->readings.push_back(decl);
    }
    return tabs;
}
