// The shipped udev rule: read as udev reads it, then tried on the tracker's serial port and USB device and
// on an unrelated FTDI adapter.
#include <fnmatch.h>
#include <gtest/gtest.h>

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

// The tags the rules give the device; a key the test does not know fails it.
std::vector<std::string> Tags(const std::vector<Rule>& rules, const Device& d) {
    std::vector<std::string> tags;
    for (const Rule& rule : rules) {
        bool matches = true;
        for (const Key& k : rule) {
            if (!k.Match()) continue;
            std::optional<bool> hit;
            if (k.name == "SUBSYSTEM") hit = ValueMatches(k.value, d.subsystem);
            if (k.name == "ENV{DEVTYPE}") hit = ValueMatches(k.value, d.devtype);
            if (k.name.rfind("ATTR{", 0) == 0 || k.name.rfind("ATTRS{", 0) == 0) {
                const std::string attribute =
                    k.name.substr(k.name.find('{') + 1, k.name.size() - k.name.find('{') - 2);
                const std::size_t levels = k.name[4] == 'S' ? d.attributes.size() : 1;
                hit = false;
                for (std::size_t i = 0; i < levels && i < d.attributes.size(); ++i) {
                    const auto it = d.attributes[i].find(attribute);
                    if (it != d.attributes[i].end() && ValueMatches(k.value, it->second)) hit = true;
                }
            }
            if (!hit) {
                ADD_FAILURE() << "a match key the rule should not need: " << k.name;
                return {};
            }
            if (*hit != (k.op == "==")) matches = false;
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

TEST_F(UdevRule, EveryRuleFindsTheTrackerByItsProductTextAndOnlyTagsIt) {
    for (const Rule& rule : rules) {
        bool byProduct = false, tagsUaccess = false;
        for (const Key& k : rule) {
            SCOPED_TRACE(k.name + k.op + k.value);
            if ((k.name == "ATTRS{product}" || k.name == "ATTR{product}") && k.op == "==") {
                byProduct = k.value == "Orvantrix*";
            }
            if (k.name == "TAG" && k.op == "+=" && k.value == "uaccess") tagsUaccess = true;
            EXPECT_EQ(k.name.find("idVendor"), std::string::npos)
                << "every FTDI adapter has the tracker's ids";
            EXPECT_EQ(k.name.find("idProduct"), std::string::npos);
            if (!k.Match()) {
                EXPECT_EQ(k.name, "TAG") << "the rule changes nothing but the tag";
            }
            EXPECT_EQ(k.value.find("unbind"), std::string::npos);
        }
        EXPECT_TRUE(byProduct) << "a rule without the product match";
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
        {"TrackerUsbDevice", {"usb", "usb_device", {kTrackerUsb}}, true},
        {"TrackerUsbInterface", {"usb", "usb_interface", {none, kTrackerUsb}}, false},
        {"AdapterSerialPort", {"tty", "", {none, none, none, kAdapterUsb}}, false},
        {"AdapterUsbDevice", {"usb", "usb_device", {kAdapterUsb}}, false},
        {"BoardSerialPort", {"tty", "", {none, none}}, false},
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

}  // namespace
