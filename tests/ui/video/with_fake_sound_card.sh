#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program with a sound card of its own: a private PulseAudio server whose null
# output is fed by a 440 Hz sine, and the monitor of that output remapped as the default
# microphone. (A sine source module feeds GStreamer's PulseAudio input only a fraction of real
# time here; the remapped monitor keeps real time.) Works as root, as in CI.
# Usage: with_fake_sound_card.sh PROGRAM [ARGS...]
set -euo pipefail
for tool in pulseaudio pactl; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)" >&2; exit 1; }
done
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$runtime PULSE_RUNTIME_PATH=$runtime/pulse
stop() {
  pulseaudio --kill 2>/dev/null || true
  rm -rf "$runtime"
}
trap stop EXIT
pulseaudio --daemonize=yes --exit-idle-time=-1 -n --use-pid-file=yes \
  --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix 2>/dev/null
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl load-module module-sine sink=nullsink frequency=440 >/dev/null
pactl load-module module-remap-source master=nullsink.monitor source_name=mic \
  source_properties=device.description=Micro >/dev/null
pactl set-default-source mic
pactl set-default-sink nullsink
"$@"
