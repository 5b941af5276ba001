#!/usr/bin/env bash
# The real program on a real X server: the window maps with its title and
# size, pasting from an empty clipboard is harmless, a real click on the
# picture changes the attack, read back through the clipboard after a real
# click into the output box and Ctrl+C; a real drag of the attack onto the
# maximum-length box neither moves the attack nor drops it there; a real
# click on Deutsch gives German attacks, which reach the X clipboard as plain
# text only, without break spaces; dead keys of a German keyboard meet the
# same filters as typed keys; at scale factor 2 the whole window doubles;
# pastes ask other programs for text alone, however many formats they list,
# and read a long one only as far as the box takes it; and when the X server goes, the program ends as Qt ends it, with nothing
# reported lost under the sanitizers.
# Usage: xvfb_test.sh PATH_TO_VOSTRIMEL VERSION PATH_TO_SELECTION_OWNER
set -euo pipefail
program=$1
title="Vostrimel $2"
selection_owner=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/../scripts/xvfb-lib.sh"
app=
log=$(mktemp)
owner=
other_xvfb=
trap 'kill $app $owner $XVFB_PID $other_xvfb 2>/dev/null || true; rm -f "$log"' EXIT
start_xvfb 800x600x24 || fail "Xvfb did not start"
# The test's display takes no client without its cookie.
! XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 || fail "the display took a client without its cookie"

QT_QPA_PLATFORM=xcb "$program" &
app=$!
window=$(wait_for_window "$title") || true
[ -n "$window" ] || fail "no window titled '$title' was mapped"
read_geometry "$window"
[ "$WIDTH" = 309 ] && [ "$HEIGHT" = 124 ] || fail "window is ${WIDTH}x${HEIGHT}, not 309x124"

# The program has handled the input sent so far, a paste to its end: it
# answers for the primary selection (its own once a click selected the
# attack) only after the events before the question, and a paste holds it
# until done. A copy_attack sent before would take the clipboard for its
# placeholder while the paste is still to come, which would paste that.
input_handled() { timeout 5 xclip -o -selection primary >/dev/null 2>&1; }

# Nothing owns the clipboard or the selection yet: pasting either into the
# output box must change nothing and, above all, not crash.
click attack
xdotool key --clearmodifiers shift+Insert
xdotool click 2
wait_until input_handled || fail "the program did not answer after the pastes"
first=$(copy_attack) || fail "no attack was copied after pasting an empty clipboard"
kill -0 "$app" 2>/dev/null || fail "pasting an empty clipboard ended the program"
[ -n "$first" ] || fail "no attack was copied"
second=$(click_for_new_attack "$first")
[ "$second" != "$first" ] || fail "clicking the picture did not change the attack: $first"
[ -n "$second" ] || fail "no attack after the click"
kill -0 "$app" 2>/dev/null || fail "the program ended"

# The text of the maximum-length box, through the X primary selection: Home,
# then Shift+End selects all of it (keys without a character pass the filter).
# The selection is the box's once it holds digits.
primary=
primary_is_a_number() {
    primary=$(timeout 5 xclip -o -selection primary 2>/dev/null) && [[ $primary =~ ^[0-9]+$ ]]
}
read_max_length() {
    click max
    xdotool key --clearmodifiers Home shift+End
    wait_until primary_is_a_number || true
    echo "$primary"
}

# Drag the selected attack onto the maximum-length box; the press waits out
# the double-click time, or it would select a word instead.
click attack
sleep 0.8
xdotool mousedown 1
for step in $(seq 1 10); do
    point_at attack $((-step * 44 / 10)) $((step * 64 / 10))
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
kill -0 "$app" 2>/dev/null || fail "dragging the attack ended the program"
[ "$(read_max_length)" = 9 ] || fail "the maximum-length box took a drop: $(read_max_length)"
[ "$(copy_attack)" = "$second" ] || fail "dragging moved the attack: $(copy_attack)"

