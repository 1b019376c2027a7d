#pragma once
// Static values of the remote-configuration rules.

#include <string>

class FirebaseSetManager {
  public:
    // The country-based interstitial level rule is applied; false skips it.
    static inline bool IsCtrlByFbValue = true;
    // Stored "IsSetFbKeySuccess" (default false), read on first use.
    static bool IsSetFbKeySuccess();
    static inline std::string targetCountry = "IN";
};
