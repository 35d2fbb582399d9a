# The world hash each recording in this folder ends on, checked by its replay test.
# Written by scripts/renew-recordings.sh: renew them with it, never by hand.
set(DT_RECORDING_HASH_camper_van_quest 013b0682e731c76c)
set(DT_RECORDING_HASH_parking_level 58c238a4fcacfefd)
