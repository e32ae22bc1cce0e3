#!/usr/bin/env bash
# The window run as a person sees it: crown in a real X server (Xvfb), keys typed with xdotool,
# the window photographed with ImageMagick and compared with the headless run's screens.
#   window_test.sh no-display CROWN
#   window_test.sh full|close|break|size|paced|show|sharp|shots CROWN CLOSE_WINDOW_HELPER
# Exit code 0 passed, 1 failed, 77 skipped (a tool is missing).
set -u

SCENARIO=${1:?scenario}
CROWN=${2:?crown binary}
CLOSER=${3:-}

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

pixel() { identify -format "%[pixel:p{$2,$3}]" "$1"; }

expect_pixel() {  # FILE X Y COLOUR WHAT
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) is $got, not $4"
    echo "  pixel ($2, $3) = $got: $5"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# A waiting program sleeps: user + system time over 3 seconds.
expect_idle() {
    local before after hz percent
    sleep 1  # past the presenter's quick looks after the last key
    before=$(cpu_ticks "$CROWN_PID")
    sleep 3
    after=$(cpu_ticks "$CROWN_PID")
    hz=$(getconf CLK_TCK)
    percent=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * t / hz / 3 }')
    echo "  idle CPU $1: $((after - before)) ticks of 1/$hz s in 3 s = $percent %"
    awk -v p="$percent" 'BEGIN { exit !(p < 20) }' || fail "busy $1: $percent % CPU"
}

enter() { xdotool key Return; }

# A screen's green channel, one line of 320 values a row.
green_rows() { "$CONVERT" "$1" -channel G -separate -depth 8 gray:- | od -An -v -tu1 -w320; }

# The window caught mid-frame (SCREEN) against the finished frame (REFERENCE): from the top the
# rows are those of the finished frame, shaded, down to the row being cast; below it only the
# wire frame (colour 63) on black, where the finished frame is shaded.
expect_mid_frame() {  # SCREEN REFERENCE
    green_rows "$2" >"$WORK/reference.rows"
    green_rows "$1" >"$WORK/screen.rows"
    awk 'NR == FNR { reference[FNR] = $0; next }
        { screen[FNR] = $0 }
        END {
            for (row = 21; row <= 200 && screen[row] == reference[row]; row++) {}
            if (row > 200) { print "the frame is already finished"; exit 1 }
            shaded = 0
            for (y = 21; y < row; y++) {
                n = split(screen[y], v, " ")
                for (i = 1; i <= n; i++) shaded += v[i] > 0 && v[i] < 255
            }
            wire = 0; other = 0
            for (y = row + 2; y <= 200; y++) {
                n = split(screen[y], v, " "); split(reference[y], w, " ")
                for (i = 1; i <= n; i++) {
                    other += v[i] != 0 && v[i] != 255
                    wire += v[i] == 255 && w[i] > 0 && w[i] < 255
                }
            }
            printf "  cast down to row %d: %d shaded pixels above, below %d wire-frame pixels where the crown will be shaded, %d others\n", row - 1, shaded, wire, other
            exit !(shaded > 1000 && wire > 100 && other == 0)
        }' "$WORK/reference.rows" "$WORK/screen.rows" || fail "not a frame caught mid-frame"
}

LEAVE="close the window or Ctrl+Break to leave"
DESKTOP_ENTRY=$(dirname "$0")/../../data/desktop/io.github.crownbench.crown.desktop

expect_title() {  # TITLE
    local now
    now=$(title)
    [ "$now" = "$1" ] || fail "the title is '$now', not '$1'"
    echo "  title: $now"
}

# Waits until the window's title is TITLE; fails at once if crown has ended.
await_title() {  # TITLE [SECONDS]
    local until=$((SECONDS + ${2:-$DEADLINE})) now
    until now=$(title) && [ "$now" = "$1" ]; do
        kill -0 "$CROWN_PID" 2>/dev/null || fail "crown ended before its title was '$1'"
        [ "$SECONDS" -ge "$until" ] && fail "the title is '$now', never '$1'"
        sleep 0.05
    done
    echo "  title: $now"
}

