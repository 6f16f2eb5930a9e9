#pragma once
// A port whose tracker answers from a script, for a group's steps without the simulator: each command gets
// the replies set for the longest beginning it matches, in turn (the last repeats; an empty one is silence).
// Every command is recorded with the tick it was sent at, and every read with the tick it began at and, for
// a reply's read, the buffer, deadline and end rule it asked for.

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "device/tracker_port.h"

class ScriptedPort : public TrackerPort {
  public:
    struct Sent {
        std::uint32_t at;
        std::string command;
    };
    struct Asked {
        std::string command;  // the last command sent before the read
        std::uint32_t capacity;
        std::uint32_t timeoutMs;
        ReplyEnd end;
        std::string acknowledgement;
    };

    explicit ScriptedPort(Clock& clock) : TrackerPort(clock) {}

    void Answer(const std::string& beginning, std::vector<std::string> replies) {
        script_[beginning] = Replies{std::move(replies), 0};
    }

    bool Open() override { return open_ = true; }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

    void SendCommand(const void* bytes, std::uint32_t length) override {
        const std::string command(static_cast<const char*>(bytes), length);
        sent.push_back({clock().Now(), command});
        pending_ = NextReply(command);
    }
    using TrackerPort::ReadReply;
    using TrackerPort::SendCommand;

    std::uint32_t ReadReply(void* buffer, std::uint32_t capacity, std::uint32_t& received,
                            std::uint32_t timeoutMs, const ReplyRule& rule) override {
        readsAt.push_back(clock().Now());
        asked.push_back({sent.empty() ? std::string() : sent.back().command, capacity, timeoutMs, rule.end,
                         std::string(rule.acknowledgement)});
        std::memset(buffer, 0, capacity);
        received = 0;
        if (pending_.empty() || pending_.size() > capacity) return 0;
        std::memcpy(buffer, pending_.data(), pending_.size());
        received = static_cast<std::uint32_t>(pending_.size());
        pending_.clear();
        return received;
    }

    std::uint32_t ReadRaw(void* buffer, std::uint32_t count) override {
        readsAt.push_back(clock().Now());
        const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(count, pending_.size()));
        std::memcpy(buffer, pending_.data(), n);
        pending_.erase(0, n);
        return n;
    }

    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const Sent& s : sent) commands.push_back(s.command);
        return commands;
    }

    std::vector<Sent> sent;
    std::vector<std::uint32_t> readsAt;
    std::vector<Asked> asked;

  private:
    struct Replies {
        std::vector<std::string> replies;
        std::size_t next = 0;
    };

    std::string NextReply(const std::string& command) {
        Replies* best = nullptr;
        std::size_t bestLength = 0;
        for (auto& [beginning, replies] : script_) {
            if (command.compare(0, beginning.size(), beginning) == 0 &&
                (!best || beginning.size() > bestLength)) {
                best = &replies;
                bestLength = beginning.size();
            }
        }
        if (!best || best->replies.empty()) return {};
        const std::string& reply = best->replies[std::min(best->next, best->replies.size() - 1)];
        if (best->next < best->replies.size()) ++best->next;
        return reply;
    }

    std::map<std::string, Replies> script_;
    std::string pending_;
    bool open_ = false;
};
