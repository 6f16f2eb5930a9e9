# Prints bench.json as a table: each figure beside its budget, then the CAN growth and the micro-benchmarks.
def fmt($v): if $v == null then "-" elif ($v | type) == "number" then
    (if $v >= 100 then ($v | floor | tostring) else (($v * 100 | round) / 100 | tostring) end) else ($v | tostring) end;
def pad($n): tostring | if length >= $n then . else . + (" " * ($n - length)) end;
"measured \(.measured.when) on \(.measured.branch) \(.measured.commit), \(.measured.cpu), \(.measured.cores) cores, \(.measured.window_seconds) s windows",
"",
("figure" | pad(22)) + ("value" | pad(12)) + ("budget" | pad(10)) + ("unit" | pad(13)) + "within",
(.figures[] | (.name | pad(22)) + (fmt(.value) | pad(12)) + (fmt(.budget) | pad(10)) + (.unit | pad(13))
              + (if .within == null then "" elif .within then "yes" else "NO" end)),
"",
"polling requests: \(.whole.polling_requests | tojson)   floor: \(.whole.floor_requests | tojson)",
"",
"CAN reply of \(.micro | map(select(.name == "CanReplyParse"))[0].ns / 1000 | floor) us to parse; cost with 2,000 known identifiers over 10:",
"  merge \(fmt(.can_growth.merge_2000_over_10))x   decode \(fmt(.can_growth.decode_2000_over_10))x   tab \(fmt(.can_growth.tab_show_2000_over_10))x",
(.can_growth | ["merge", "decode", "tab_show"][] as $k | .[$k][]
 | "  \($k | pad(9)) known \(.known_ids | pad(6)) rows shown \(fmt(.rows_shown) | pad(6)) \(fmt(.ns / 1000)) us"),
"",
"micro-benchmarks (ns per call):",
(.micro[] | "  " + (.name | pad(22)) + fmt(.ns))
