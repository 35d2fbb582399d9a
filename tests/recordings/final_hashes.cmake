# The world hash each recording in this folder ends on, checked by its replay test.
# Written by scripts/renew-recordings.sh: renew them with it, never by hand.
set(DT_RECORDING_HASH_camper_van_quest 1bf47d748c9d630d)
set(DT_RECORDING_HASH_parking_level 71352249bd222faf)
