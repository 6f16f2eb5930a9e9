/*
 * Takes --lang out of the arguments wherever it appears, then sets the mode from what remains:
 * --help alone, --csv with a directory and a file, or a single file. The first fault returns at
 * once with error set.
 */
#include "replay/replay_options.h"

#include <QString>

namespace {

const std::string kLang = "--lang";

}  // namespace

ReplayOptions ParseReplayOptions(const std::vector<std::string>& arguments) {
    ReplayOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string name;
        // rfind at position 0 tests for the prefix: "--lang=en" gives "en".
        if (argument.rfind(kLang + "=", 0) == 0) {
            name = argument.substr(kLang.size() + 1);
        } else if (argument == kLang) {
            if (i + 1 == arguments.size()) {
                options.error = "--lang needs a language: ru or en";
                return options;
            }
            name = arguments[++i];
        } else {
            rest.push_back(argument);
            continue;
        }
        // A later --lang replaces an earlier one.
        options.language = LanguageNamed(QString::fromStdString(name));
        if (!options.language) {
            options.error = "unknown language \"" + name + "\": ru or en";
            return options;
        }
    }
    // "--help" counts only when it stands alone; next to a file it is an error.
    if (rest.size() == 1 && rest[0] == "--help") {
        options.mode = ReplayOptions::Mode::Help;
    } else if (rest.size() == 3 && rest[0] == "--csv") {
        options.mode = ReplayOptions::Mode::Csv;
        options.csvDir = rest[1];
        options.file = rest[2];
    } else if (rest.size() == 1) {
        options.file = rest[0];
    } else {
        options.error = "a file to replay, or --csv DIR FILE";
    }
    return options;
}
