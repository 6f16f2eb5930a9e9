#pragma once
// The window's messages about a recording that cannot be played: the file's name and, where a line is at
// fault, its number. Made in Russian from marked texts (base/phrase.h): shown, they are translated.

#include <QString>
#include <string>

// "Запись «<name>» не открыта: <problem>".
QString PlaybackFileMessage(const QString& path, const QString& problem);
// A fault found reading the file ("line N: ..."), in the window's words ("строка N: ...").
QString ScanProblemText(const std::string& error);