# A real click on Deutsch gives German attacks (all but 13 in 320 have a
# hyphen chain; a few clicks make sure: five missed one once in 10^7 runs,
# thirteen do once in 10^18). What the X clipboard offers is plain text
# only, without break spaces; the window tests check the words themselves.
click deutsch
german=
for _ in $(seq 13); do
    click picture
    attack=$(copy_attack)
    german+="$attack"$'\n'
    case "$attack" in *"- "*) fail "a break space was copied: $attack" ;; esac
    case "$attack" in *-*) break ;; esac
done
grep -q -- '-' <<<"$german" || fail "no German hyphen chain among: $german"
targets=$(timeout 5 xclip -o -selection clipboard -t TARGETS)
grep -q 'text/plain' <<<"$targets" || fail "no plain text among the copied flavours: $targets"
! grep -qE 'text/html|text/markdown' <<<"$targets" || fail "a rich-text flavour was copied: $targets"

# Dead keys with a German keyboard: the composed characters arrive through the
# input method, and meet the same filters.
setxkbmap -display "$DISPLAY" de
before=$(copy_attack)
click attack
xdotool key dead_circumflex o dead_acute e
[ "$(copy_attack)" = "$before" ] || fail "a dead key typed into the attack: $(copy_attack)"
click max
xdotool key dead_circumflex a dead_acute e dead_circumflex 5 dead_circumflex dead_circumflex
[ "$(read_max_length)" = 9 ] || fail "dead keys typed into the maximum-length box: $(read_max_length)"
# The filter still takes a typed digit.
click max
xdotool key 5
[ "$(read_max_length)" = 5 ] || fail "the maximum-length box took no digit: $(read_max_length)"
setxkbmap -display "$DISPLAY" us
kill "$app"
wait "$app" 2>/dev/null || true

# A high-DPI screen scales the whole window.
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$program" &
app=$!
window=$(wait_for_window "$title") || true
[ -n "$window" ] || fail "no window at scale factor 2"
read_geometry "$window"
[ "$WIDTH" = 618 ] && [ "$HEIGHT" = 248 ] || fail "at scale 2 the window is ${WIDTH}x${HEIGHT}, not 618x248"
kill "$app"
wait "$app" 2>/dev/null || true

# Pastes from other programs. One whose primary selection lists 4 900
# formats, most of them no atoms at all, is asked for text alone, never for
# the names of what it lists (Qt's own paste asked for each name, held the
# window 9 s and logged "atomName: bad atom" each time): the middle click
# pastes nothing and the box takes the next key at once.
QT_QPA_PLATFORM=xcb "$program" 2>"$log" &
app=$!
window=$(wait_for_window "$title") || fail "no window for the pastes"
read_geometry "$window"
owner_output=$(mktemp)
"$selection_owner" 4900 7 >"$owner_output" &
owner=$!
wait_until grep -q owning "$owner_output" || fail "the selection owner did not start"
click max
xdotool key BackSpace
xdotool click 2
[ "$(read_max_length)" = 7 ] || fail "the owner's 7 was not pasted: $(read_max_length)"
kill "$owner" 2>/dev/null || true
rm -f "$owner_output"
! grep -q 'bad atom' "$log" ||
    fail "the names of the owner's formats were asked: $(grep -c 'bad atom' "$log") times"
# One that answers the request for text with another type (INTEGER) gives
# no text: the paste is refused as an empty selection is, and the empty box
# takes the digit typed next. (The box is emptied first: a click that
# selects its digit makes the program the selection's owner.)
click max
xdotool key BackSpace
"$selection_owner" 1 6 INTEGER >"$owner_output" &
owner=$!
wait_until grep -q owning "$owner_output" || fail "the INTEGER selection owner did not start"
xdotool click 2
xdotool key 5
[ "$(read_max_length)" = 5 ] || fail "a selection of type INTEGER was pasted: $(read_max_length)"
kill "$owner" 2>/dev/null || true
rm -f "$owner_output"
# Ten megabytes from another program are read as far as the attack box takes them.
head -c 10000000 /dev/zero | tr '\0' x | xclip -selection clipboard -i
click attack
xdotool key --clearmodifiers shift+Insert
WAIT_SECONDS=10 wait_until input_handled || fail "the program did not answer after a paste of ten megabytes"
pasted=$(copy_attack)
[ "${#pasted}" = 32767 ] && [ "$pasted" = "$(printf 'x%.0s' $(seq 32767))" ] ||
    fail "ten megabytes pasted into the attack box gave ${#pasted} characters"
