#!/usr/bin/env bash
# Synthesises every sound the game plays by name into assets/Sounds/<name>.ogg.
# Needs only sox (Debian: sox, libsox-fmt-all for the OGG Vorbis writer).
# sox runs with -R (repeatable mode: fixed random seed for noise/pluck and for the
# Ogg stream serial), so a re-run writes byte-identical files with the same sox/libvorbis.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-$ROOT/assets/Sounds}"
RATE=44100
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

SOX=(sox -R -V1)
# A new temporary file name (called in $(...), so it cannot keep a counter).
tmp() { mktemp -p "$WORK" XXXXXXXX.wav; }

# Frequency in Hz of a note name such as C4, F#5, Bb3 (A4 = 440 Hz).
freq() {
  awk -v n="$1" 'BEGIN {
    split("C C# D D# E F F# G G# A A# B", names, " ");
    letter = substr(n, 1, 1); rest = substr(n, 2); acc = "";
    if (substr(rest, 1, 1) == "#" || substr(rest, 1, 1) == "b") { acc = substr(rest, 1, 1); rest = substr(rest, 2) }
    for (i = 1; i <= 12; i++) if (names[i] == letter) semi = i - 1;
    if (acc == "#") semi++; if (acc == "b") semi--;
    midi = (rest + 1) * 12 + semi;
    printf "%.4f", 440 * 2 ^ ((midi - 69) / 12) }'
}

# One note of an instrument into file $1: instrument $2, note $3 (or R for a rest),
# duration $4 seconds (sounding length, the tail rings inside it).
note() {
  local out=$1 inst=$2 name=$3 dur=$4 f
  if [[ $name == R ]]; then "${SOX[@]}" -n -r $RATE -c 1 "$out" trim 0 "$dur"; return; fi
  f=$(freq "$name")
  local f2 f3 f4
  f2=$(awk -v f="$f" 'BEGIN{printf "%.4f", f*2}')
  f3=$(awk -v f="$f" 'BEGIN{printf "%.4f", f*3}')
  f4=$(awk -v f="$f" 'BEGIN{printf "%.4f", f*4.07}')
  case $inst in
    bell)   "${SOX[@]}" -n -r $RATE -c 1 "$out" synth "$dur" sine "$f" sine "$f2" sine "$f4" \
              remix 1v0.6,2v0.25,3v0.12 fade q 0.004 fade l 0 "$dur" "$(awk -v d="$dur" 'BEGIN{print d*0.97}')" ;;
    pluck)  "${SOX[@]}" -n -r $RATE -c 1 "$out" synth "$dur" pluck "$f" fade l 0 "$dur" "$(awk -v d="$dur" 'BEGIN{print d*0.6}')" ;;
    sitar)  "${SOX[@]}" -n -r $RATE -c 1 "$out" synth "$dur" pluck "$f" synth "$dur" sine amod 5.5 15 \
              overdrive 4 equalizer 2500 1q 4 lowpass 5000 fade l 0 "$dur" "$(awk -v d="$dur" 'BEGIN{print d*0.7}')" gain -6 ;;
    flute)  "${SOX[@]}" -n -r $RATE -c 1 "$out" synth "$dur" sine "$f" sine "$f2" sine "$f3" \
              remix 1v0.7,2v0.12,3v0.05 tremolo 5 12 fade h 0.06 "$dur" 0.12 ;;
    brass)  "${SOX[@]}" -n -r $RATE -c 1 "$out" synth "$dur" sawtooth "$f" lowpass 1800 lowpass 2600 \
              fade h 0.03 "$dur" 0.08 gain -3 ;;
    square) "${SOX[@]}" -n -r $RATE -c 1 "$out" synth "$dur" square "$f" lowpass 2200 fade h 0.005 "$dur" 0.04 gain -8 ;;
    buzz)   "${SOX[@]}" -n -r $RATE -c 1 "$out" synth "$dur" sawtooth "$f" synth "$dur" sine amod 9 30 lowpass 900 \
              fade h 0.01 "$dur" 0.06 ;;
    *) echo "unknown instrument $inst" >&2; exit 1 ;;
  esac
}

