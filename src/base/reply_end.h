#pragma once
// How the port knows that a reply has all its bytes. The FTDI bridge sends a reply longer than one USB
// packet in pieces, its last piece up to the bridge's latency timer later, so the time after the first
// bytes alone cannot tell.

enum class ReplyEnd {
    // Short replies without an end mark (the version, the hardware byte, the acknowledgements): complete 5 ms
    // after their first bytes were seen.
    NoEndMark,
    // Replies whose only ";" is their last byte (data replies, a temperature): complete when that ";" has
    // arrived.
    Semicolon,
    // Replies of entries that each end in ";" (the 1-Wire search): complete when the line has been quiet
    // longer than the bridge's latency timer and a margin.
    QuietLine,
};
