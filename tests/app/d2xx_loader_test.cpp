#include "device/d2xx_loader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kWhole = QStringLiteral(ORV_STUBDRIVER_DIR "/libftd2xx.so");
const QString kPartial = QStringLiteral(ORV_STUBDRIVER_DIR "/libftd2xx_partial.so");
const QString kNoGetLatency = QStringLiteral(ORV_STUBDRIVER_DIR "/libftd2xx_no_get_latency.so");

// Whether the process has the library file mapped.
bool Mapped(const QString& path) {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains(path.toLocal8Bit());
}

bool Empty(const D2xxApi& api) {
    return !api.FT_ListDevices && !api.FT_Open && !api.FT_Close && !api.FT_Read && !api.FT_Write &&
           !api.FT_SetLatencyTimer && !api.FT_GetLatencyTimer;
}

TEST(LoadD2xxTest, MissingLibraryFailsAndLeavesTheTableEmpty) {
    D2xxApi api;
    EXPECT_FALSE(LoadD2xx(api, QStringLiteral("orv-no-such-driver")));
    EXPECT_TRUE(Empty(api));
    EXPECT_FALSE(api.complete());
}

TEST(LoadD2xxTest, IncompleteLibraryFailsAndIsReleased) {
    ASSERT_TRUE(QFile::exists(kPartial));
    D2xxApi api;
    api.FT_Open = [](int, d2xx::Handle*) -> d2xx::Status { return 0; };  // stale contents must not survive
    EXPECT_FALSE(LoadD2xx(api, kPartial));
    EXPECT_TRUE(Empty(api));
    EXPECT_FALSE(Mapped(kPartial));
}

TEST(LoadD2xxTest, WholeLibraryResolvesEveryEntryPointAndStaysLoaded) {
    ASSERT_TRUE(QFile::exists(kWhole));
    D2xxApi api;
    ASSERT_TRUE(LoadD2xx(api, kWhole));
    EXPECT_TRUE(api.complete());
    EXPECT_TRUE(Mapped(kWhole));
    d2xx::Dword count = 99;
    EXPECT_EQ(api.FT_ListDevices(&count, nullptr, d2xx::kListNumberOnly), d2xx::kOk);
    EXPECT_EQ(count, 0u);
    ASSERT_NE(api.FT_GetLatencyTimer, nullptr) << "the optional name is taken where the library has it";
    std::uint8_t latency = 0;
    api.FT_GetLatencyTimer(nullptr, &latency);
    EXPECT_EQ(latency, 16) << "resolved to the library's own function";
}

// Reading the latency timer back is optional: a library without it loads all the same.
TEST(LoadD2xxTest, LibraryWithoutTheLatencyReadLoads) {
    ASSERT_TRUE(QFile::exists(kNoGetLatency));
    D2xxApi api;
    ASSERT_TRUE(LoadD2xx(api, kNoGetLatency));
    EXPECT_TRUE(api.complete());
    EXPECT_NE(api.FT_SetLatencyTimer, nullptr);
    EXPECT_EQ(api.FT_GetLatencyTimer, nullptr);
}

// A path that is not absolute would be read from the current directory: it is refused even where a whole
// library lies there, and an absolute path to no file is refused before the loader tries other names.
TEST(LoadD2xxTest, OnlyAnAbsolutePathToAFileIsLoaded) {
    const QFileInfo whole(kWhole);
    const QString relative = whole.dir().dirName() + QStringLiteral("/") + whole.fileName();
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(whole.absolutePath() + QStringLiteral("/..")));
    ASSERT_TRUE(QFile::exists(relative));
    D2xxApi api;
    const bool relativeLoaded = LoadD2xx(api, relative);
    const bool dotLoaded = LoadD2xx(api, QStringLiteral("./") + relative);
    QDir::setCurrent(previous);
    EXPECT_FALSE(relativeLoaded);
    EXPECT_FALSE(dotLoaded);
    EXPECT_TRUE(Empty(api));

    EXPECT_FALSE(LoadD2xx(api, whole.absolutePath() + QStringLiteral("/libftd2xx")));  // no such file
    EXPECT_TRUE(Empty(api));
}

struct SearchPathCase {
    const char* path;
    bool reachesWorkingFolder;
};

TEST(SearchPath, AnEmptyOrRelativeElementLeadsToTheWorkingFolder) {
    const SearchPathCase cases[] = {
        {"", false},
        {"/usr/local/lib", false},
        {"/usr/local/lib:/opt/ftdi/lib", false},
        {"/opt/lib;/usr/lib", false},
        {"$ORIGIN/../lib", false},
        {"${ORIGIN}/lib:/usr/lib", false},
        {"/usr/local/lib:", true},
        {":/usr/local/lib", true},
        {"/usr/lib::/opt/lib", true},
        {":", true},
        {"/usr/lib;", true},
        {"lib", true},
        {"./lib", true},
        {"/usr/lib:build/simlib", true},
        {"$LIB", true},
        {"$ORIGINX/lib", true},
    };
    for (const SearchPathCase& c : cases) {
        EXPECT_EQ(SearchPathReachesWorkingFolder(c.path), c.reachesWorkingFolder) << '"' << c.path << '"';
    }
}

// The search path as the loader read it at start-up is what counts; the variable is looked at when loading.
class SearchPathVariable {
  public:
    explicit SearchPathVariable(const QByteArray& value)
        : had_(qEnvironmentVariableIsSet("LD_LIBRARY_PATH")) {
        previous_ = qgetenv("LD_LIBRARY_PATH");
        qputenv("LD_LIBRARY_PATH", value);
    }
    ~SearchPathVariable() {
        if (had_) {
            qputenv("LD_LIBRARY_PATH", previous_);
        } else {
            qunsetenv("LD_LIBRARY_PATH");
        }
    }

  private:
    bool had_;
    QByteArray previous_;
};

TEST(LoadD2xxTest, ABareNameIsNotLoadedWhileTheSearchPathLeadsToTheWorkingFolder) {
    SearchPathVariable path(QByteArray(ORV_STUBDRIVER_DIR) + ":");
    D2xxApi api;
    D2xxRefusal refusal = D2xxRefusal::None;
    EXPECT_FALSE(LoadD2xx(api, QStringLiteral("ftd2xx"), &refusal));
    EXPECT_EQ(refusal, D2xxRefusal::SearchPathHasWorkingFolder);
    EXPECT_TRUE(Empty(api));
    // A full path does not search.
    EXPECT_TRUE(LoadD2xx(api, kWhole, &refusal));
    EXPECT_EQ(refusal, D2xxRefusal::None);
}

}  // namespace
