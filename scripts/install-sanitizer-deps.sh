#!/usr/bin/env bash
# Installs what scripts/fuzz.sh and scripts/sanitize.sh need on top of scripts/install-deps.sh:
# clang 14, its libFuzzer and sanitizer runtimes, and llvm-symbolizer for readable reports.
# Kept apart so that CI, which runs neither script, does not install them.
# Idempotent: only what is missing is installed.
set -euo pipefail

packages=(clang libclang-rt-14-dev llvm-14)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
