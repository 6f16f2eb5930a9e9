#pragma once
// The replay tool's command line (without the program's name):
//   [--lang=ru|en] FILE             what each reply of FILE shows
//   [--lang=ru|en] --csv DIR FILE   FILE's readings as CSV files in DIR
//   --help
// "--lang ru" is taken as "--lang=ru", anywhere on the line. Without it the texts follow the system's
// language. Paths are kept as the bytes given.

#include <optional>
#include <string>
#include <vector>

#include "base/language.h"

struct ReplayOptions {
    enum class Mode { Help, Screen, Csv };
    Mode mode = Mode::Screen;
    std::string file;
    std::string csvDir;
    std::optional<Language> language;  // none: the system's
    std::string error;                 // the line is not understood: why (empty: it is)
};

ReplayOptions ParseReplayOptions(const std::vector<std::string>& arguments);
