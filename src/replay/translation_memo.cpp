#include "replay/translation_memo.h"

#include "base/phrase.h"

namespace {

// A long recording's values are many but few repeat often: past this many the memo starts again rather
// than grow without end.
constexpr qsizetype kMostKept = 50000;

}  // namespace

QString TranslationMemo::operator()(const QString& text) {
    if (!Translating() || text.isEmpty()) return text;
    if (const auto it = known_.constFind(text); it != known_.cend()) return it.value();
    if (known_.size() >= kMostKept) known_.clear();
    const QString shown = Translated(text);
    known_.insert(text, shown);
    return shown;
}
