// The drop-in driver with ORV_SIM_HELD_BY_KERNEL=1 lists its tracker as FTDI's library lists one that the
// kernel's serial driver holds: without a description.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

QString HostList(bool held) {
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_LIBRARY_PATH", QStringLiteral(ORV_SIMLIB_DIR));
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    if (held) env.insert("ORV_SIM_HELD_BY_KERNEL", "1");
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QFileInfo(QStringLiteral(ORV_SIMTOOL_PATH)).absolutePath() + "/orvantrix-sim-host", {});
    host.write("list\nquit\n");
    host.closeWriteChannel();
    if (!host.waitForFinished(10000)) return "<no end>";
    const QStringList lines = QString::fromUtf8(host.readAllStandardOutput()).split('\n');
    return lines.mid(1).join('|');  // after the "ready" line
}

TEST(DropInHeldByKernel, ListsTheTrackerWithoutItsDescription) {
    EXPECT_EQ(HostList(false), "Orvantrix WiFi|FT232R USB UART|.|");
    EXPECT_EQ(HostList(true), "|FT232R USB UART|.|");
}

}  // namespace
