#!/usr/bin/env bash
# Seeds the fuzzers' corpora from what the tests already hold: every reply recorded in the golden sessions
# (by the command it answers) and the replies, values and requests in the tests' tables. Each seed is written
# under its content's hash, so running it again adds nothing twice.
# Usage: fuzz-seed.sh OUTDIR   (OUTDIR/<target>/ for each target)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: fuzz-seed.sh OUTDIR}
mkdir -p "$out"

perl -MDigest::SHA=sha1_hex -e '
use strict; use warnings;
my ($out, $root) = @ARGV;
my %count;

sub seed {
    my ($target, $bytes) = @_;
    return if !defined $bytes || $bytes eq "";
    mkdir "$out/$target";
    my $file = "$out/$target/" . sha1_hex($bytes);
    return if -e $file;
    open(my $fh, ">:raw", $file) or die "$file: $!";
    print $fh $bytes;
    close $fh;
    $count{$target}++;
}

# The traces escape a byte that is not printable as \xHH and nothing else.
sub unescape_trace { my ($t) = @_; $t =~ s/\\x([0-9A-Fa-f]{2})/chr(hex($1))/ge; return $t; }

# A C++ string literal as the compiler reads it (the escapes the tests use).
sub unescape_c {
    my ($t) = @_;
    my %simple = (n => "\n", r => "\r", t => "\t", 0 => "\0", q{"} => q{"}, q{\\} => q{\\}, q{'"'"'} => q{'"'"'});
    $t =~ s/\\(x[0-9A-Fa-f]{1,2}|[nrt0"\\'"'"'])/ substr($1,0,1) eq "x" ? chr(hex(substr($1,1))) : $simple{$1} /ge;
    return $t;
}

# Golden sessions: each reply by its command; the replies of one group also joined in a row; the first
# lines of each, as the recording reader reads them.
for my $session (glob("$root/tests/fixtures/replay/*.session")) {
    open(my $whole, "<:raw", $session) or die "$session: $!";
    my $head = join("", grep { defined } map { scalar <$whole> } 1 .. 40);
    close $whole;
    seed("recording_header", "# orvantrix-recording 1\n# tracker: OV000001\n" . $head);
    open(my $fh, "<:raw", $session) or die "$session: $!";
    my $hardware = "\x04";
    my %row;
    while (my $line = <$fh>) {
        chomp $line;
        next unless $line =~ /^\d+ (.*?) -> (.*)$/;
        my ($command, $reply) = (unescape_trace($1), $2);
        next if $reply eq "(none)";
        $reply = unescape_trace($reply);
        if ($command =~ /^FL_READ_VERSION/) { seed("firmware", $reply); }
        elsif ($command =~ /^GET_HVERSION/) { $hardware = substr($reply, 0, 1); }
        elsif ($command =~ /^INPUTS_TEST/) { seed("inputs", $hardware . $reply); }
        elsif ($command =~ /^COUNTERS_TEST/) { seed("counters", $reply); push @{$row{counters}}, $reply; }
        elsif ($command =~ /^LLS_TEST/) { seed("lls", $reply); push @{$row{lls}}, $reply; }
        elsif ($command =~ /^1WIRE_SEARCH_/) { seed("onewire_address", $reply); }
        elsif ($command =~ /^1WIRE_READ_TEMP_/) { seed("onewire_temperature", $reply); }
        elsif ($command =~ /^GPS_CONTROL/) { seed("gps", $reply); }
        elsif ($command =~ /^CAN_TEST/) { seed("can", $reply); push @{$row{can}}, $reply; }
        elsif ($command =~ /^HDRV/) {
            seed("framed_reply", pack("v", length $reply) . $reply);
            seed("onewire_config", substr($reply, 16)) if length $reply > 16;
        }
    }
    close $fh;
    for my $target (keys %row) {
        my @replies = @{$row{$target}};
        splice(@replies, 8) if @replies > 8;
        seed($target, join("\n", @replies));
    }
}

# Tables of the tests.
my %prefix = ("INPUTS_STATE:" => "inputs", "COUNTERS_STATE:" => "counters", "LLS_STATE:" => "lls",
              "GPS_STATE:" => "gps", "CAN_STATE:" => "can", "1WARE_ADDR:" => "onewire_address",
              "1WARE_TEMP:" => "onewire_temperature", "KTVR-" => "firmware");
my $verbs = qr/(?:device|list|plug|unplug|input|set|touch|fault|clear|log|firmware|hardware|latency|quirk)/;
my @requests;
for my $test (glob("$root/tests/*/*.cpp")) {
    open(my $fh, "<:raw", $test) or die "$test: $!";
    local $/;
    my $text = <$fh>;
    close $fh;
    while ($text =~ /"((?:[^"\\\n]|\\.)*)"/g) {
        my $literal = unescape_c($1);
        for my $p (keys %prefix) {
            next unless index($literal, $p) == 0;
            my $target = $prefix{$p};
            if ($target eq "inputs") { seed($target, "\x04" . $literal); seed($target, "\x03" . $literal); }
            else { seed($target, $literal); }
        }
        if ($test =~ m{/control_test\.cpp$} && $literal =~ /^$verbs\b/) {
            seed("control_protocol", $literal);
            push @requests, $literal;
        }
    }
    if ($test =~ m{/main_form_value_test\.cpp$}) {
        seed("settings_value", unescape_c($1)) while $text =~ /ValueCase\{"((?:[^"\\\n]|\\.)*)"/g;
    }
}
seed("control_protocol", join("\n", @requests[0 .. ($#requests < 15 ? $#requests : 15)])) if @requests;

printf "%-22s %d new seeds\n", $_, $count{$_} for sort keys %count;
' "$out" "$root"