# Where the picture's rows start in a window HEIGHT tall: window row y shows screen row
# y * 200 / HEIGHT, shared with the next where the division leaves a remainder. For every
# vertical run of lit pixels in the screen's top rows (the border, the frame counter) in
# REFERENCE, the green light of the window's column through its middle, over the rows that
# show the run, makes up as many window rows as the run is tall times HEIGHT / 200: each screen
# row is equally tall on the window at every position. SHOT is the window's picture, WIDTH wide.
expect_equal_rows() {  # SHOT WIDTH HEIGHT REFERENCE
    green_rows "$4" >"$WORK/reference.rows"
    "$CONVERT" "$1" -channel G -separate -depth 8 gray:- | od -An -v -tu1 -w"$2" >"$WORK/shot.rows"
    awk -v W="$2" -v H="$3" 'NR == FNR { split($0, v, " "); for (x = 1; x <= 320; x++) ref[FNR - 1, x - 1] = v[x]; next }
        { split($0, v, " "); for (x = 1; x <= W; x++) shot[FNR - 1, x - 1] = v[x] }
        END {
            runs = 0; worst = 0
            for (c = 8; c <= 60; c++) {
                if (c > 50 && c != 60) continue
                x = int((c + 0.5) * W / 320)
                for (r = 0; r < 24; r++) {
                    if (ref[r, c] == 0 || (r > 0 && ref[r - 1, c] != 0)) continue
                    for (e = r; e + 1 < 200 && ref[e + 1, c] != 0; e++) {}
                    sum = 0
                    for (y = int(r * H / 200); y < (e + 1) * H / 200; y++) sum += shot[y, x]
                    got = sum / 255 / (e - r + 1); want = H / 200
                    d = got - want; if (d < 0) d = -d
                    if (d > worst) worst = d
                    if (d > 0.05) { printf "  screen column %d, rows %d-%d: %.3f window rows each, not %.3f\n", c, r, e, got, want; bad++ }
                    runs++
                }
            }
            printf "  %d runs of lit rows measured: each row %.2f window rows tall, within %.3f\n", runs, H / 200, worst
            exit !(runs > 20 && bad == 0)
        }' "$WORK/reference.rows" "$WORK/shot.rows" || fail "rows of unequal height at $2 x $3"
}

