# Builds bench.json from the whole-program figures and Google Benchmark's JSON: each figure with its budget.
def ns: if .time_unit == "us" then .cpu_time * 1000 elif .time_unit == "ms" then .cpu_time * 1e6
        elif .time_unit == "s" then .cpu_time * 1e9 else .cpu_time end;
def figure($name; $value; $unit; $budget; $meaning):
    {name: $name, value: $value, unit: $unit, budget: $budget,
     within: (if $budget == null or $value == null then null else $value <= $budget end), meaning: $meaning};
($whole[0]) as $w
| ($micro[0].benchmarks | map(select(.run_type != "aggregate"))) as $m
| def family($f): $m | map(select(.name | startswith($f + "/")))
                    | map({known_ids: .known_ids, rows_shown: .rows_shown, ns: ns});
  def growth($f): family($f) as $r
                  | if ($r | length) < 2 then null else ($r | last).ns / ($r | first).ns end;
  def ms($name): $m | map(select(.name == $name)) | if length == 0 then null else .[0] | ns / 1e6 end;
{
  measured: {when: $when, branch: $branch, commit: $commit, cpu: $cpu, cores: $cores,
             window_seconds: $w.window_seconds},
  figures: [
    figure("idle CPU"; $w.idle.cpu_percent; "% of a core"; 0.2;
           "identified, not polling: user+system time over wall time"),
    figure("idle wake-ups"; $w.idle.switches_per_second; "per s"; 5;
           "identified, not polling: voluntary context switches of all threads"),
    figure("polling CPU"; $w.polling.cpu_percent; "% of a core"; 1;
           "polling all five groups"),
    figure("polling switches"; $w.polling.switches_per_second; "per s"; 150;
           "polling all five groups: voluntary context switches of all threads"),
    figure("peak RSS"; ($w.polling_peak_rss_kib / 1024); "MiB"; 40;
           "VmHWM after the polling window (the budget holds after 30 min of polling)"),
    figure("trends CPU"; $w.trends.cpu_percent; "% of a core"; 2;
           "polling all five groups with the trend window open: 8 series, 60 minute window"),
    figure("trends switches"; $w.trends.switches_per_second; "per s"; 200;
           "polling all five groups with the trend window open: voluntary context switches"),
    figure("trends RSS added"; (($w.trends_peak_rss_kib - $w.polling_peak_rss_kib) / 1024); "MiB"; 25;
           "VmHWM with the trend window over that without (the budget holds after an hour of every series)"),
    figure("start to window"; $w.start_to_window_ms; "ms"; null;
           "process start to the window shown with its message loop running"),
    figure("plug to connected"; $w.plug_to_connected_ms; "ms"; null;
           "orvantrix-sim plug to \"Устройство подключено\" (median of 3)"),
    figure("floor CPU"; $w.floor.cpu_percent; "% of a core"; null;
           "minimal client on the simulator, same requests and cadence"),
    figure("floor switches"; $w.floor.switches_per_second; "per s"; null;
           "minimal client: voluntary context switches of all threads"),
    figure("program / floor CPU"; $w.program_to_floor_cpu; "x"; null;
           "the program's CPU over the floor's while polling"),
    figure("CAN list re-sort"; ms("CanListResort/10000"); "ms"; 20;
           "a display that adds a row to 10,000 rows of the list of groups not decoded and re-sorts it"),
    figure("trend chart repaint"; ms("TrendChartRepaint"); "ms"; 2;
           "one repaint of a chart of 8 series of 14,400 points each, 1,000 px wide")
  ],
  can_growth: {
    merge_2000_over_10: growth("CanMerge"),
    decode_2000_over_10: growth("CanDecode"),
    tab_show_2000_over_10: growth("CanTabShow"),
    merge: family("CanMerge"), decode: family("CanDecode"), tab_show: family("CanTabShow")
  },
  micro: $m | map({name: .name, ns: ns, iterations: .iterations}
                  + (if .known_ids then {known_ids: .known_ids} else {} end)
                  + (if .rows_shown then {rows_shown: .rows_shown} else {} end)),
  whole: $w
}
