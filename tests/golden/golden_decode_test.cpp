// Golden decode sessions: each recorded session replays, through the program's own request steps and
// decoders, to its expected screen. A changed expectation shows in the diff of the .chk file. To record and
// regenerate them all: scripts/regen-goldens.sh (ORV_GOLDEN_REGEN=1 test_golden), and say why in the commit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "golden_sessions.h"
#include "replay/replay_runner.h"
#include "replay/replay_screen.h"
#include "replay/session_file.h"

namespace {

const std::string kDir = std::string(ORV_FIXTURES_DIR) + "/replay/";

bool Regenerating() {
    return std::getenv("ORV_GOLDEN_REGEN") != nullptr;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The replay's printed screen, in the Russian locale the tracker's users have.
std::string ReplayText(const std::string& session) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    std::istringstream in(session);
    const SessionRead read = ReadSession(in);
    EXPECT_TRUE(read.errors.empty()) << read.errors.front();
    std::ostringstream out;
    ReplayScreen screen(&out);
    Replay(read.entries, screen);
    QLocale::setDefault(before);
    return out.str();
}

// Line by line, so that a difference names its line.
void ExpectSameLines(const std::string& got, const std::string& want, const std::string& file) {
    std::istringstream a(want), b(got);
    std::string wantLine, gotLine;
    int line = 0;
    while (std::getline(a, wantLine)) {
        ++line;
        if (!std::getline(b, gotLine)) {
            ADD_FAILURE() << file << " ends at line " << line << " in what was made now";
            return;
        }
        EXPECT_EQ(gotLine, wantLine) << file << " line " << line;
    }
    EXPECT_FALSE(std::getline(b, gotLine)) << "more lines made now than " << file << " holds";
}

class GoldenDecode : public ::testing::TestWithParam<GoldenSession> {};

TEST_P(GoldenDecode, RecordedSessionReplaysToItsScreen) {
    const GoldenSession& golden = GetParam();
    const std::string sessionPath = kDir + golden.name + ".session";
    const std::string checkPath = kDir + golden.name + ".chk";
    const std::string recorded = golden.record();
    if (Regenerating()) {
        WriteFile(sessionPath, recorded);
        WriteFile(checkPath, ReplayText(recorded));
        GTEST_SKIP() << "regenerated " << sessionPath << " and its .chk";
    }
    const std::string session = ReadFile(sessionPath);
    ASSERT_FALSE(session.empty()) << sessionPath;
    ExpectSameLines(recorded, session, sessionPath);  // the simulator still answers as recorded
    ExpectSameLines(ReplayText(session), ReadFile(checkPath), checkPath);
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenDecode, ::testing::ValuesIn(GoldenSessions()),
                         [](const ::testing::TestParamInfo<GoldenSession>& info) { return info.param.name; });

// Traces taken elsewhere (a customer's tracker) are fixtures as they stand: every <name>.trace beside its
// <name>.chk replays to it.
TEST(GoldenTraces, EveryCheckedInTraceReplaysToItsScreen) {
    const QStringList traces =
        QDir(QString::fromStdString(kDir)).entryList({QStringLiteral("*.trace")}, QDir::Files);
    for (const QString& trace : traces) {
        const std::string base = kDir + QFileInfo(trace).completeBaseName().toStdString();
        const std::string replayed = ReplayText(ReadFile(base + ".trace"));
        if (Regenerating()) {
            WriteFile(base + ".chk", replayed);
            continue;
        }
        ExpectSameLines(replayed, ReadFile(base + ".chk"), base + ".chk");
    }
}

}  // namespace
