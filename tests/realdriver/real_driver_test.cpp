// The program on FTDI's own D2XX library for Linux (fetched and linked at test time): our declarations of
// the driver's calls meet the real library. Where the machine has no USB bus for the library (a container),
// its count call fails, and the window must say so; with a bus, the count and the list must work.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <cstring>
#include <iostream>

#include "device/d2xx_loader.h"
#include "realdriver/real_driver_fetch.h"
#include "support/main_form_fixture.h"
#include "support/program_sandbox.h"
#include "support/qt_printers.h"

namespace {

// Set, to the library's full path, only in the child that loads the library by name.
constexpr const char* kChildVariable = "ORV_REAL_DRIVER_CHILD";
constexpr int kChildMs = 60000;
constexpr int kStartMs = 15000;
// Several rounds of the device watcher's once-a-second look.
constexpr int kStayUpMs = 3000;
constexpr int kEndMs = 10000;

const char* const kEntryPoints[] = {"FT_ListDevices",    "FT_Open",           "FT_Close",
                                    "FT_ResetDevice",    "FT_Purge",          "FT_Read",
                                    "FT_Write",          "FT_SetDivisor",     "FT_SetTimeouts",
                                    "FT_SetBaudRate",    "FT_GetDeviceInfo",  "FT_GetStatus",
                                    "FT_GetQueueStatus", "FT_SetRts",         "FT_SetDataCharacteristics",
                                    "FT_SetFlowControl", "FT_SetLatencyTimer"};

// The names the library lacks, to say why a load failed.
QString MissingEntryPoints(const QString& library) {
    QLibrary lib(library);
    if (!lib.load()) return QStringLiteral("the library does not load: ") + lib.errorString();
    QStringList missing;
    for (const char* name : kEntryPoints)
        if (!lib.resolve(name)) missing << QString::fromLatin1(name);
    return QStringLiteral("missing: ") + missing.join(QStringLiteral(", "));
}

// Whether the process has the file mapped; pid 0 is this process.
bool Mapped(const QString& path, qint64 pid = 0) {
    QFile maps(pid == 0 ? QStringLiteral("/proc/self/maps") : QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains(QFileInfo(path).canonicalFilePath().toLocal8Bit());
}

void* IndexArgument(d2xx::Dword index) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(index));
}

// Runs only inside the child process, where the loader's search path leads to the real library.
TEST(RealDriverChild, LoadsByNameCountsAndLists) {
    if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "runs as the child of the test below";
    const QString library = qEnvironmentVariable(kChildVariable);
    D2xxApi api;
    ASSERT_TRUE(LoadD2xx(api)) << MissingEntryPoints(library).toStdString();  // the default name, "ftd2xx"
    EXPECT_TRUE(api.complete());
    EXPECT_TRUE(Mapped(library)) << "the loader found another libftd2xx";

    d2xx::Dword count = 0;
    const d2xx::Status status = api.FT_ListDevices(&count, nullptr, d2xx::kListNumberOnly);
    std::cout << "count call: status " << status << ", count " << count << std::endl;
    if (status != d2xx::kOk) return;  // no USB access here: the status is all the driver has to say
    for (d2xx::Dword i = 0; i < count; ++i) {
        char description[d2xx::kDescriptionBufferSize];
        std::memset(description, '\x7f', sizeof description);
        const d2xx::Status listed =
            api.FT_ListDevices(IndexArgument(i), description, d2xx::kListByIndex | d2xx::kOpenByDescription);
        if (listed != d2xx::kOk) {
            std::cout << "device " << i << ": status " << listed << std::endl;
            continue;
        }
        EXPECT_NE(std::memchr(description, '\0', sizeof description), nullptr)
            << "device " << i << ": the description fills the whole buffer unterminated";
        description[sizeof description - 1] = '\0';
        std::cout << "device " << i << ": \"" << description << "\"" << std::endl;
    }
}

class RealDriver : public MainFormFixture {
  protected:
    static void SetUpTestSuite() { fetched_ = FetchRealDriver(); }

    void SetUp() override {
        MainFormFixture::SetUp();
        if (fetched_.state == FetchedDriver::State::Unavailable)
            GTEST_SKIP() << "FTDI's library cannot be fetched here: " << fetched_.message.toStdString();
        ASSERT_EQ(fetched_.state, FetchedDriver::State::Ready) << fetched_.message.toStdString();
        ASSERT_TRUE(QFileInfo::exists(fetched_.library)) << fetched_.library.toStdString();
    }

    QString LibraryDir() const { return QFileInfo(fetched_.library).absolutePath(); }

    static inline FetchedDriver fetched_;
};

