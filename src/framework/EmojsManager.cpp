/*
 * Replaces code words such as "0x1F44D" in a text by the UTF-8 bytes of the character they number.
 * The constructor builds the table once from kCodes, and CoverToEmojoStr then scans a copy of the
 * text for one code after another.
 */
#include "framework/EmojsManager.h"

#include <cstdlib>

namespace GameFrameWork {

namespace {

// No code here is the beginning of another. If one is ever added, the longer code must come first,
// or the shorter one would replace its front part.
constexpr const char* kCodes[] = {"0x1F606", "0x1F60F", "0x1F381", "0x1F389", "0x1F451", "0x1F684",
                                  "0x1F3AE", "0x1F335", "0x263A",  "0x1F9E0", "0x1F609", "0x1F4AA",
                                  "0x1F61D", "0x1F6BF", "0x1F4A4", "0x1F321", "0x1F44D", "0x1F393",
                                  "0x1F4A1", "0x1F31B", "0x1F914", "0x1F9DA", "0x1F92D", "0x1F47B",
                                  "0x1F340", "0x1F493", "0x1F338", "0x1F917", "0x2600",  "0x1F33B",
                                  "0x1F34E", "0x1F496", "0x1F33A", "0x1F440", "0x2728"};

// The size of the code point picks one to four bytes: 0x263A becomes E2 98 BA, and 0x1F44D becomes
// F0 9F 91 8D.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

EmojsManager::EmojsManager() {
    for (const char* code : kCodes)
        table_.emplace_back(code, Utf8(static_cast<char32_t>(std::strtoul(code + 2, nullptr, 16))));
}

EmojsManager* EmojsManager::GetInstance() {
    static EmojsManager instance;
    return &instance;
}

std::string EmojsManager::CoverToEmojoStr(std::string_view str) const {
    std::string out(str);
    for (const auto& [code, character] : table_) {
        // The search goes on behind the inserted character, so its bytes are not scanned again. A
        // code is matched inside longer text too: "0x1F44DA" leaves an "A" after the character.
        for (size_t at = out.find(code); at != std::string::npos;
             at = out.find(code, at + character.size()))
            out.replace(at, code.size(), character);
    }
    return out;
}

}  // namespace GameFrameWork
