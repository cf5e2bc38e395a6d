#!/usr/bin/env bash
# Installs what is missing, builds the game and its data file, and starts it.
source "$(dirname "$0")/scripts/setup.sh"
exec "$BUILD/wobbin"
