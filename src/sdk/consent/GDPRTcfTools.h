#pragma once
// The consent string of the IAB framework that the SDK's consent screen
// stores, and the one analytics event that reports the player's choice.

#include <string>

class GDPRTcfTools {
  public:
    static constexpr const char* JavaClassName = "com.velunor.GDPRTcf.GDPRTcfTools";
    static GDPRTcfTools* GetInstance();
    // The stored consent string; empty when there is none.
    std::string GetTcfString() const;
    // Sends "gga_GDPR_TCF" once per install, when a consent string exists.
    void HandleGDPRAbout();
    // The core segment of `source` as a text of '0' and '1', most significant bit first.
    static std::string String2Unicode(const std::string& source);
    // Classifies the bit text ("Continue", "Accept All", "Confirm choice") and sends it.
    void SendPrivacyEvent(const std::string& str);
};
