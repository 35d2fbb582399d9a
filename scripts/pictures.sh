#!/usr/bin/env bash
# Makes the pictures in docs/ again from the scripts in docs/pictures/ (play --script), at
# 960 x 540 and without sound; offscreen when there is no display. See docs/frontend.md.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each picture starts from a first run's saved data, not the progress of whoever runs this.
saved=$(mktemp -d)
trap 'rm -rf "$saved"' EXIT
play() {
  rm -rf "${saved:?}"/*
  ./scripts/play.sh --mute --set window.width=960 --set window.height=540 \
    --set dataFolder="$saved" --out docs "$@"
}
play --scene Sandbox --frames 120 --screenshot docs/sandbox.png
play --scene VehicleYard --script docs/pictures/vehicle-yard.play
play --scene DrivingYard --script docs/pictures/driving.play
play --scene Services --script docs/pictures/ad-overlay.play
play --scene CamperVanMode --script docs/pictures/quests.play
play --scene DrivingYard --script docs/pictures/on-foot.play
play --scene CamperVanMode --script docs/pictures/big-map.play
play --scene Garage --script docs/pictures/showroom.play
play --scene CharacterSelection --script docs/pictures/character-selection.play
play --scene NamePanel --script docs/pictures/name-panel.play
play --scene ParkingMode --script docs/pictures/parking.play
play --scene Day_Car --script docs/pictures/day-car.play
play --scene CamperVanMode --script docs/pictures/camera-van.play
play --scene CamperVanMode --script docs/pictures/camera-wall.play
play --scene VehicleYard --script docs/pictures/look-back.play
play --scene DrivingYard --script docs/pictures/controls-panel.play
play --scene Day_Car --script docs/pictures/day-car-top-down.play
# The start of the game from launch: no --scene, so play starts on the consent scene.
play --script docs/pictures/startup.play
