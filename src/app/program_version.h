#pragma once
// The program's own version: major, minor and release, read once at start-up for the title and the
// About window.

#include <QString>
#include <cstdint>

struct VersionNumbers {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t release = 0;
};

// Program-wide, all 0 until ReadProgramVersion has run; nothing writes it afterwards.
extern VersionNumbers ProgramVersion;

// Reads "%u.%u.%u" from text: numbers the text does not supply stay 0, a fourth number is ignored.
VersionNumbers ParseVersionText(const char* text);

// Sets ProgramVersion from the version built into the program.
void ReadProgramVersion();

// "%u.%u.%u" of the three numbers.
QString FormatVersionText(const VersionNumbers& version);
