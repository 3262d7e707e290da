#!/bin/bash
# Damaged data files against the real game: a damaged sprite sheet or font
# stops start-up with a message naming the file and what is wrong with it,
# and exit status 1; a
# damaged sound leaves the game silent but playable. Never a signal, never a
# hang. Needs GAME, PROBE and REPO (see harness.sh).
source "$(dirname "$0")/harness.sh"

sheet=bmp/spritesheet.bmp
font_file=bmp/font.pcx
sound=wav/bgsound.wav

# patch FILE OFFSET BYTE...: overwrites bytes (two hex digits each) in place.
patch() {
    local file=$1 offset=$2
    shift 2
    local escaped=""
    for byte in "$@"; do escaped="$escaped\\x$byte"; done
    printf "$escaped" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

cut_at() {
    local file=$1 size=$2
    head -c "$size" "$file" >"$file.cut" && mv "$file.cut" "$file"
}

# Replaces a PCX picture's pixels with black, keeping header and palette: a
# sound picture, but one that holds no glyph.
blank_pcx() {
    local file=$1
    local bytes_per_line rows
    bytes_per_line=$(od -An -tu2 -j66 -N2 "$file" | tr -d ' ')
    rows=$(( $(od -An -tu2 -j10 -N2 "$file" | tr -d ' ') - $(od -An -tu2 -j6 -N2 "$file" | tr -d ' ') + 1 ))
    local line="" left=$bytes_per_line
    while [ $left -ge 63 ]; do line="$line\\xff\\x00"; left=$((left - 63)); done
    if [ $left -gt 0 ]; then line="$line\\x$(printf '%02x' $((0xc0 + left)))\\x00"; fi
    {
        head -c 128 "$file"
        for ((row = 0; row < rows; row++)); do printf "$line"; done
        tail -c 769 "$file"
    } >"$file.blank"
    mv "$file.blank" "$file"
}

# damage FOLDER FILE HOW: applies one row of the table to FILE in FOLDER.
damage() {
    local folder=$1 file=$2 how=$3
    local path="$folder/$file"
    local size
    size=$(stat -c %s "$path")
    case $how in
        none-damaged) ;;
        missing) rm "$path" ;;
        empty) : >"$path" ;;
        cut-at-*) cut_at "$path" "${how#cut-at-}" ;;
        cut-in-half) cut_at "$path" $((size / 2)) ;;
        one-byte-short) cut_at "$path" $((size - 1)) ;;
        directory) rm "$path" && mkdir "$path" ;;
        unreadable) chmod 000 "$path" ;;
        # sprite sheet
        bmp-signature) patch "$path" 0 42 58 ;;
        bmp-65536-a-side) patch "$path" 18 00 00 01 00 00 00 01 00 ;;
        bmp-32768-a-side) patch "$path" 18 00 80 00 00 00 80 00 00 ;;
        bmp-top-down) patch "$path" 22 38 ff ff ff ;;
        bmp-too-narrow) patch "$path" 18 90 01 00 00 ;;
        bmp-pixel-offset) patch "$path" 10 ff ff ff 7f ;;
        bmp-rle8-on-24-bit-data) patch "$path" 28 08 00 01 00 00 00 ;;
        # font
        pcx-signature) patch "$path" 0 00 ;;
        pcx-65536-wide) patch "$path" 4 00 00 00 00 ff ff ;;
        pcx-xmin-past-xmax) patch "$path" 4 f0 ff ;;
        pcx-65535-byte-lines) patch "$path" 66 ff ff ;;
        pcx-four-planes) patch "$path" 65 04 ;;
        pcx-no-glyph) blank_pcx "$path" ;;
        # sound
        wav-signature) patch "$path" 0 52 49 46 58 ;;
        wav-24-bit) patch "$path" 34 18 00 ;;
        wav-six-channels) patch "$path" 22 06 00 ;;
        wav-rate-0) patch "$path" 24 00 00 00 00 ;;
        wav-data-2-gib) patch "$path" 40 ff ff ff 7f ;;
        wav-float) patch "$path" 20 03 00 ;;
        *) echo "unknown damage $how" >&2; exit 2 ;;
    esac
}

# Runs the game on one damaged file; GAME_PREFIX applies for unreadable files
# when running as root, which no permission bit stops.
run_damaged() {
    local folder=$1 file=$2 how=$3
    damage "$folder" "$file" "$how"
    if [ "$how" = unreadable ] && [ "$(id -u)" -eq 0 ]; then
        cp "$GAME" "$folder/kestrelle"
        chmod 755 "$folder/kestrelle"
        GAME="$folder/kestrelle" GAME_PREFIX="setpriv --reuid=65534 --regid=65534 --clear-groups" \
            start_game "$folder"
    else
        start_game "$folder"
    fi
}

