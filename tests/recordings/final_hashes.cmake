# The world hash each recording in this folder ends on, checked by its replay test.
# Written by scripts/renew-recordings.sh: renew them with it, never by hand.
set(DT_RECORDING_HASH_camper_van_quest bd654fa9c224b15d)
set(DT_RECORDING_HASH_parking_level 6429e8f4f5f7925f)
