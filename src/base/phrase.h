#pragma once
// The texts the program shows are written in Russian, marked with Phrase() where they are made so that
// lupdate finds them, and put into the language in use only where they are shown: the window's texts, the
// replay tool's output, files written for people. Decoded views, traces and the tests keep the Russian.
// Thread-safe.

#include <QString>

// Returns russian as it stands and remembers it, under context, as a text the program shows. A text with
// %1..%9 is a pattern: a text made from it with QString::arg is recognised by Translated().
QString Phrase(const char* context, const char* russian);

// text in the language in use: a remembered phrase's translation, or the translation of the remembered
// pattern text was made from with its fillings put in, each translated in turn; lines put together, each
// line so; any other text (a number, what the tracker sent) as it stands.
QString Translated(const QString& text);

// Set by whoever installs a translation of the program's texts. While off, Translated() returns every text
// as it stands without looking it up.
void SetTranslating(bool on);
bool Translating();