# expect_refusal FILE HOW REASON: the message is "Error loading FILE: REASON".
expect_refusal() {
    local file=$1 how=$2 reason=$3
    local folder
    folder=$(make_game_folder "$(basename "$file")-$how")
    run_damaged "$folder" "$file" "$how"
    if ! wait_for_exit 20; then
        fail "$file $how: still running after 20 s"
        return
    fi
    if [ "$game_status" != 1 ]; then
        fail "$file $how: exit status $game_status, not 1"
    elif ! grep -qxF "Error loading $file: $reason" "$folder/stdout"; then
        fail "$file $how: not \"Error loading $file: $reason\"; it said: $(head -c 300 "$folder/stdout")"
    else
        echo "ok: $file $how -> \"$(head -n 1 "$folder/stdout")\", status 1"
    fi
}

expect_silent_play() {
    local how=$1
    local folder
    folder=$(make_game_folder "sound-$how")
    run_damaged "$folder" "$sound" "$how"
    local played=no
    if wait_until 15 intro_showing; then
        point_at_game
        press space
        if wait_until 10 title_showing && play_one_game "$folder"; then
            played=yes
            press Escape
        fi
    fi
    if ! wait_for_exit 15; then
        fail "$sound $how: still running after the test's keys"
        return
    fi
    if [ $played != yes ]; then
        fail "$sound $how: did not reach the title and play a game (status $game_status)"
    elif [ "$game_status" != 0 ]; then
        fail "$sound $how: exit status $game_status, not 0"
    elif [ -s "$folder/stdout" ] && grep -qv -e '^r=' -e '^-\?[0-9]' "$folder/stdout"; then
        fail "$sound $how: unexpected output: $(grep -v -e '^r=' -e '^-\?[0-9]' "$folder/stdout" | head -n 3)"
    else
        echo "ok: $sound $how -> played a game, status 0"
    fi
}

start_x_server

damaged="the file is damaged"
sheet_refusals=(
    "missing|the file is missing"
    "empty|$damaged (too short for a BMP header)"
    "cut-at-10|$damaged (too short for a BMP header)"
    "cut-at-40|$damaged (too short for a BMP header)"
    "cut-at-54|$damaged (pixel data cut short)"
    "cut-in-half|$damaged (pixel data cut short)"
    "one-byte-short|$damaged (pixel data cut short)"
    "directory|it is a folder, not a file"
    "unreadable|the file cannot be read (Permission denied)"
    "bmp-signature|$damaged (not a BMP file)"
    "bmp-65536-a-side|$damaged (picture too large)"
    "bmp-32768-a-side|$damaged (picture too large)"
    "bmp-top-down|$damaged (picture too large)"
    "bmp-too-narrow|the picture is 400 by 200 pixels; at least 500 by 200 are needed"
    "bmp-pixel-offset|$damaged (pixel data offset outside the file)"
    "bmp-rle8-on-24-bit-data|$damaged (compressed run outside the picture)"
)
for row in "${sheet_refusals[@]}"; do
    expect_refusal "$sheet" "${row%%|*}" "${row#*|}"
done

font_refusals=(
    "missing|the file is missing"
    "empty|$damaged (too short for a PCX header)"
    "cut-at-64|$damaged (too short for a PCX header)"
    "cut-at-128|$damaged (pixel data cut short)"
    "cut-at-1000|$damaged (pixel data cut short)"
    "one-byte-short|$damaged (256-colour palette missing)"
    "directory|it is a folder, not a file"
    "unreadable|the file cannot be read (Permission denied)"
    "pcx-signature|$damaged (not a PCX file)"
    "pcx-65536-wide|$damaged (picture too large)"
    "pcx-xmin-past-xmax|$damaged (negative picture size)"
    "pcx-65535-byte-lines|$damaged (scan line length does not fit the width)"
    "pcx-four-planes|$damaged (unsupported bits per pixel)"
    "pcx-no-glyph|$damaged (no glyph in the font picture)"
)
for row in "${font_refusals[@]}"; do
    expect_refusal "$font_file" "${row%%|*}" "${row#*|}"
done

# The shipped files first: the baseline every damaged sound is held to.
expect_silent_play none-damaged
for how in missing empty cut-at-20 cut-at-44 cut-in-half directory unreadable \
    wav-signature wav-24-bit wav-six-channels wav-rate-0 wav-data-2-gib wav-float; do
    expect_silent_play "$how"
done

report