# A melody: instrument $2, then note:duration pairs; the notes follow one another.
melody() {
  local out=$1 inst=$2; shift 2
  local parts=() p
  for nd in "$@"; do p=$(tmp); note "$p" "$inst" "${nd%%:*}" "${nd##*:}"; parts+=("$p"); done
  if ((${#parts[@]} == 1)); then cp "${parts[0]}" "$out"; else "${SOX[@]}" "${parts[@]}" "$out"; fi
}

# A melody that starts $3 seconds late (for layering parts with mix).
late() {
  local out=$1 inst=$2 delay=$3; shift 3
  local m; m=$(tmp); melody "$m" "$inst" "$@"
  "${SOX[@]}" "$m" "$out" pad "$delay" 0
}

# Mixes inputs (each at its own gain already) into $1.
mix() { local out=$1; shift; if (($# == 1)); then cp "$1" "$out"; else "${SOX[@]}" -m "$@" "$out"; fi; }

# Final encoding: normalise to a peak of $3 dBFS and write OGG Vorbis at quality $4.
encode() {
  local in=$1 name=$2 peak=${3:--1} q=${4:-4}
  "${SOX[@]}" "$in" -C "$q" "$OUT/$name.ogg" norm "$peak"
}

# ---------------------------------------------------------------- short effects

fx_button_click() {
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  "${SOX[@]}" -n -r $RATE -c 1 "$a" synth 0.045 sine 1400-700 fade q 0.001 0.045 0.04
  "${SOX[@]}" -n -r $RATE -c 1 "$b" synth 0.012 whitenoise highpass 3000 fade q 0.001 0.012 0.011 gain -12
  mix "$m" "$a" "$b"; "${SOX[@]}" "$m" "$WORK/click.wav" pad 0 0.03
  encode "$WORK/click.wav" ButtonClick -3
}

fx_new_panel() {   # soft whoosh of the panel sliding in
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  "${SOX[@]}" -n -r $RATE -c 1 "$a" synth 0.45 pinknoise sinc 500-3500 fade h 0.2 0.45 0.25 gain -4
  "${SOX[@]}" -n -r $RATE -c 1 "$b" synth 0.45 sine 300-900 fade h 0.2 0.45 0.25 gain -16
  mix "$m" "$a" "$b"; encode "$m" NewPanel -4
}

fx_next_question() {  # two bright rising bell notes
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  melody "$a" bell E6:0.5
  late "$b" bell 0.11 B6:0.6
  mix "$m" "$a" "$b"; encode "$m" NextQuestion -3
}

fx_correct_answer() {  # major arpeggio with a sparkle on top
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  melody "$a" bell C6:0.08 E6:0.08 G6:0.08 C7:0.6
  late "$b" pluck 0.24 C5:0.6
  mix "$m" "$a" "$b"; encode "$m" CorrectAnswer -2
}

fx_wrong_answer() {  # two low buzzes going down
  local a; a=$(tmp)
  melody "$a" buzz D3:0.18 R:0.04 A2:0.38
  encode "$a" WrongAnswer -3
}

fx_negative_funny() {  # sad-trombone "wah wah wah waaah"
  local a b c d e m; a=$(tmp); b=$(tmp); c=$(tmp); d=$(tmp); e=$(tmp); m=$(tmp)
  local fa fb fc fd
  fa=$(freq G3); fb=$(freq F#3); fc=$(freq F3); fd=$(freq E3)
  "${SOX[@]}" -n -r $RATE -c 1 "$a" synth 0.38 sawtooth "$fa" lowpass 1200 fade h 0.05 0.38 0.12
  "${SOX[@]}" -n -r $RATE -c 1 "$b" synth 0.38 sawtooth "$fb" lowpass 1100 fade h 0.05 0.38 0.12
  "${SOX[@]}" -n -r $RATE -c 1 "$c" synth 0.38 sawtooth "$fc" lowpass 1000 fade h 0.05 0.38 0.12
  "${SOX[@]}" -n -r $RATE -c 1 "$d" synth 1.2 sawtooth "$fd" synth 1.2 sine fmod 6 \
      lowpass 900 tremolo 6 40 fade h 0.05 1.2 0.5
  "${SOX[@]}" "$a" "$b" "$c" "$d" "$e"
  encode "$e" NegativeFunny -3
}

fx_pop() {  # bubble pop
  local a; a=$(tmp)
  "${SOX[@]}" -n -r $RATE -c 1 "$a" synth 0.09 sine 350-1400 fade q 0.002 0.09 0.05 pad 0 0.05
  encode "$a" pop -3
}

fx_poof() {  # puff of smoke: noise burst with a falling body
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  "${SOX[@]}" -n -r $RATE -c 1 "$a" synth 0.55 brownnoise lowpass 2500 fade q 0.01 0.55 0.45
  "${SOX[@]}" -n -r $RATE -c 1 "$b" synth 0.35 sine 500-120 fade q 0.005 0.35 0.3 gain -8
  mix "$m" "$a" "$b"; encode "$m" Poof -3
}

fx_coin() {  # classic two-step coin ding plus a metal clink
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  melody "$a" square B5:0.07 E6:0.45
  "${SOX[@]}" -n -r $RATE -c 1 "$b" synth 0.5 sine 3520 sine 5280 sine 7100 remix 1v0.4,2v0.3,3v0.2 fade l 0 0.5 0.48 gain -12 pad 0.07 0
  mix "$m" "$a" "$b"; encode "$m" CoinDroppedInChest -3
}

fx_clock_ticking() {  # two seconds of tick-tock, restarted by the game while time runs out
  local tick tock beat parts=() i; tick=$(tmp); tock=$(tmp)
  "${SOX[@]}" -n -r $RATE -c 1 "$tick" synth 0.03 whitenoise sinc 2500-6000 synth 0.03 sine amod 2600 100 \
      fade q 0.0005 0.03 0.028 pad 0 0.47
  "${SOX[@]}" -n -r $RATE -c 1 "$tock" synth 0.03 whitenoise sinc 1200-3500 synth 0.03 sine amod 1700 100 \
      fade q 0.0005 0.03 0.028 gain -2 pad 0 0.47
  for i in 1 2; do parts+=("$tick" "$tock"); done
  beat=$(tmp); "${SOX[@]}" "${parts[@]}" "$beat"
  encode "$beat" ClockTicking -4
}

fx_alarm_clock() {  # mechanical bell ringing: fast striker over a two-tone bell
  local a; a=$(tmp)
  "${SOX[@]}" -n -r $RATE -c 1 "$a" synth 2.4 sine 1046 sine 1318 sine 2637 remix 1v0.5,2v0.35,3v0.15 \
      tremolo 16 90 fade q 0.01 2.4 0.3
  encode "$a" AlarmClock -4
}

fx_well_done() {  # cheerful jingle
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  melody "$a" pluck G5:0.12 C6:0.12 E6:0.12 G6:0.12 E6:0.12 G6:0.7
  late "$b" bell 0.48 C6:0.8
  mix "$m" "$a" "$b"; encode "$m" WellDone -2
}

fx_score_screen() {  # a calm chord arpeggio
  local a b c m; a=$(tmp); b=$(tmp); c=$(tmp); m=$(tmp)
  melody "$a" bell F5:1.4
  late "$b" bell 0.15 A5:1.25
  late "$c" bell 0.3 C6:1.1
  mix "$m" "$a" "$b" "$c"; encode "$m" ScoreScreen -3
}

fx_accomplishment() {  # brass fanfare: triplet pickup, then a held major chord
  local a b c d m; a=$(tmp); b=$(tmp); c=$(tmp); d=$(tmp); m=$(tmp)
  melody "$a" brass G4:0.12 G4:0.12 G4:0.12 C5:0.5 G4:0.25 C5:1.1
  late "$b" brass 1.23 E4:1.1
  late "$c" brass 1.23 G3:1.1
  late "$d" bell 1.23 C6:1.2 
  mix "$m" "$a" "$b" "$c" "$d"; encode "$m" Accomplishment -2
}

fx_level_down() {  # slow falling minor line
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  melody "$a" flute G4:0.3 F4:0.3 Eb4:0.3 D4:0.3 C4:0.8
  late "$b" flute 1.2 G3:0.8
  mix "$m" "$a" "$b"; encode "$m" LevelDown -3
}

fx_rank_up() {  # quick rising run with a twinkle
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  melody "$a" pluck C5:0.07 D5:0.07 E5:0.07 G5:0.07 A5:0.07 C6:0.5
  late "$b" bell 0.35 E6:0.4 G6:0.5
  mix "$m" "$a" "$b"; encode "$m" rank_up_jingle -2
}

fx_puzzle_correct() {  # wooden snap of the piece, then a small bell
  local a b m; a=$(tmp); b=$(tmp); m=$(tmp)
  "${SOX[@]}" -n -r $RATE -c 1 "$a" synth 0.06 sine 700-300 synth 0.06 pinknoise mix fade q 0.001 0.06 0.05
  late "$b" bell 0.05 A6:0.45
  mix "$m" "$a" "$b"; encode "$m" puzzle_correct_answer -3
}

fx_quit_game() {  # soft descending "bye"
  local a; a=$(tmp)
  melody "$a" bell G5:0.16 C5:0.6
  encode "$a" QuitGame -4
}

# ---------------------------------------------------------------- music loops
# A loop is rendered longer than its length L, then the tail past L is cross-faded
# into the head; the sample after the last one is thus the continuation of the last
# one and the loop point has no click. The drone's frequencies are multiples of 1/L Hz
# so its phase matches at the loop point too.

drone() {  # tanpura-like drone on Sa (note $3) and Pa for $2 seconds, frequencies snapped to 1/L
  local out=$1 len=$2 sa=$3 L=$4
  local f1 f2 f3 f4
  f1=$(awk -v f="$(freq "$sa")" -v L="$L" 'BEGIN{printf "%.6f", int(f*L+0.5)/L}')
  f2=$(awk -v f="$f1" -v L="$L" 'BEGIN{printf "%.6f", int(f*1.5*L+0.5)/L}')
  f3=$(awk -v f="$f1" -v L="$L" 'BEGIN{printf "%.6f", f*2}')
  f4=$(awk -v f="$f1" -v L="$L" 'BEGIN{printf "%.6f", f*0.5}')
  "${SOX[@]}" -n -r $RATE -c 1 "$out" synth "$len" sine "$f4" sine "$f1" sine "$f2" sine "$f3" \
      remix 1v0.30,2v0.35,3v0.18,4v0.12 lowpass 3000
}

loop_from() {  # $1 out, $2 rendered input (>= L + X seconds), $3 L seconds, $4 X cross-fade seconds
  local out=$1 in=$2 L=$3 X=$4 head tail body first
  head=$(tmp); tail=$(tmp); body=$(tmp); first=$(tmp)
  "${SOX[@]}" "$in" "$head" trim 0 "$X" fade t "$X"
  "${SOX[@]}" "$in" "$tail" trim "$L" "$X" fade t 0 "$X" "$X"
  "${SOX[@]}" "$in" "$body" trim "$X" "=$L"
  "${SOX[@]}" -m -v 1 "$head" -v 1 "$tail" "$first"   # -v 1: no 1/n scaling of a plain -m
  "${SOX[@]}" "$first" "$body" "$out"
}

# Bhupali (pentatonic Sa Re Ga Pa Dha) on D: D E F# A B.
music_main_menu() {
  local L=16 X=1.5 dr mel echo m loop
  dr=$(tmp); mel=$(tmp); echo=$(tmp); m=$(tmp); loop=$(tmp)
  drone "$dr" 18 D3 "$L"
  melody "$mel" sitar \
    D5:0.5 E5:0.5 F#5:1.0 A5:0.5 F#5:0.5 E5:1.0 \
    D5:0.5 B4:0.5 A4:1.0 B4:0.5 D5:0.5 E5:1.0 \
    F#5:0.5 A5:0.5 B5:1.0 A5:0.5 F#5:0.25 E5:0.25 D5:1.0 \
    E5:0.5 F#5:0.5 E5:0.5 D5:0.5 B4:0.5 A4:0.5 D5:1.0 R:2.0
  "${SOX[@]}" "$mel" "$echo" echo 0.8 0.7 190 0.25 gain -2
  "${SOX[@]}" -m -v 0.9 "$dr" -v 1.0 "$echo" "$m" trim 0 18
  loop_from "$loop" "$m" "$L" "$X"
  encode "$loop" Vareve_MainMenu -3 3
}

# The round's music: the same scale, livelier, over a drone and a soft tabla-like pulse.
music_round() {
  local L=12 X=1 dr mel echo beat drum thump parts=() m loop i
  dr=$(tmp); mel=$(tmp); echo=$(tmp); beat=$(tmp); m=$(tmp); loop=$(tmp); drum=$(tmp); thump=$(tmp)
  drone "$dr" 14 D3 "$L"
  melody "$mel" sitar \
    A4:0.25 B4:0.25 D5:0.5 E5:0.25 F#5:0.25 A5:0.5 F#5:0.25 E5:0.25 D5:0.5 E5:0.5 \
    F#5:0.25 A5:0.25 B5:0.5 A5:0.25 F#5:0.25 E5:0.5 D5:0.25 E5:0.25 F#5:0.5 E5:0.5 \
    D5:0.25 B4:0.25 A4:0.5 B4:0.25 D5:0.25 E5:0.5 F#5:0.25 E5:0.25 D5:0.5 B4:0.5 \
    A4:0.25 B4:0.25 D5:1.0 R:2.0
  "${SOX[@]}" "$mel" "$echo" echo 0.8 0.7 150 0.2 gain -2
  # dha (low thump) and ti (short tap), half a second per beat
  "${SOX[@]}" -n -r $RATE -c 1 "$thump" synth 0.25 sine 160-70 fade q 0.002 0.25 0.22 pad 0 0.25
  "${SOX[@]}" -n -r $RATE -c 1 "$drum" synth 0.08 sine 520-380 fade q 0.001 0.08 0.07 gain -6 pad 0 0.17
  for ((i = 0; i < 14; i++)); do parts+=("$thump" "$drum" "$drum"); done   # 0.5+0.25+0.25 = 1 s per bar
  "${SOX[@]}" "${parts[@]}" "$beat" trim 0 14 gain -8
  "${SOX[@]}" -m -v 0.9 "$dr" -v 1.0 "$echo" -v 0.8 "$beat" "$m" trim 0 14
  loop_from "$loop" "$m" "$L" "$X"
  encode "$loop" Vareve -3 3
}

fx_button_click; fx_new_panel; fx_next_question; fx_correct_answer; fx_wrong_answer
fx_negative_funny; fx_pop; fx_poof; fx_coin; fx_clock_ticking; fx_alarm_clock
fx_well_done; fx_score_screen; fx_accomplishment; fx_level_down; fx_rank_up
fx_puzzle_correct; fx_quit_game
music_main_menu; music_round

echo "wrote $(ls "$OUT"/*.ogg | wc -l) sounds to $OUT"
