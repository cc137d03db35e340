# Whole-process timing shared by the slip engine's bench scripts (sourced).
# Needs $work, a scratch folder of the caller.

# One timed run: "<cpu seconds> <peak KiB>"; a failing run stops the script.
timed() {
    local out=$work/time.txt
    if ! /usr/bin/time -f '%U %S %M' -o "$out" "$@" >"$work/run.log" 2>&1; then
        echo "${0##*/}: failed: $*" >&2
        cat "$work/run.log" >&2
        exit 1
    fi
    awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$out"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# pair LABEL 'COMMAND A' 'COMMAND B': a warm-up pair, then $runs pairs in turn;
# prints both medians and the median of the pairwise ratios B / A. The
# sides are named by $nomeA and $nomeB (ours and peer unless set).
pair() {
    local label=$1 a=$2 b=$3 i ra rb
    : >"$work/a" ; : >"$work/b" ; : >"$work/r"
    timed $a >/dev/null; timed $b >/dev/null
    for ((i = 0; i < runs; i++)); do
        ra=$(timed $a); rb=$(timed $b)
        echo "$ra" >>"$work/a"; echo "$rb" >>"$work/b"
        awk -v a="${ra% *}" -v b="${rb% *}" 'BEGIN { printf "%.3f\n", (a > 0 ? b / a : 0) }' >>"$work/r"
    done
    local na=${nomeA:-ours} nb=${nomeB:-peer}
    printf "%-44s %s %6ss %7s KiB | %s %6ss %7s KiB | %s/%s %s\n" "$label" \
        "$na" "$(cut -d' ' -f1 "$work/a" | median)" "$(cut -d' ' -f2 "$work/a" | median)" \
        "$nb" "$(cut -d' ' -f1 "$work/b" | median)" "$(cut -d' ' -f2 "$work/b" | median)" \
        "$nb" "$na" "$(median <"$work/r")"
}

