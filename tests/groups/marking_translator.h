#pragma once
// A translation of every text the program marks, without a catalogue: each Russian letter becomes "~" and
// everything else (placeholders, digits, Latin letters) stays. A Russian letter still on the screen while it
// is installed belongs to a text nobody marked.

#include <QString>

#include "support/table_translator.h"

inline bool IsCyrillic(QChar c) {
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF;
}

inline bool HasCyrillic(const QString& text) {
    for (QChar c : text) {
        if (IsCyrillic(c)) return true;
    }
    return false;
}

class MarkingTranslator : public InstalledTranslator {
  public:
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override {
        QString text = QString::fromUtf8(source);
        for (QChar& c : text) {
            if (IsCyrillic(c)) c = u'~';
        }
        return text;
    }
};
