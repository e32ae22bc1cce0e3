#!/usr/bin/env bash
# The README's benchmark table: alternated rounds of every renderer and thread count, so that
# whatever else the machine does weighs on all of them alike.
#   bench/rounds.sh CROWN [ROUNDS]
# Each round runs every case once (5 literal runs, 10 exact, 20 of each other), in an order that
# starts one case later each round and goes the other way every other round. Prints each case's
# median of its rounds' medians, and the medians of the rounds' own ratios to the literal run and
# to the one-thread run of the processor's own lanes.
set -euo pipefail
crown=$1
rounds=${2:-12}
cores=$(nproc)
cases=("literal|--literal --runs 5|" "exact|--runs 10|exact" "sse2|--runs 20|baseline"
       "avx2|--runs 20|avx2" "own-1|--runs 20|" "own-2|--runs 20 --threads 2|"
       "own-4|--runs 20 --threads 4|" "own-8|--runs 20 --threads 8|"
       "own-$cores|--runs 20 --threads $cores|")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count=${#cases[@]}
for ((round = 0; round < rounds; ++round)); do
    for ((k = 0; k < count; ++k)); do
        if ((round % 2 == 0)); then i=$(((round + k) % count)); else i=$(((round + count - k) % count)); fi
        IFS='|' read -r name args vector <<<"${cases[$i]}"
        # shellcheck disable=SC2086
        json=$(CROWN_VECTOR=$vector "$crown" --bench $args --json)
        grep -q '"frames_match": true' <<<"$json" || { echo "$name: a frame differs" >&2; exit 1; }
        grep -o '"median_ns": [0-9]*' <<<"$json" | grep -o '[0-9]*$' >>"$out/$name.$round"
    done
done
python3 - "$out" "$rounds" "${cases[@]}" <<'EOF'
import statistics, sys
folder, rounds, cases = sys.argv[1], int(sys.argv[2]), [c.split("|")[0] for c in sys.argv[3:]]
times = {c: [int(open(f"{folder}/{c}.{r}").read()) for r in range(rounds)] for c in cases}
print(f"{'case':<10} {'median':>10} {'x literal':>10} {'x one thread':>13}")
for c in cases:
    literal = statistics.median(times["literal"][r] / times[c][r] for r in range(rounds))
    one = ""
    if c.startswith("own-"):
        one = f"{statistics.median(times['own-1'][r] / times[c][r] for r in range(rounds)):.2f}"
    print(f"{c:<10} {statistics.median(times[c]) / 1e6:>8.3f} ms {literal:>10.1f} {one:>13}")
EOF
