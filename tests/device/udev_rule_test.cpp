// The shipped udev rule: read as udev reads it, then tried on the tracker's serial port and USB device, on
// an unrelated FTDI adapter and on devices that claim the tracker's product text; and the package's postinst
// that sets it to work.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Key {
    std::string name;  // e.g. SUBSYSTEM, ATTRS{product}
    std::string op;    // ==, !=, =, +=, :=
    std::string value;
    bool Match() const { return op == "==" || op == "!="; }
};
using Rule = std::vector<Key>;

// One rule per logical line; comments and empty lines skipped, backslash continuations joined.
std::optional<std::vector<Rule>> ParseRules(const std::string& path, std::string& problem) {
    std::ifstream in(path);
    if (!in) {
        problem = "cannot read " + path;
        return std::nullopt;
    }
    std::vector<Rule> rules;
    const std::regex keyPattern(
        R"(^\s*([A-Za-z_]+(\{[^}]*\})?)\s*(==|!=|\+=|-=|:=|=)\s*\"([^\"]*)\"\s*(,|$))");
    std::string line, logical;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\\') {
            logical += line.substr(0, line.size() - 1);
            continue;
        }
        logical += line;
        const std::size_t start = logical.find_first_not_of(" \t");
        if (start == std::string::npos || logical[start] == '#') {
            logical.clear();
            continue;
        }
        Rule rule;
        std::string rest = logical.substr(start);
        std::smatch m;
        while (!rest.empty() && std::regex_search(rest, m, keyPattern)) {
            rule.push_back(Key{m[1], m[3], m[4]});
            rest = m.suffix();
        }
        if (rest.find_first_not_of(" \t") != std::string::npos) {
            problem = "cannot parse: " + logical;
            return std::nullopt;
        }
        rules.push_back(rule);
        logical.clear();
    }
    return rules;
}

// A device as udev sees it while the rules run: its own subsystem and type, and the attributes of it and
// of the devices above it.
struct Device {
    std::string subsystem;
    std::string devtype;
    std::vector<std::map<std::string, std::string>> attributes;  // itself first, then its parents
};

bool ValueMatches(const std::string& pattern, const std::string& value) {
    return fnmatch(pattern.c_str(), value.c_str(), 0) == 0;
}

// The tags the rules give the device; a key the test does not know fails it. As udev does, a rule's ATTRS
// keys must all match on one device, the device itself or one above it; ATTR keys on the device itself.
std::vector<std::string> Tags(const std::vector<Rule>& rules, const Device& d) {
    std::vector<std::string> tags;
    for (const Rule& rule : rules) {
        bool matches = true;
        std::vector<const Key*> above;  // the ATTRS keys
        for (const Key& k : rule) {
            if (!k.Match()) continue;
            std::optional<bool> hit;
            if (k.name == "SUBSYSTEM") hit = ValueMatches(k.value, d.subsystem);
            if (k.name == "ENV{DEVTYPE}") hit = ValueMatches(k.value, d.devtype);
            if (k.name.rfind("ATTRS{", 0) == 0) {
                above.push_back(&k);
                continue;
            }
            if (k.name.rfind("ATTR{", 0) == 0) {
                const std::string attribute = k.name.substr(5, k.name.size() - 6);
                hit = false;
                if (!d.attributes.empty()) {
                    const auto it = d.attributes[0].find(attribute);
                    hit = it != d.attributes[0].end() && ValueMatches(k.value, it->second);
                }
            }
            if (!hit) {
                ADD_FAILURE() << "a match key the rule should not need: " << k.name;
                return {};
            }
            if (*hit != (k.op == "==")) matches = false;
        }
        if (!above.empty()) {
            bool oneDevice = false;
            for (const auto& level : d.attributes) {
                bool all = true;
                for (const Key* k : above) {
                    const std::string attribute = k->name.substr(6, k->name.size() - 7);
                    const auto it = level.find(attribute);
                    const bool hit = it != level.end() && ValueMatches(k->value, it->second);
                    if (hit != (k->op == "==")) all = false;
                }
                if (all) oneDevice = true;
            }
            if (!oneDevice) matches = false;
        }
        if (!matches) continue;
        for (const Key& k : rule) {
            if (k.name == "TAG" && k.op == "+=") tags.push_back(k.value);
        }
    }
    return tags;
}

