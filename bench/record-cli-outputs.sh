#!/bin/sh
# record-cli-outputs.sh CLI INPUTS OUT: runs tolvane-cli over every file in
# INPUTS with the commands below and keeps, per run, standard output,
# standard error, the exit status and any written file under OUT. Two OUT
# folders made before and after a change compare with `diff -r`: the engine
# must not change a byte of what a user sees. INPUTS is usually the folder
# tolvane-bench-gen writes; small odd files are added to it here.
set -u
cli=$(realpath "$1")
inputs=$(realpath "$2")
out=$3
mkdir -p "$out"
out=$(realpath "$out")

# Small files with the line-break and encoding oddities the reader handles.
odd="$inputs/odd"
mkdir -p "$odd"
printf '{1}{25}Hello\r\n{30}{50}World|again\r\n{60}{80}Last' >"$odd/crlf.sub"
printf '{1}{25}Lone\rCR\n\n{30}{50}  spaced  \n{60}{80}x\032tail\n{90}{99}y\n\032{100}{120}gone\n' >"$odd/ctrlz.sub"
printf '\357\273\277{1}{25}B\303\266m\n{30}{50}<i>it</i>\n{60}{80}{y:i}x\n' >"$odd/bom-utf8.sub"
printf '1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000-->00:00:04,000\nB|b\n\n3\n00:00:05,000 --> 00:00:06,000\n<b>C</b>\n  \n\nleft over\n' >"$odd/subrip.srt"
printf '1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB\n\n4\n00:00:05,000 --> 00:00:06,000\nC\n' >"$odd/subrip-order.srt"
printf '1\n00:00:01,000 --> 00:00:02,000\n\304\205\263 \271\n\n2\n00:00:03,000 --> 00:00:04,000\n\344\366\n' >"$odd/cp1250.srt"
printf '\377\376{\0001\000}\000{\0002\000}\000a\000\n\000{\0003\000}\000{\0004\000}\000b\000\n\000' >"$odd/utf16.sub"
printf '00:00:01:Hello\n00:00:03:World\n00:00:05:Again\n' >"$odd/prefixed.txt"
printf '1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:0x,000 --> 00:00:04,000\nB\n' >"$odd/bad-time.srt"
printf '{1}{25}ok\n{3x}{50}bad\n' >"$odd/bad.sub"

run() {
    name=$1
    shift
    dir="$out/$name"
    mkdir -p "$dir"
    (cd "$dir" && "$cli" "$@" >stdout 2>stderr </dev/null; echo $? >status)
    # Messages name files by their absolute path; the folder differs per run.
    sed -i "s|$dir|OUT|g; s|$inputs|IN|g" "$dir/stderr"
}

for f in "$inputs"/* "$odd"/*; do
    [ -f "$f" ] || continue
    b=$(basename "$f")
    run "$b.verify" verify --yes "$f"
    run "$b.to-sub" verify --yes --to sub "$f"
    run "$b.to-srt" verify --yes --to srt "$f"
    run "$b.basic" verify --basic-repair --yes "$f"
    run "$b.basic-no" verify --basic-repair "$f"
    run "$b.dot-srt" verify --yes --dot --to srt "$f"
    run "$b.save" verify --yes -o "$out/$b.save/written" "$f"
    run "$b.text-export" text-export --yes "$f"
done