TEST_F(RealDriver, ProgramLoaderLoadsItByNameAndTheCountCallReturns) {
    // The library search path is fixed when a process starts: the test runs itself again as a child.
    QTemporaryDir runtime;
    QProcessEnvironment env = ProgramEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), LibraryDir());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QString::fromLatin1(kChildVariable), fetched_.library);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RealDriverChild.LoadsByNameCountsAndLists")});
    const bool ended = child.waitForFinished(kChildMs);
    if (!ended) {
        child.kill();
        child.waitForFinished(kEndMs);
    }
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    ASSERT_TRUE(ended) << "the driver's calls did not return\n" << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
    EXPECT_NE(output.find("count call: status "), std::string::npos) << output;
}

TEST_F(RealDriver, WindowShowsTheDisconnectedStateAndWhyNoTrackerWasFound) {
    int errorBoxes = 0;
    form_ = std::make_unique<TMainForm>(nullptr, dirs_);
    form_->SetDriverLibrary(fetched_.library);
    // What FTDI's library alone tells: the kernel's serial ports of this machine stay out of it.
    form_->SetKernelTableForTest(nullptr);
    form_->SetErrorBoxForTest([&](QWidget*, const QString&, const QString&) { ++errorBoxes; });
    form_->show();
    ASSERT_EQ(errorBoxes, 0) << MissingEntryPoints(fetched_.library).toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !form_->initTimer->isActive(); }, 5000)) << "the first device check";
    QCoreApplication::processEvents();

    // The count as the driver answers it, through the library the window loaded.
    D2xxApi api;
    ASSERT_TRUE(LoadD2xx(api, fetched_.library));
    d2xx::Dword count = 0;
    const d2xx::Status status = api.FT_ListDevices(&count, nullptr, d2xx::kListNumberOnly);
    if (status == d2xx::kOk) {
        for (d2xx::Dword i = 0; i < count; ++i) {
            char description[d2xx::kDescriptionBufferSize] = {};
            if (api.FT_ListDevices(IndexArgument(i), description,
                                   d2xx::kListByIndex | d2xx::kOpenByDescription) == d2xx::kOk &&
                std::strncmp(description, "Orvantrix", 9) == 0)
                GTEST_SKIP() << "a tracker is attached to this machine";
        }
    }
    const QString expected =
        status == d2xx::kOk
            ? QStringLiteral("Устройство отключено")
            : QStringLiteral(
                  "Драйвер FTDI не смог прочитать список USB-устройств (ошибка %1): проверьте "
                  "доступ к USB (см. README)")
                  .arg(status);
    const QColor colour = status == d2xx::kOk ? QColor(Qt::black) : QColor(Qt::red);

    WaitUntil([&] { return form_->lblStatus->text() == expected; }, 3000);
    EXPECT_EQ(form_->lblStatus->text(), expected) << "the driver's count status: " << status;
    EXPECT_EQ(form_->lblStatus->palette().color(QPalette::WindowText).name(), colour.name());
    EXPECT_TRUE(form_->isVisible());
    for (QLabel* panel : {form_->SerNum, form_->FVersion, form_->HVersion}) {
        EXPECT_EQ(panel->text(), QStringLiteral("------")) << panel->objectName().toStdString();
    }
    EXPECT_FALSE(form_->btnStartPoll->isEnabled());
    EXPECT_EQ(errorBoxes, 0);
}

TEST_F(RealDriver, ProgramRunsOnItAndEndsCleanlyOnSigterm) {
    QTemporaryDir runtime;
    QTemporaryDir programDir;
    // A copy of the program, so that its settings file lands in a private directory.
    const QString program = QDir(programDir.path()).filePath(QStringLiteral("orvantrix-control"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_APP_PATH), program));
    QProcessEnvironment env = ProgramEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), LibraryDir());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(program, {});
    ASSERT_TRUE(app.waitForStarted(kStartMs));
    struct Ender {
        QProcess& app;
        ~Ender() {
            if (app.state() == QProcess::NotRunning) return;
            app.kill();
            app.waitForFinished(kEndMs);
        }
    } ender{app};

    // A library that fails to load is released again (and its error box would keep the program up), so
    // the mapping shows that this one was taken.
    QElapsedTimer timer;
    timer.start();
    while (!Mapped(fetched_.library, app.processId()) && timer.elapsed() < kStartMs) {
        if (app.waitForFinished(50)) break;
    }
    ASSERT_TRUE(Mapped(fetched_.library, app.processId())) << "the program did not load FTDI's library";

    ASSERT_FALSE(app.waitForFinished(kStayUpMs))
        << "the program ended by itself, exit code " << app.exitCode();
    EXPECT_TRUE(Mapped(fetched_.library, app.processId()));

    app.terminate();
    ASSERT_TRUE(app.waitForFinished(kEndMs)) << "still running " << kEndMs << " ms after SIGTERM";
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

}  // namespace
