#include "checks/reading_catalogue.h"

namespace checks {
namespace {

// What a dynamic reading's instance may be written as in a key: the identifiers and axle numbers the groups
// write, nothing that could be mistaken for the key's own structure.
bool PlainInstanceText(const QString& text) {
    if (text.isEmpty() || text.size() > 32) return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                        u == u'.' || u == u'_' || u == u'-';
        if (!ok) return false;
    }
    return true;
}

// The reading of decl that key names, when it names one.
std::optional<ReadingRef> Match(const ReadingDecl& decl, const QString& key) {
    ReadingRef ref{.decl = &decl};
    const qsizetype marker = decl.key.indexOf(QLatin1String("%1"));
    if (marker < 0 || (!decl.Numbered() && !decl.Dynamic())) {
        if (key != decl.key) return std::nullopt;
        return ref;
    }
    const QString prefix = decl.key.left(marker);
    const QString suffix = decl.key.mid(marker + 2);
    if (key.size() <= prefix.size() + suffix.size() || !key.startsWith(prefix) || !key.endsWith(suffix))
        return std::nullopt;
    const QString instance = key.mid(prefix.size(), key.size() - prefix.size() - suffix.size());
    if (instance == QLatin1String("*")) {
        ref.anyInstance = true;
        return ref;
    }
    if (decl.Numbered()) {
        bool ok = false;
        const uint n = instance.toUInt(&ok);
        if (!ok || QString::number(n) != instance || n < 1 || n > static_cast<uint>(decl.count))
            return std::nullopt;
        ref.instance = n;
        return ref;
    }
    if (!PlainInstanceText(instance)) return std::nullopt;
    ref.instanceKey = instance;
    return ref;
}

}  // namespace

ReadingDecls Flatten(const ReadingTabs& tabs) {
    ReadingDecls decls;
    for (const ReadingTab& tab : tabs) decls.insert(decls.end(), tab.readings.begin(), tab.readings.end());
    return decls;
}

std::optional<ReadingRef> FindReading(const ReadingDecls& decls, const QString& key) {
    std::optional<ReadingRef> best;
    qsizetype bestLength = -1;
    for (const ReadingDecl* decl : decls) {
        if (!decl) continue;
        const std::optional<ReadingRef> ref = Match(*decl, key);
        if (!ref) continue;
        // The pattern's own text, without its instance marker: the longer, the more it says.
        const qsizetype length = decl->key.size();
        if (length > bestLength) {
            best = ref;
            bestLength = length;
        }
    }
    return best;
}

}  // namespace checks
