/*
 * A fixture for the kernel binding: it builds a private sys and dev tree with one listed port,
 * ttyUSB0, whose node links to the port side of a pseudo-terminal, and points the binding at that
 * tree through ORV_SYSFS_ROOT and ORV_DEV_ROOT before each test. Tests open that port as index 0
 * through api and keep the handle in the fixture. TearDown closes any handle still set, restores
 * the default open function and clears both variables.
 */
#pragma once
// The kernel binding over a fake sysfs tree whose tracker port is a pseudo-terminal: the test holds the
// tracker's side of the line.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "device/kernel_serial_table.h"
#include "device/serial_port.h"
#include "support/fake_sysfs.h"
#include "support/test_pty.h"

class KernelPortTest : public ::testing::Test {
  protected:
    // dir is declared before sysfs and devRoot, so it already exists when these initialisers take
    // its paths.
    KernelPortTest() : sysfs(dir.filePath("sys").toStdString()), devRoot(dir.filePath("dev").toStdString()) {}

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pty.Ok());
        std::filesystem::create_directories(devRoot);
        AddPort("ttyUSB0", "1-1", "Orvantrix WiFi", "OV000001", pty.PortPath());
        setenv("ORV_SYSFS_ROOT", sysfs.Root().c_str(), 1);
        setenv("ORV_DEV_ROOT", devRoot.c_str(), 1);
    }
    void TearDown() override {
        if (handle) api.FT_Close(handle);
        SetSerialOpenFunction(nullptr);
        unsetenv("ORV_SYSFS_ROOT");
        unsetenv("ORV_DEV_ROOT");
    }

    // A port in the tree, its node a link to nodeTarget.
    void AddPort(const std::string& tty, const std::string& usbPath, const std::string& product,
                 const std::string& serial, const std::string& nodeTarget) {
        FakeSysfs::UsbSerialPort port;
        port.tty = tty;
        port.usbPath = usbPath;
        port.product = product;
        port.serial = serial;
        sysfs.AddUsbSerialPort(port);
        // A link rather than a file lets a test aim the node at the pseudo-terminal, /dev/null or
        // a missing path.
        std::filesystem::create_symlink(nodeTarget, devRoot + "/" + tty);
    }

    d2xx::Status OpenFirst() { return api.FT_Open(0, &handle); }

    d2xx::Dword Write(const std::string& bytes) {
        d2xx::Dword written = 0;
        EXPECT_EQ(api.FT_Write(handle, const_cast<char*>(bytes.data()),
                               static_cast<d2xx::Dword>(bytes.size()), &written),
                  d2xx::kOk);
        return written;
    }

    QTemporaryDir dir;
    FakeSysfs sysfs;
    std::string devRoot;
    TestPty pty;
    const D2xxApi& api = KernelSerialTable();
    d2xx::Handle handle = nullptr;
};