const std::map<std::string, std::string> kTrackerUsb = {
    {"idVendor", "0403"}, {"idProduct", "6001"}, {"product", "Orvantrix WiFi"}, {"serial", "OV000001"}};
const std::map<std::string, std::string> kAdapterUsb = {
    {"idVendor", "0403"}, {"idProduct", "6001"}, {"product", "FT232R USB UART"}, {"serial", "A50285BI"}};
// A serial bridge of another make that claims the tracker's product text.
const std::map<std::string, std::string> kClaimingUsb = {
    {"idVendor", "1a86"}, {"idProduct", "7523"}, {"product", "Orvantrix WiFi"}, {"serial", "0001"}};
// A hub of another make whose product text begins as the tracker's.
const std::map<std::string, std::string> kClaimingHub = {
    {"idVendor", "05e3"}, {"idProduct", "0610"}, {"product", "Orvantrix Hub"}};

class UdevRule : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& entry : fs::directory_iterator(ORV_PACKAGING_DIR "/udev")) {
            if (entry.path().extension() == ".rules") files.push_back(entry.path());
        }
        ASSERT_EQ(files.size(), 1u) << "one rule file is shipped";
        std::string problem;
        auto parsed = ParseRules(files[0].string(), problem);
        ASSERT_TRUE(parsed) << problem;
        rules = *parsed;
        ASSERT_FALSE(rules.empty());
    }

    std::vector<fs::path> files;
    std::vector<Rule> rules;
};

TEST_F(UdevRule, SortsBeforeTheSeatRulesThatActOnTheTag) {
    const std::string name = files[0].filename().string();
    EXPECT_LT(name, "73-seat-late.rules");
}

// FTDI's vendor id and the product text, together: the ids alone are every FTDI adapter's, the text alone
// any device's that claims it.
TEST_F(UdevRule, EveryRuleFindsTheTrackerByFtdisVendorIdAndItsProductTextAndOnlyTagsIt) {
    for (const Rule& rule : rules) {
        bool byProduct = false, byVendor = false, tagsUaccess = false;
        std::string productKey, vendorKey;
        for (const Key& k : rule) {
            SCOPED_TRACE(k.name + k.op + k.value);
            if ((k.name == "ATTRS{product}" || k.name == "ATTR{product}") && k.op == "==") {
                byProduct = k.value == "Orvantrix*";
                productKey = k.name;
            }
            if ((k.name == "ATTRS{idVendor}" || k.name == "ATTR{idVendor}") && k.op == "==") {
                byVendor = k.value == "0403";
                vendorKey = k.name;
            }
            if (k.name == "TAG" && k.op == "+=" && k.value == "uaccess") tagsUaccess = true;
            EXPECT_EQ(k.name.find("idProduct"), std::string::npos) << "FTDI's bridges differ in product id";
            if (!k.Match()) {
                EXPECT_EQ(k.name, "TAG") << "the rule changes nothing but the tag";
            }
            EXPECT_EQ(k.value.find("unbind"), std::string::npos);
        }
        EXPECT_TRUE(byProduct) << "a rule without the product match";
        EXPECT_TRUE(byVendor) << "a rule without FTDI's vendor id";
        EXPECT_EQ(productKey.substr(0, 5), vendorKey.substr(0, 5)) << "both on the same device";
        EXPECT_TRUE(tagsUaccess) << "a rule without the uaccess tag";
    }
}

