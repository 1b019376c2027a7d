/*
 * Reads the stored consent string, classifies it and reports the result as one event.
 * HandleGDPRAbout fetches the string over the native bridge, String2Unicode expands it into bit
 * text, and SendPrivacyEvent picks the choice by bit position. The preference "GDPR_TCF_HAVE_SEND"
 * is set after the event is sent, so a string that is missing or does not decode leaves a later
 * call free to try again.
 */
#include "sdk/consent/GDPRTcfTools.h"

#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Preferences.h"
#include "sdk/facade/MySdkTool.h"

GDPRTcfTools* GDPRTcfTools::GetInstance() {
    static GDPRTcfTools instance;
    return &instance;
}

std::string GDPRTcfTools::GetTcfString() const {
    return engine::NativeBridge::Call<std::string>(JavaClassName, "getTcfString");
}

void GDPRTcfTools::HandleGDPRAbout() {
    const int sent = engine::Preferences::GetInt("GDPR_TCF_HAVE_SEND", 0);
    engine::Log::Info("tcf have send:" + std::to_string(sent));
    if (sent == 1) return;
    const std::string source = GetTcfString();
    if (source.empty()) return;
    const std::string bits = String2Unicode(source);
    // Too short to hold the purposes: unread, so the next report tries again.
    if (bits.size() < 186) {
        engine::Log::Error("tcf consent string is too short to read the choice");
        return;
    }
    SendPrivacyEvent(bits);
}

std::string GDPRTcfTools::String2Unicode(const std::string& source) {
    // With no '.', find gives npos and substr keeps the whole text.
    std::string core = source.substr(0, source.find('.'));
    for (char& c : core) {
        // Maps the URL-safe base64 letters to the standard alphabet searched below.
        if (c == '_') c = '/';
        if (c == '-') c = '+';
    }
    while (core.size() % 4 != 0) core.push_back('=');
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bits;
    for (char c : core) {
        if (c == '=') break;
        const size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) {
            engine::Log::Error("tcf consent string does not decode: " + source);
            return {};
        }
        // Six bits per character: 'C' is index 2 and becomes "000010".
        for (int b = 5; b >= 0; --b) bits.push_back(((value >> b) & 1) ? '1' : '0');
    }
    // Whole bytes only, as decoding gives them.
    bits.resize(bits.size() / 8 * 8);
    return bits;
}

void GDPRTcfTools::SendPrivacyEvent(const std::string& str) {
    const auto bit = [&](size_t i) { return i < str.size() && str[i] == '1'; };
    std::string choice;
    bool acceptAll = false;
    // Positions count from 0. This test comes first, so the acceptance bits are not looked at for
    // "Continue".
    if (bit(107) && !bit(106)) {
        choice = "Continue";
    } else {
        // One '0' among these 19 positions (140, 152 to 161, and 177 to 185 without 179) makes it
        // "Confirm choice".
        acceptAll = bit(140);
        for (size_t i = 152; i <= 161; ++i) acceptAll = acceptAll && bit(i);
        for (size_t i = 177; i <= 185; ++i)
            if (i != 179) acceptAll = acceptAll && bit(i);
        choice = acceptAll ? "Accept All" : "Confirm choice";
    }
    MySdkTool::GetInstance()->MyTGAEvent("gga_GDPR_TCF", {"button"}, {choice}, true, false);
    engine::Preferences::SetInt("GDPR_TCF_HAVE_SEND", 1);
    engine::Log::Info("tcf gga_GDPR_TCF button " + choice);
    if (choice != "Continue")
        engine::Log::Info(std::string("tcf Is Accept All :") + (acceptAll ? "True" : "False"));
}
