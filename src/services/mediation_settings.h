#pragma once
// The consent the player gave for personalised ads: filled by the consent gate, handed to
// AdCalls::initialize.
struct MediationSettings {
  static inline bool userConsent = false;
};
