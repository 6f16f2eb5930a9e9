#pragma once
// How the port knows that a reply has all its bytes. The FTDI bridge sends a reply longer than one USB
// packet in pieces, its last piece up to the bridge's latency timer later, and a tracker may write a reply
// slower than the settling time, so the time after the first bytes alone cannot tell.

#include <string_view>

enum class ReplyEnd {
    // Replies without an end mark whose text is not known in advance (a reply read only to be passed over):
    // complete 5 ms after their first bytes were seen.
    NoEndMark,
    // Replies whose only ";" is their last byte (data replies, a temperature): complete when that ";" has
    // arrived.
    Semicolon,
    // Replies of entries that each end in ";" (the 1-Wire search): complete when the line has been quiet
    // longer than the bridge's latency timer and a margin.
    QuietLine,
    // Acknowledgements, short and without an end mark, whose text is known: complete when as many bytes have
    // arrived as the text has, or as soon as what arrived is not its beginning.
    Acknowledgement,
};

// An end rule with what it needs besides: the text of an acknowledgement. Made from a bare ReplyEnd where
// nothing else is needed.
struct ReplyRule {
    ReplyRule(ReplyEnd rule = ReplyEnd::NoEndMark) : end(rule) {}  // NOLINT: a rule is mostly its end
    static ReplyRule Acknowledging(std::string_view text) {
        ReplyRule rule(ReplyEnd::Acknowledgement);
        rule.acknowledgement = text;
        return rule;
    }

    ReplyEnd end;
    std::string_view acknowledgement;  // ReplyEnd::Acknowledgement only; must outlive the read
};
