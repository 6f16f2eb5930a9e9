#pragma once
// The tracker's side of the protocol: each write is one command (a framed request may come in several
// writes); the model answers with the exact reply text or frame, or not at all. Not thread-safe: the bus
// serialises every call.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/scenario.h"
#include "core/sim_api.h"

namespace sim {

struct ModelExchange {
    std::string command;               // as received (a framed request as its raw bytes)
    std::optional<std::string> reply;  // nullopt: no answer
};

class TrackerModel {
  public:
    explicit TrackerModel(const TrackerConfig& config);

    std::vector<ModelExchange> Receive(const std::string& bytes, std::int64_t nowMs);
    void DropPartialFrame() { pending_.clear(); }

    const TrackerConfig& Config() const { return config_; }
    void SetFirmware(int major, int minor);
    void SetHardwareVersion(std::uint8_t version) { config_.hardwareVersion = version; }
    void SetInput(int input, int value);
    void SetAnalog(int channel, std::optional<int> raw);  // 1, 2 analog inputs, 3 supply, 4 backup
    void SetGpsFix(std::optional<bool> fix);
    void TouchIButton(std::uint64_t key);
    void SetReplyOverride(const std::string& command, const std::vector<std::string>& replies);

    void SetLiveScenario(bool live);
    void SetScenarioTimeMs(std::int64_t ms);
    std::int64_t ScenarioTimeMs() const;
    TrackerState State() const;
    void SetState(const TrackerState& state);
    std::array<bool, 2> Outputs() const { return outputs_; }
    std::optional<std::array<int, 8>> LlsAddresses() const { return llsAddresses_; }
    const std::vector<std::uint8_t>& OwConfigRecord() const { return owConfig_; }
    void SetOwConfigRecord(const std::vector<std::uint8_t>& record);
    void SetOwConfigSlot(int slot, const std::optional<OneWireAddress>& address);

  private:
    struct Override {
        std::vector<std::string> replies;
        std::size_t next = 0;
    };
    struct Touch {
        OneWireAddress key;
        std::int64_t fromMs, untilMs;
    };

    int FirmwareNumber() const { return config_.firmwareMajor * 100 + config_.firmwareMinor; }
    bool Overridden(const std::string& command, std::optional<std::string>& reply);
    std::optional<std::string> Answer(const std::string& command);
    std::optional<std::string> AnswerFrame(const std::string& frame);
    std::optional<std::string> Counters();
    std::optional<std::string> Lls();
    std::optional<std::string> OneWireSearch(const std::string& family);
    std::optional<std::string> OneWireTemperature(const std::string& address);
    std::optional<std::string> Can();

    TrackerConfig config_;
    Scenario scenario_;
    std::int64_t origin_;                 // monotonic ms at which scenario time 0 was
    std::int64_t frozen_ = -1;            // scenario time held by a test, or -1
    std::optional<TrackerState> static_;  // the values when the live scenario is off
    std::array<std::optional<int>, 8> inputOverrides_{};
    std::array<std::optional<int>, 4> analogOverrides_{};  // analog 1, analog 2, supply, backup
    std::optional<bool> gpsFixOverride_;
    std::vector<Touch> touches_;
    std::map<std::string, Override> overrides_;
    std::array<bool, 2> outputs_{};
    std::optional<std::array<int, 8>> llsAddresses_;
    std::array<std::uint32_t, 8> countersRead_{};
    bool searching_ = false;
    std::int64_t searchSinceMs_ = 0;
    std::vector<std::uint8_t> owConfig_;
    std::string pending_;  // a framed request still arriving
    std::int64_t pendingSinceMs_ = 0;
};

}  // namespace sim