kill "$app"
wait "$app" 2>/dev/null || true

# An owner that sends its text in pieces (INCR), one a second without end,
# holds a paste no longer than one wait for an answer in all (5 s, Qt's):
# the box gets what came by then, and the window answers again.
QT_QPA_PLATFORM=xcb "$program" &
app=$!
window=$(wait_for_window "$title") || fail "no window for the slow paste"
read_geometry "$window"
owner_output=$(mktemp)
"$selection_owner" --slow 1 7 >"$owner_output" &
owner=$!
wait_until grep -q owning "$owner_output" || fail "the slow selection owner did not start"
click max
xdotool key BackSpace
xdotool click 2
primary_is_pieces() {
    primary=$(timeout 5 xclip -o -selection primary 2>/dev/null) && [[ $primary == 7x* ]]
}
click max
xdotool key --clearmodifiers Home shift+End
# (Each question for the selection waits up to 5 s while the window is held.)
deadline=$((SECONDS + 30))
until primary_is_pieces; do
    [ "$SECONDS" -lt "$deadline" ] || fail "a paste in slow pieces still held the window after 30 s"
    sleep 0.05
done
kill "$owner" 2>/dev/null || true
owner=
kill "$app"
wait "$app" 2>/dev/null || true

# Told its display with -display, the program pastes from that display's
# owner, not from the one of DISPLAY's: each display's owner offers a digit.
first_display=$DISPLAY
first_xvfb=$XVFB_PID
start_xvfb 800x600x24 || fail "a second Xvfb did not start"
other_xvfb=$XVFB_PID
XVFB_PID=$first_xvfb
DISPLAY=$first_display "$selection_owner" 1 4 >"$owner_output" &
owner=$!
wait_until grep -q owning "$owner_output" || fail "the selection owner of DISPLAY did not start"
second_output=$(mktemp)
"$selection_owner" 1 6 >"$second_output" &
second_owner=$!
wait_until grep -q owning "$second_output" || fail "the selection owner of -display did not start"
second_display=$DISPLAY
DISPLAY=$first_display QT_QPA_PLATFORM=xcb "$program" -display "$second_display" &
app=$!
window=$(wait_for_window "$title") || fail "no window on the display given with -display"
read_geometry "$window"
click max
xdotool key BackSpace
xdotool click 2
pasted=$(read_max_length)
kill "$second_owner" "$owner" 2>/dev/null || true
owner=
rm -f "$owner_output" "$second_output"
[ "$pasted" = 6 ] || fail "with -display the paste came from another display: '$pasted', not 6"
kill "$app"
wait "$app" 2>/dev/null || true
kill "$other_xvfb" 2>/dev/null || true
other_xvfb=
export DISPLAY=$first_display

# The X server goes while the program runs: Qt ends it with status 1 and
# one line, and the sanitizers find nothing lost but fontconfig's
# configuration, which Qt gives back only at a normal end (lsan.supp).
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    QT_QPA_PLATFORM=xcb "$program" 2>"$log" &
app=$!
wait_for_window "$title" >/dev/null || fail "no window before the X server goes"
kill "$XVFB_PID"
status=0
wait "$app" || status=$?
app=
[ "$status" = 1 ] && ! grep -q 'LeakSanitizer' "$log" || {
    cat "$log" >&2
    fail "after the X server went, status $status (Qt ends the program with 1), or a leak"
}
echo "first:  $first"
echo "second: $second"
