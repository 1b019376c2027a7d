/*
 * Turns the text of a reward link into a packet of key/value pairs. ParseDataToPacket cuts out the
 * payload, undoes its URL escapes and has Decrypt shift it back; the packet's constructor then
 * splits the plaintext and checks the reserved keys. The cipher and the game version are static
 * state shared by all calls, so SetCipher and Init must have run before a link is parsed. Failures
 * come back as an absent value or as a code inside the packet.
 */
#include "sdk/deeplink/DeepLinkHelper.h"

#include <charconv>
#include <set>

#include "engine/Log.h"

namespace VELUNOR::DeepLink {

namespace {

// Empty pieces are dropped, so "a__b" split at '_' gives "a" and "b". The views point into the
// given text, which must outlive them.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // When no separator is left, end becomes the size and start passes it, which ends the loop; an
    // empty text yields no parts.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" stops early and is refused, as is a number too large
    // for int. A leading minus is accepted.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}

// "yyyyMMddHHmm", further characters ignored; seconds 0, local time.
std::optional<engine::DateTime> LinkTime(std::string_view text) {
    if (text.size() < 12) return std::nullopt;
    int n[5] = {};
    // Offset and length of year, month, day, hour and minute: "202405311830" reads as 2024, 5, 31,
    // 18 and 30.
    const size_t at[5][2] = {{0, 4}, {4, 2}, {6, 2}, {8, 2}, {10, 2}};
    for (int i = 0; i < 5; ++i) {
        // Digits are tested first because WholeNumber would take "-5"; after the test it cannot
        // fail on these short parts, so its result is dereferenced unchecked.
        const std::string_view part = text.substr(at[i][0], at[i][1]);
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        n[i] = *WholeNumber(part);
    }
    // Year and month are tested before DaysInMonth is asked about them. "202302290000" fails here,
    // as that February has 28 days.
    if (n[0] < 1 || n[1] < 1 || n[1] > 12 || n[2] < 1 ||
        n[2] > engine::DateTime::DaysInMonth(n[0], n[1]) || n[3] > 23 || n[4] > 59)
        return std::nullopt;
    return engine::DateTime(n[0], n[1], n[2], n[3], n[4], 0, 0, engine::DateTimeKind::Local);
}

void ReplaceAll(std::string& text, std::string_view from, char to) {
    // The search resumes after the character just written, so a replacement is not scanned again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        text.replace(at, from.size(), 1, to);
}

}  // namespace

// ---------------------------------------------------------------- packet

DeepLinkInfoPacket::DeepLinkInfoPacket(int errorCode) {
    Fail(errorCode);
}

DeepLinkInfoPacket::DeepLinkInfoPacket(std::string_view dataStr) {
    // False from Read means code 3. Read itself sets codes 1 and 2 and returns true, so that they
    // are not overwritten here.
    if (!Read(dataStr)) Fail(3);
}

void DeepLinkInfoPacket::Fail(int code) {
    isValid = false;
    invalidCode = code;
}

bool DeepLinkInfoPacket::Read(std::string_view dataStr) {
    for (std::string_view piece : SplitDroppingEmpty(dataStr, '_')) {
        const std::vector<std::string_view> parts = SplitDroppingEmpty(piece, '*');
        // A key without a value, such as "id*", is refused, and so is a repeated key. Parts after
        // the second are ignored: "id*A*B" stores A.
        if (parts.size() < 2) return false;
        if (!mDataMap.emplace(std::string(parts[0]), std::string(parts[1])).second) return false;
    }
    for (const char* key : {KeyId, KeyStartTime, KeyEndTime, KeyVersion})
        if (!mDataMap.count(key)) {
            Fail(1);  // the map keeps every pair
            return true;
        }
    mId = mDataMap[KeyId];
    // These references point into the map, so the reserved keys may be erased only after the last
    // use of them.
    const std::string& start = mDataMap[KeyStartTime];
    const std::string& end = mDataMap[KeyEndTime];
    // A "0" at either end switches the whole window off, and the other end is then not parsed.
    mIsHaveTimeLimited = start != "0" && end != "0";
    if (mIsHaveTimeLimited) {
        std::optional<engine::DateTime> from = LinkTime(start), to = LinkTime(end);
        if (!from || !to) return false;
        mStartTime = *from;
        mEndTime = *to;
    }
    std::optional<int> version = WholeNumber(mDataMap[KeyVersion]);
    if (!version) return false;
    mVersion = *version;
    // A link for version 3 fails in a game of version 2 and passes in 3. The fields read so far
    // stay filled either way.
    if (DeepLinkHelper::GameVersion < mVersion) Fail(2);
    for (const char* key : {KeyId, KeyStartTime, KeyEndTime, KeyVersion}) mDataMap.erase(key);
    return true;
}

std::vector<std::string> DeepLinkInfoPacket::GetAllKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : mDataMap) keys.push_back(key);
    return keys;
}