# Waits for a single picture to appear in FOLDER; sets PICTURE.
await_picture() {  # FOLDER
    local until=$((SECONDS + DEADLINE))
    PICTURE=
    until PICTURE=$(ls "$1"/*.png 2>/dev/null | head -n 1) && [ -n "$PICTURE" ] &&
        grep -q "^crown: screenshot $PICTURE$" "$WORK/err.txt"; do
        [ "$SECONDS" -ge "$until" ] && fail "no screenshot in $1"
        sleep 0.1
    done
}

case "$SCENARIO" in
no-display)
    # No X or Wayland server to reach: the screen cannot be opened.
    runtime=$WORK/runtime  # no Wayland socket in here
    mkdir -m 700 "$runtime"
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" \
        "$CROWN" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt"
    CODE=$?
    [ "$CODE" = 1 ] || fail "exit code $CODE, not 1"
    [ "$(cat "$WORK/out.txt")" = "BGI Error: Graphics not initialized (use InitGraph)" ] ||
        fail "console: $(cat "$WORK/out.txt")"
    [ "$(wc -l <"$WORK/err.txt")" = 1 ] && grep -q -- '--headless' "$WORK/err.txt" ||
        fail "standard error: $(cat "$WORK/err.txt")"
    echo "no display: exit code 1, $(cat "$WORK/out.txt"); $(cat "$WORK/err.txt")"
    ;;

no-window)
    # A build without SDL: the window run says so, with exit code 1, whatever the display.
    "$CROWN" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt"
    CODE=$?
    [ "$CODE" = 1 ] || fail "exit code $CODE, not 1"
    [ ! -s "$WORK/out.txt" ] || fail "console: $(cat "$WORK/out.txt")"
    [ "$(cat "$WORK/err.txt")" = "crown: this build has no window; crown --headless runs without one" ] ||
        fail "standard error: $(cat "$WORK/err.txt")"
    echo "no window: exit code 1; $(cat "$WORK/err.txt")"
    ;;

size)
    # On an 800 x 600 screen 960 x 720 does not fit: the window starts at the largest whole
    # scale that does, and a --scale too large for it is reduced, saying so in one line.
    need Xvfb xdotool xwininfo xprop
    XVFB_SCREEN=800x600x24
    start_xvfb
    size_of() { xwininfo -id "$WIN" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
    for c in ":640x480:" "--scale 3:640x480:crown: --scale 3 does not fit the desktop (800 x 600 usable); using --scale 2" \
             "--scale 1:320x240:"; do
        IFS=: read -r arguments expected message <<<"$c"
        # shellcheck disable=SC2086
        start_crown $arguments
        [ "$(size_of)" = "$expected" ] || fail "crown $arguments: window $(size_of), not $expected"
        "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
        await_exit
        [ "$(cat "$WORK/err.txt")" = "$message" ] ||
            fail "crown $arguments: standard error '$(cat "$WORK/err.txt")', not '$message'"
        echo "crown $arguments on 800 x 600: a $expected window${message:+, and: $message}"
    done
    # The window carries the crown as its icon, and its class is the one the desktop entry
    # names, so that the desktop shows the window as the entry's.
    start_crown
    xprop -id "$WIN" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window has no 64 x 64 icon"
    echo "the window's icon is the crown, 64 x 64"
    entry_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_ENTRY")
    [ -n "$entry_class" ] || fail "the desktop entry names no StartupWMClass"
    window_class=$(xprop -id "$WIN" WM_CLASS)
    [ "$window_class" = "WM_CLASS(STRING) = \"$entry_class\", \"$entry_class\"" ] ||
        fail "the window's $window_class is not the desktop entry's $entry_class"
    echo "the window's class is the desktop entry's StartupWMClass, $entry_class"
    "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
    await_exit
    ;;

full)
    need Xvfb xdotool import identify "$CONVERT" "$COMPARE"
    make_reference
    start_xvfb
    start_crown
    shoot
    [ "$(identify -format '%wx%h' "$WORK/shot.png")" = 960x720 ] ||
        fail "window is $(identify -format '%wx%h' "$WORK/shot.png"), not 960x720"

    echo "wait 1: the single dot"
    await_screen 1
    cp "$WORK/shot.png" "$WORK/dot.png"
    # Screen pixel (160, 100) covers window columns 480-482 and rows 360-363.
    expect_pixel "$WORK/dot.png" 481 361 "srgb(0,255,0)" "the dot at the centre, colour 63"
    expect_pixel "$WORK/dot.png" 477 361 "srgb(0,0,0)" "left of the dot"
    expect_pixel "$WORK/dot.png" 481 357 "srgb(0,0,0)" "above the dot"
    expect_pixel "$WORK/dot.png" 10 10 "srgb(0,0,0)" "top left corner"

    enter
    echo "wait 2: frame 1 shaded"
    await_screen 2
    cp "$WORK/shot.png" "$WORK/frame1.png"
    expect_pixel "$WORK/frame1.png" 1 1 "srgb(0,255,0)" "the border"
    shaded=$(pixel "$WORK/frame1.png" 481 541)  # screen (160, 150), inside the crown
    case "$shaded" in
    "srgb(0,0,0)" | "srgb(0,255,0)") fail "screen (160, 150) is $shaded, not a shade" ;;
    "srgb(0,"*",0)") echo "  pixel (481, 541) = $shaded: shaded green inside the crown" ;;
    *) fail "screen (160, 150) is $shaded, not green" ;;
    esac
    # The counter "1/25" at (10, 10): the stroke of the "1" at screen (13, 12).
    expect_pixel "$WORK/frame1.png" 40 45 "srgb(0,255,0)" "the frame counter"

    expect_idle "at wait 2"

    # A wider window keeps the picture at 4:3 in the middle, with black bars. (Screenshots
    # hold only what is on the 1024 x 768 screen.)
    xdotool windowmove --sync "$WIN" 0 0
    xdotool windowsize --sync "$WIN" 1024 720
    echo "wait 2 in a 1024 x 720 window"
    await_screen 2 960x720+32+0
    expect_pixel "$WORK/shot.png" 16 360 "srgb(0,0,0)" "the left bar"
    expect_pixel "$WORK/shot.png" 1008 360 "srgb(0,0,0)" "the right bar"
    expect_pixel "$WORK/shot.png" 33 1 "srgb(0,255,0)" "the border, 32 pixels in"
    xdotool windowsize --sync "$WIN" 960 720

    # Fullscreen and back, with no window manager to make the window the screen's size: the
    # picture is again the window's size, not the screen's cropped.
    xdotool key alt+Return
    sleep 0.5
    xdotool key alt+Return
    echo "wait 2 after Alt+Enter twice"
    await_screen 2
    expect_pixel "$WORK/shot.png" 959 719 "srgb(0,255,0)" "the border's bottom right corner"

    # Enter held: it answers wait 2, then frame 2 does not begin until it is released.
    xdotool keydown Return
    sleep 1
    await_screen 2
    expect_idle "in the pause while Enter is held"
    xdotool keyup Return
    await_screen 3
    echo "wait 3: frame 2 began when Enter was released"

    for wait in $(seq 4 28); do
        enter
        await_screen "$wait"
    done
    echo "waits 4-28: every frame, then the statistics, as in the headless run"
    enter
    await_exit
    [ "$CODE" = 0 ] || fail "exit code $CODE, not 0"
    grep -q '^Rendering took [0-9.]* s (25 frames, waits for Enter excluded)$' "$WORK/out.txt" ||
        fail "no rendering time on the console"
    [ "$(wc -l <"$WORK/out.txt")" = 1 ] || fail "console: $(cat "$WORK/out.txt")"
    [ ! -s "$WORK/err.txt" ] || fail "standard error: $(cat "$WORK/err.txt")"
    echo "exit code 0; console: $(cat "$WORK/out.txt")"
    ;;

close)
    need Xvfb xdotool import identify "$CONVERT" "$COMPARE"
    [ -x "$CLOSER" ] || { echo "SKIP: no close-window helper"; exit 77; }
    make_reference
    start_xvfb
    start_crown
    enter
    await_screen 2
    "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
    await_exit
    [ "$CODE" = 0 ] || fail "exit code $CODE, not 0"
    [ ! -s "$WORK/out.txt" ] || fail "console: $(cat "$WORK/out.txt")"
    [ ! -s "$WORK/err.txt" ] || fail "standard error: $(cat "$WORK/err.txt")"
    echo "window closed at wait 2: exit code 0"

    # Standard error a terminal (script's): one line there names the keys. (Every other run
    # here writes to a file, and its standard error stays empty.)
    if command -v script >/dev/null; then
        script -qefc "$CROWN --pace max" "$WORK/terminal.txt" </dev/null >/dev/null 2>&1 &
        CROWN_PID=$!
        WIN=$(timeout "$DEADLINE" xdotool search --sync --onlyvisible --class io.github.crownbench.crown | head -n 1)
        [ -n "$WIN" ] || fail "no visible window of crown under script"
        "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
        await_exit
        grep -q "^crown: Enter starts and goes on; Esc ends a frame; F12 saves a screenshot; Alt+Enter fullscreen" \
            "$WORK/terminal.txt" || fail "no line of the keys on the terminal: $(cat "$WORK/terminal.txt")"
        echo "on a terminal: one line of the keys"
    fi
    ;;

break)
    need Xvfb xdotool import identify "$CONVERT" "$COMPARE"
    make_reference
    start_xvfb
    for keys in ctrl+c ctrl+Pause; do
        start_crown
        enter
        await_screen 2
        xdotool key "$keys"
        await_exit
        [ "$CODE" = 255 ] || fail "$keys: exit code $CODE, not 255"
        [ "$(cat "$WORK/out.txt")" = "^C" ] || fail "$keys: console: $(cat "$WORK/out.txt")"
        [ ! -s "$WORK/err.txt" ] || fail "standard error: $(cat "$WORK/err.txt")"
        echo "$keys at wait 2: ^C, exit code 255"
    done
    ;;

paced)
    need Xvfb xdotool import identify od awk "$CONVERT" "$COMPARE"
    make_reference
    start_xvfb
    # A frame takes about 12.7 s at this pace.
    start_crown --pace 5000 --record "$WORK/run.gif"
    await_screen 1
    expect_title "crown - press Enter to start - $LEAVE - recording run.gif"
    started=$SECONDS
    enter
    await_title "crown - frame 1/25 - Esc ends the run - recording run.gif"
    sleep 5
    before=$(cpu_ticks "$CROWN_PID")
    sleep 3
    after=$(cpu_ticks "$CROWN_PID")
    hz=$(getconf CLK_TCK)
    percent=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * t / hz / 3 }')
    echo "  CPU while paced at 5000: $((after - before)) ticks of 1/$hz s in 3 s = $percent %"
    if ldd "$CROWN" | grep -q 'libasan\|libtsan'; then
        # Every memory access checked (the presenter's look at the screen is 64,000 atomic
        # reads): the goal is the release build's.
        echo "  (sanitizer build: not held to the 5 % goal)"
    else
        awk -v p="$percent" 'BEGIN { exit !(p < 5) }' || fail "busy while paced: $percent % CPU"
    fi
    shoot && screen_of_shot 960x720+0+0 || fail "no screenshot of the window"
    cp "$WORK/screen.png" "$WORK/mid-frame.png"
    expect_mid_frame "$WORK/mid-frame.png" "$WORK/frames/wait-02.png"
    xdotool key Escape
    await_exit 5
    [ "$CODE" = 0 ] || fail "Esc mid-frame: exit code $CODE, not 0"
    [ $((SECONDS - started)) -lt 12 ] || fail "the run was not ended mid-frame"
    [ ! -s "$WORK/out.txt" ] || fail "console: $(cat "$WORK/out.txt")"
    [ ! -s "$WORK/err.txt" ] || fail "standard error: $(cat "$WORK/err.txt")"
    echo "Esc mid-frame: exit code 0"
    # The recording: complete, and as long as the run was shown.
    [ -f "$WORK/run.gif" ] && [ ! -e "$WORK/run.gif.part" ] || fail "no finished recording"
    shown=$(identify -format '%T\n' "$WORK/run.gif" | awk '{ s += $1 } END { print s }')
    frames=$(identify -format '%T\n' "$WORK/run.gif" | wc -l)
    # Whole seconds on the shell's clock: the run took less than one more than they count.
    awk -v s="$shown" -v t=$((SECONDS - started)) 'BEGIN { exit !(s >= 700 && s <= 100 * (t + 2)) }' ||
        fail "the recording lasts $shown hundredths"
    echo "recording: $frames frames, $shown hundredths of a second"
    ;;

show)
    # crown as a person starts it, with no arguments: paced so that the rendering takes about a
    # minute, the title saying at every moment what the program waits for.
    need Xvfb xdotool xprop import identify od awk "$CONVERT" "$COMPARE"
    make_reference
    start_xvfb
    XDG_PICTURES_DIR="$WORK/pictures" launch_crown
    expect_title "crown - press Enter to start - $LEAVE"
    enter
    await_title "crown - frame 1/25 - Esc ends the run" 5
    sleep 1  # of the 2.2 s frame 1 takes
    shoot && screen_of_shot 960x720+0+0 || fail "no screenshot of the window"
    cp "$WORK/shot.png" "$WORK/show.png"
    echo "a second into frame 1:"
    expect_mid_frame "$WORK/screen.png" "$WORK/frames/wait-02.png"
    for frame in $(seq 2 25); do
        await_title "crown - press Enter for frame $frame - $LEAVE"
        case $frame in
        3)
            # F12 at a wait: its file named for a few seconds, then the wait again.
            xdotool key F12
            await_picture "$WORK/pictures/crown"
            await_title "crown - saved $(basename "$PICTURE")" 5
            await_title "crown - press Enter for frame $frame - $LEAVE" 8
            ;;
        5)
            # Enter held: it answers the wait, and the frame waits for its release.
            xdotool keydown Return
            await_title "crown - frame 5/25 paused while Enter is held" 5
            xdotool keyup Return
            await_title "crown - frame 5/25 - Esc ends the run" 5
            continue
            ;;
        esac
        enter
    done
    await_title "crown - press Enter twice for the figures - $LEAVE"
    enter
    await_title "crown - press Enter for the figures - $LEAVE"
    enter
    await_title "crown - press Enter to quit"
    enter
    await_exit
    [ "$CODE" = 0 ] || fail "exit code $CODE, not 0"
    seconds=$(sed -n 's/^Rendering took \([0-9.]*\) s (25 frames, waits for Enter excluded)$/\1/p' "$WORK/out.txt")
    [ -n "$seconds" ] || fail "no rendering time on the console: $(cat "$WORK/out.txt")"
    # A minute of modelled work: never less, and more only when the machine cannot keep up.
    awk -v s="$seconds" 'BEGIN { exit !(s >= 55) }' || fail "the rendering took $seconds s, not a minute"
    awk -v s="$seconds" 'BEGIN { exit !(s <= 65) }' || echo "  (slower than the pace: a busy machine)"
    echo "the rendering took $seconds s; screenshot of frame 1 in $WORK/show.png"
    [ -n "${CROWN_SHOW_SHOT:-}" ] && cp "$WORK/show.png" "$CROWN_SHOW_SHOT"
    ;;

sharp)
    # Every screen row equally tall in the window, at 960 x 720 (3.6 window rows a screen
    # row), 800 x 600 (3) and 1440 x 1080 (5.4), measured on the border and the frame counter.
    need Xvfb xdotool import identify od awk "$CONVERT" "$COMPARE"
    make_reference
    XVFB_SCREEN=1600x1200x24
    start_xvfb
    start_crown
    enter
    await_screen 2
    xdotool windowmove --sync "$WIN" 0 0  # all of it on the screen, for the screenshots
    for size in 960x720 800x600 1440x1080 960x720; do
        width=${size%x*}
        height=${size#*x}
        xdotool windowsize --sync "$WIN" "$width" "$height"
        await_screen 2 "$size+0+0"
        echo "frame 1 at $size:"
        expect_equal_rows "$WORK/shot.png" "$width" "$height" "$WORK/frames/wait-02.png"
    done
    xdotool key ctrl+c
    await_exit
    [ "$CODE" = 255 ] || fail "exit code $CODE, not 255"
    ;;

shots)
    need Xvfb xdotool import identify "$CONVERT" "$COMPARE"
    make_reference
    start_xvfb
    # The default folder: the desktop's pictures folder, crown under it.
    XDG_PICTURES_DIR="$WORK/pictures" start_crown
    enter
    await_screen 2
    cp "$WORK/screen.png" "$WORK/window-screen.png"
    xdotool key F12
    await_picture "$WORK/pictures/crown"
    case "$(basename "$PICTURE")" in
    crown-[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9]-1.png) ;;
    *) fail "screenshot named $(basename "$PICTURE")" ;;
    esac
    # 4:3 with square pixels, as the window shows it: each screen pixel a block of 5 x 6.
    [ "$(identify -format '%wx%h' "$PICTURE")" = 1600x1200 ] || fail "screenshot is not 1600x1200"
    "$CONVERT" "$PICTURE" -sample '320x200!' "$WORK/shot-screen.png"
    "$CONVERT" "$WORK/shot-screen.png" -scale '1600x1200!' "$WORK/shot-blocks.png"
    differing=$("$COMPARE" -metric AE "$WORK/shot-screen.png" "$WORK/window-screen.png" null: 2>&1)
    [ "$differing" = 0 ] || fail "the screenshot differs from the window in $differing pixels"
    differing=$("$COMPARE" -metric AE "$PICTURE" "$WORK/shot-blocks.png" null: 2>&1)
    [ "$differing" = 0 ] || fail "the screenshot is not made of 5 x 6 blocks: $differing pixels"
    echo "F12 at wait 2: $(basename "$PICTURE"), the window's picture at 1600 x 1200"
    # Twenty presses in quick succession: every press a picture, none taken for the key's repeat.
    cp "$PICTURE" "$WORK/first-shot.png"
    rm "$WORK/pictures/crown/"*
    xdotool key --delay 0 $(printf 'F12 %.0s' $(seq 20))
    for _ in $(seq 50); do
        [ "$(ls "$WORK/pictures/crown" | wc -l)" -ge 20 ] && break
        sleep 0.1
    done
    count=$(ls "$WORK/pictures/crown" | wc -l)
    [ "$count" = 20 ] || fail "twenty quick presses of F12 saved $count pictures"
    for picture in "$WORK/pictures/crown/"*; do
        cmp -s "$picture" "$WORK/first-shot.png" || fail "$(basename "$picture") is not the screen"
    done
    echo "F12 pressed twenty times quickly: twenty pictures"
    enter
    await_screen 3
    xdotool key ctrl+c
    await_exit
    [ "$CODE" = 255 ] || fail "exit code $CODE, not 255"

    # The raw screen: the very PNG --frames saves.
    start_crown --raw-screen --shots "$WORK/raw"
    enter
    await_screen 2
    xdotool key F12
    await_picture "$WORK/raw"
    cmp -s "$PICTURE" "$WORK/frames/wait-02.png" ||
        fail "the --raw-screen screenshot is not the PNG --frames saves of the same screen"
    echo "F12 at wait 2 with --raw-screen: the PNG --frames writes"
    xdotool key ctrl+c
    await_exit
    [ "$CODE" = 255 ] || fail "exit code $CODE, not 255"

    # A folder that cannot be made: the reason on standard error, and the run goes on.
    : >"$WORK/in-the-way"
    start_crown --shots "$WORK/in-the-way/shots"
    xdotool key F12
    until grep -q '^crown: no screenshot: .*in-the-way' "$WORK/err.txt"; do
        kill -0 "$CROWN_PID" 2>/dev/null || fail "crown ended after F12"
        sleep 0.1
    done
    echo "F12 with no folder: $(cat "$WORK/err.txt")"
    enter
    await_screen 2
    xdotool key ctrl+c
    await_exit
    [ "$CODE" = 255 ] || fail "exit code $CODE, not 255"
    [ "$(wc -l <"$WORK/err.txt")" = 1 ] || fail "standard error: $(cat "$WORK/err.txt")"
    ;;

*)
    echo "unknown scenario $SCENARIO" >&2
    exit 2
    ;;
esac
echo "PASS: $SCENARIO"
