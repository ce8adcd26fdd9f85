#!/usr/bin/env bash
# Without a galaxy cache the game says so and shows two black notice lines in
# the bottom-left corner of a white window while it generates the galaxy; with
# the cache present there is no notice: the title over the dark sky follows at once.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOT="$WORK_DIR/notice.png"
H=720

# Rows (from the window's bottom, 0 = bottom row) of the bottom-left 640x80
# corner that hold any dark pixel, one per line.
ink_rows()
{
	convert "$SHOT" -crop 640x80+0+$((H - 80)) +repage -colorspace Gray -threshold 50% -negate -scale '1x80!' \
		-depth 16 txt:- | awk -F'[,:() ]+' 'NR > 1 && $4 > 0 { print 79 - $2 }' | sort -n
}

# The rightmost dark column (or -1) of the corner's rows from $1 to $2 (from the bottom).
ink_right_edge()
{
	local top=$((H - 1 - $2)) rows=$(($2 - $1 + 1))
	convert "$SHOT" -crop 640x${rows}+0+${top} +repage -colorspace Gray -threshold 50% -negate -scale '640x1!' \
		-depth 16 txt:- | awk -F'[,:() ]+' 'NR > 1 && $4 > 0 { last = $1 } END { print (last == "" ? -1 : last) }'
}

start_game
wait_for_output "Scale = 1"
expect_output "Map file does not exist, creating."
# The notice is drawn (and its scene dropped) before the galaxy is generated,
# and stays up until the first frame of the flight scene, which follows soon:
# hold the game still while the screenshot is taken.
wait_for_output "VYX Cleanup finished." "$E2E_START_WAIT"
kill -STOP "$GAME_PID"
screenshot "$SHOT"
kill -CONT "$GAME_PID"
wait_for_output "Done building Octree!" "$E2E_START_WAIT"

# White everywhere but the corner.
[ "$(convert "$SHOT" -crop 1280x640+0+0 +repage -format '%[fx:minima]' info:)" = "1" ] || fail "ink above the notice"
[ "$(convert "$SHOT" -crop 640x80+640+640 +repage -format '%[fx:minima]' info:)" = "1" ] || fail "ink right of the notice"

# Two lines of text: two bands of dark rows, the lower one at the very bottom.
rows=$(ink_rows)
[ -n "$rows" ] || fail "no notice text in the bottom-left corner"
bands=$(echo "$rows" | awk 'NR == 1 || $1 != prev + 1 { n++ } { prev = $1 } END { print n }')
[ "$bands" -eq 2 ] || fail "expected two lines of text, found $bands bands in rows: $(echo $rows)"
lowest=$(echo "$rows" | head -n 1)
[ "$lowest" -le 4 ] || fail "the lower line starts $lowest rows above the bottom"
gap_top=$(echo "$rows" | awk 'NR > 1 && $1 != prev + 1 { print prev; exit } { prev = $1 }')
gap_bottom=$(echo "$rows" | awk 'NR > 1 && $1 != prev + 1 { print $1; exit } { prev = $1 }')
highest=$(echo "$rows" | tail -n 1)
# "No Galaxy Cache Found. Generating Galaxy!" is longer than "This may take a minute...".
upper=$(ink_right_edge "$gap_bottom" "$highest")
lower=$(ink_right_edge "$lowest" "$gap_top")
[ "$upper" -gt "$lower" ] || fail "the upper line ($upper) is not longer than the lower one ($lower)"
[ "$lower" -gt 50 ] || fail "the lower line is only $lower pixels wide"
close_window
expect_exit 0

# The cache now exists: no notice on the next start.
[ -f "$XDG_CONFIG_HOME/Vantrel/starmap.dat" ] || fail "no galaxy cache was written"
start_game
wait_for_output "Done building Octree!" "$E2E_START_WAIT"
expect_no_output "Map file does not exist, creating."
# No white notice window: the title's dark starfield instead (the left edge,
# away from the galaxy and the wordmark), once the first frames are drawn.
screen_is_dark() { [ "$(convert "$SHOT" -crop 280x400+0+100 +repage -format '%[fx:mean < 0.1]' info:)" = "1" ]; }
wait_for_screen "$SHOT" "the dark title (a notice was drawn although the cache exists)" screen_is_dark
close_window
expect_exit 0
echo "PASS"