TEST_F(UdevRule, TagsTheTrackersSerialPortAndUsbDeviceAndNothingElse) {
    struct Case {
        const char* name;
        Device device;
        bool tagged;
    };
    const std::map<std::string, std::string> none;
    const Case cases[] = {
        {"TrackerSerialPort", {"tty", "", {none, none, none, kTrackerUsb}}, true},
        {"TrackerSerialPortBehindAHub", {"tty", "", {none, none, none, kTrackerUsb, kClaimingHub}}, true},
        {"TrackerUsbDevice", {"usb", "usb_device", {kTrackerUsb}}, true},
        {"TrackerUsbDeviceBehindAHub", {"usb", "usb_device", {kTrackerUsb, kClaimingHub}}, true},
        {"TrackerUsbInterface", {"usb", "usb_interface", {none, kTrackerUsb}}, false},
        {"AdapterSerialPort", {"tty", "", {none, none, none, kAdapterUsb}}, false},
        {"AdapterUsbDevice", {"usb", "usb_device", {kAdapterUsb}}, false},
        {"BoardSerialPort", {"tty", "", {none, none}}, false},
        {"ClaimingSerialPort", {"tty", "", {none, none, none, kClaimingUsb}}, false},
        {"ClaimingUsbDevice", {"usb", "usb_device", {kClaimingUsb}}, false},
        {"AdapterSerialPortBehindAClaimingHub",
         {"tty", "", {none, none, none, kAdapterUsb, kClaimingHub}},
         false},
        {"AdapterUsbDeviceBehindAClaimingHub", {"usb", "usb_device", {kAdapterUsb, kClaimingHub}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> tags = Tags(rules, c.device);
        if (c.tagged) {
            EXPECT_EQ(tags, std::vector<std::string>{"uaccess"});
        } else {
            EXPECT_TRUE(tags.empty());
        }
    }
}

// The package's postinst, where udev runs: it reloads the rules and sets them to work on the trackers
// attached now (each USB device with its interface and serial port below it), and on nothing else of the
// machine. Run on a sysfs tree and a run folder of the test's own, with a udevadm that notes its calls.
TEST(PostInstall, SetsTheRuleToWorkOnTheAttachedTrackersOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    const QString devices = root + "/sys/devices/pci0000:00/0000:00:14.0/usb1";
    const struct {
        const char* path;  // below devices
        const char* vendor;
        const char* product;
    } tree[] = {
        {"/1-1", "05e3", "Orvantrix Hub"},          {"/1-1/1-1.2", "0403", "Orvantrix WiFi"},
        {"/1-1/1-1.2/1-1.2:1.0", nullptr, nullptr}, {"/1-1/1-1.3", "0403", "FT232R USB UART"},
        {"/1-1/1-1.4", "1a86", "Orvantrix WiFi"},
    };
    ASSERT_TRUE(QDir().mkpath(root + "/sys/bus/usb/devices"));
    for (const auto& device : tree) {
        const QString path = devices + device.path;
        ASSERT_TRUE(QDir().mkpath(path));
        for (const auto& [name, value] :
             {std::pair{"idVendor", device.vendor}, std::pair{"product", device.product}}) {
            if (value == nullptr) continue;
            QFile file(path + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(value) + "\n");
        }
        ASSERT_TRUE(QFile::link(path, root + "/sys/bus/usb/devices/" + QFileInfo(path).fileName()));
    }
    ASSERT_TRUE(QDir().mkpath(root + "/run/udev"));
    ASSERT_TRUE(QDir().mkpath(root + "/bin"));
    QFile udevadm(root + "/bin/udevadm");
    ASSERT_TRUE(udevadm.open(QIODevice::WriteOnly));
    udevadm.write("#!/bin/sh\necho \"$*\" >> \"" + QFile::encodeName(root) + "/calls\"\n");
    udevadm.close();
    ASSERT_TRUE(udevadm.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QFile shipped(ORV_PACKAGING_DIR "/../debian/orvantrix-control.postinst");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray script = shipped.readAll();
    ASSERT_TRUE(script.contains("/run/udev"));
    script.replace("/run/udev", QFile::encodeName(root) + "/run/udev");
    script.replace("/sys/", QFile::encodeName(root) + "/sys/");
    QFile postinst(root + "/postinst");
    ASSERT_TRUE(postinst.open(QIODevice::WriteOnly));
    postinst.write(script);
    postinst.close();

    QProcess sh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", root + "/bin:" + env.value("PATH"));
    sh.setProcessEnvironment(env);
    sh.start("sh", {root + "/postinst", "configure"});
    ASSERT_TRUE(sh.waitForFinished(30000));
    EXPECT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    QFile calls(root + "/calls");
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(calls.readAll()).split('\n', Qt::SkipEmptyParts);
    const QString tracker = QFileInfo(devices + "/1-1/1-1.2").canonicalFilePath();
    EXPECT_EQ(lines,
              QStringList({"control --reload-rules", "trigger --action=change --parent-match=" + tracker}))
        << lines.join('\n').toStdString();
}

}  // namespace
