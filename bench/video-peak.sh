#!/bin/sh
# video-peak.sh CLI FOLDER: the peak memory and the wall time of
# `tolvane-cli probe` and `snapshot` on films made by ffmpeg in FOLDER that
# push the picture's size and the player's waits to their edges, one line per
# run: seconds, peak in MB, exit status, the command. The figures come from
# GNU time (/usr/bin/time -v), the whole process and its helper included.
set -u
cli=$(realpath "$1")
folder=$2
mkdir -p "$folder"
folder=$(realpath "$folder")

make() {
    name=$1
    shift
    [ -e "$folder/$name" ] || ffmpeg -hide_banner -loglevel error -nostdin -y "$@" "$folder/$name" || exit 1
}

# A 16000x16000 picture in a file of a few kilobytes: its size shows only
# when it is decoded.
make huge.png -f lavfi -i "color=c=gray:size=16000x16000:rate=1" -frames:v 1
# Frames at the largest size decoded, 8192 on each side.
make largest.mkv -f lavfi -i "testsrc=size=8192x8192:rate=1:duration=2" -c:v ffv1
# Two pixels wide and 4000 high: a width makes a very tall still.
make tall.mkv -f lavfi -i "color=c=black:size=2x4000:rate=25:duration=1" -c:v ffv1
# A picture track with no frame: Matroska cut to 1000 bytes, a raw stream's header.
make small.mkv -f lavfi -i "testsrc=size=320x240:rate=25:duration=2" -c:v mpeg4
[ -e "$folder/cut.mkv" ] || head -c 1000 "$folder/small.mkv" >"$folder/cut.mkv"
printf 'YUV4MPEG2 W64 H48 F25:1 Ip A1:1 C420jpeg\n' >"$folder/empty.y4m"
printf '1\r\n00:00:00,000 --> 00:00:05,000\r\nPeak\r\n\r\n2\r\n00:00:06,000 --> 00:00:07,000\r\nEnd\r\n' >"$folder/s.srt"

measure() {
    report=$(mktemp)
    /usr/bin/time -v -o "$report" "$cli" "$@" >/dev/null 2>&1
    status=$?
    seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$report" | awk -F: '{ print ($1 * 60) + $2 }')
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$report")
    printf '%8.2f s %7d MB  status %s  %s\n' "$seconds" $((kb / 1024)) "$status" "$*"
    rm -f "$report"
}

out="$folder/out.png"
for film in huge.png largest.mkv tall.mkv cut.mkv empty.y4m; do
    measure probe "$folder/$film"
done
for width in 0 100 600 10000; do
    rm -f "$out"
    if [ "$width" = 0 ]; then set --; else set -- --width "$width"; fi
    measure snapshot --at 00:00:00,500 "$@" -o "$out" "$folder/s.srt" "$folder/huge.png"
    rm -f "$out"
    measure snapshot --at 00:00:00,500 "$@" -o "$out" "$folder/s.srt" "$folder/largest.mkv"
    rm -f "$out"
    measure snapshot --at 00:00:00,500 "$@" -o "$out" "$folder/s.srt" "$folder/tall.mkv"
done
for film in cut.mkv empty.y4m; do
    rm -f "$out"
    measure snapshot --at 00:00:00,500 -o "$out" "$folder/s.srt" "$folder/$film"
done
rm -f "$out"