std::string DeepLinkInfoPacket::GetData(const std::string& key) const {
    auto it = mDataMap.find(key);
    return it == mDataMap.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------- helper

void DeepLinkHelper::Init(int appVersion) {
    EncryptMap.clear();
    for (size_t i = 0; i < EncryptKeys.size(); ++i)
        EncryptMap[EncryptKeys[i]] = static_cast<int>(i);
    GameVersion = appVersion;
}

bool DeepLinkHelper::SetCipher(std::string_view keys, int offset) {
    const std::set<char> distinct(keys.begin(), keys.end());
    if (keys.size() != AlphabetSize || distinct.size() != AlphabetSize || offset < 0) {
        engine::Log::Error(
            "deeplink: the link alphabet must be 65 distinct characters and the "
            "offset not negative; links cannot be read");
        EncryptKeys.clear();
        EncryptMap.clear();
        return false;
    }
    EncryptKeys = keys;
    EncryptOffset = offset;
    // Rebuilds the index for the new alphabet while keeping the stored version.
    Init(GameVersion);
    return true;
}

std::optional<std::string> DeepLinkHelper::Decrypt(std::string_view text) {
    // Without an accepted alphabet the index is empty and nothing is deciphered.
    if (EncryptMap.size() != AlphabetSize) return std::nullopt;
    const int n = static_cast<int>(AlphabetSize);
    std::string plain(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = EncryptMap.find(text[i]);
        if (it == EncryptMap.end()) return std::nullopt;
        // Both terms lie in 0 to 64, so one addition of 65 brings a negative result back into
        // range. With offset 5, a character of index 2 at position 0 gives 2 - 5 = -3, hence 62;
        // at position 70 the shift is 75 % 65 = 10.
        int p = it->second - static_cast<int>((i + static_cast<size_t>(EncryptOffset)) % n);
        if (p < 0) p += n;
        plain[i] = EncryptKeys[static_cast<size_t>(p)];
    }
    return plain;
}

std::optional<DeepLinkInfoPacket> DeepLinkHelper::ParseDataToPacket(std::string_view data) {
    const size_t marker = data.rfind(keyTitle);
    if (data.empty() || marker == std::string_view::npos) return std::nullopt;
    std::string rest(data.substr(marker + std::string_view(keyTitle).size()));
    if (size_t tail = rest.find(iosFBContent); tail != std::string::npos) rest.resize(tail);
    // Unescaping has to precede Decrypt: the shift depends on position, and an escape left as
    // three characters would move everything after it by two.
    ReplaceAll(rest, "%2A", '*');
    ReplaceAll(rest, "%5F", '_');
    ReplaceAll(rest, "%2B", '+');
    std::optional<std::string> plain = Decrypt(rest);
    if (!plain) return DeepLinkInfoPacket(3);
    return DeepLinkInfoPacket(std::string_view(*plain));
}

}  // namespace VELUNOR::DeepLink
