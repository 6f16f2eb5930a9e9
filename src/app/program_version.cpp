/*
 * Holds the program-wide version. ReadProgramVersion parses the built-in ORV_VERSION_TEXT into
 * ProgramVersion, and FormatVersionText writes the three numbers back as dotted text.
 */
#include "app/program_version.h"

#include <cstdio>

VersionNumbers ProgramVersion;

VersionNumbers ParseVersionText(const char* text) {
    VersionNumbers result;
    if (!text) return result;
    unsigned major = 0, minor = 0, release = 0;
    // Each %u stores only when it converted, so the missing numbers keep their 0.
    std::sscanf(text, "%u.%u.%u", &major, &minor, &release);
    // For example, "2.5" gives 2, 5, 0, and "2.x.1" gives 2, 0, 0 because scanning stops at the x.
    result.major = major;
    result.minor = minor;
    result.release = release;
    return result;
}

void ReadProgramVersion() {
    ProgramVersion = ParseVersionText(ORV_VERSION_TEXT);
}

QString FormatVersionText(const VersionNumbers& version) {
    return QString::asprintf("%u.%u.%u", static_cast<unsigned>(version.major),
                             static_cast<unsigned>(version.minor), static_cast<unsigned>(version.release));
}
