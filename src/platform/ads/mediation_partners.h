#pragma once
// The consent settings of the five mediation partner networks behind the ad stand-in. They only
// record what the game hands over, so that tests and the front end can see it. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Partner A: data-processing options (e.g. {"LDU"} with a country and a state code).
struct MediationPartnerA {
  std::vector<std::string> dataProcessingOptions;
  int country = -1;
  int state = -1;
  bool initialized = false;
  void setDataProcessingOptions(std::vector<std::string> options, int countryCode, int stateCode) {
    dataProcessingOptions = std::move(options);
    country = countryCode;
    state = stateCode;
  }
  void initialize() { initialized = true; }
};

// Partner B: a video network started with a game identifier; consent goes as metadata.
struct MediationPartnerB {
  std::string gameId;
  bool initialized = false;
  std::map<std::string, std::string> metaData;
  void initialize(std::string id) {
    gameId = std::move(id);
    initialized = true;
  }
  void setMetaData(const std::string& key, bool value) { metaData[key] = value ? "true" : "false"; }
};

// Partner C: one has-user-consent flag.
struct MediationPartnerC {
  std::optional<bool> hasUserConsent;
  void setHasUserConsent(bool consent) { hasUserConsent = consent; }
};

// Partner D: CCPA and GDPR values as integers (1 consent, 0 none).
struct MediationPartnerD {
  std::optional<int> ccpa;
  std::optional<int> gdpr;
  void setCcpaValue(int v) { ccpa = v; }
  void setGdprValue(int v) { gdpr = v; }
};

// Partner E: a consent status.
enum class PartnerConsentStatus { Unknown = 0, Accepted = 1, Denied = 2 };
struct MediationPartnerE {
  PartnerConsentStatus consentStatus = PartnerConsentStatus::Unknown;
  void setConsentStatus(PartnerConsentStatus s) { consentStatus = s; }
};

struct MediationPartners {
  MediationPartnerA partnerA;
  MediationPartnerB partnerB;
  MediationPartnerC partnerC;
  MediationPartnerD partnerD;
  MediationPartnerE partnerE;
};

}  // namespace eng
