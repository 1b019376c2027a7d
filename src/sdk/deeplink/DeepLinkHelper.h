#pragma once
// The payload of a reward link: "vndata=" and a text of key/value pairs
// ("id*ABC_start*0_end*0_version*3"), enciphered with a position-dependent
// shift over an alphabet shared with the service that makes the links, so it
// can travel as a URL query value. Depends on nothing of the game: the game's
// version code and the cipher are handed in once.
//
// Outside input: nothing here throws. A missing marker gives no packet; any
// other unreadable payload gives a packet with invalid code 3.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"

namespace VELUNOR::DeepLink {

class DeepLinkInfoPacket {
  public:
    static constexpr const char* KeyId = "id";
    static constexpr const char* KeyStartTime = "start";
    static constexpr const char* KeyEndTime = "end";
    static constexpr const char* KeyVersion = "version";

    // An invalid packet with `errorCode`.
    explicit DeepLinkInfoPacket(int errorCode);
    // The packet read from a plaintext payload; code 3 when it does not read.
    explicit DeepLinkInfoPacket(std::string_view dataStr);

    const std::string& GetID() const { return mId; }
    bool CheckIsValid() const { return isValid; }
    // 0 valid; 1 a reserved key is missing; 2 needs a newer game; 3 unreadable.
    int GetInvalidCode() const { return invalidCode; }
    // The keys other than the four reserved ones.
    std::vector<std::string> GetAllKeys() const;
    // The value of `key`; empty when absent.
    std::string GetData(const std::string& key) const;

    std::string mId;
    // The validity window is recorded only; nothing refuses a link by it.
    bool mIsHaveTimeLimited = false;
    engine::DateTime mStartTime;
    engine::DateTime mEndTime;
    int mVersion = 0;
    std::map<std::string, std::string> mDataMap;
    bool isValid = true;
    int invalidCode = 0;

  private:
    void Fail(int code);
    bool Read(std::string_view dataStr);
};

class DeepLinkHelper {
  public:
    static constexpr const char* keyTitle = "vndata=";
    static constexpr const char* iosFBContent = "&fbclid";
    static constexpr size_t AlphabetSize = 65;

    // Builds the alphabet's index and stores the running game's version code.
    static void Init(int appVersion);
    // The alphabet (65 distinct characters) and the shift offset of the links.
    // False, logged, and every payload unreadable until a good one is set,
    // when the alphabet is not 65 distinct characters or the offset negative.
    static bool SetCipher(std::string_view keys, int offset);
    static int GetVersion() { return GameVersion; }
    // The plaintext of `text` (same length); none when a character is outside the alphabet.
    static std::optional<std::string> Decrypt(std::string_view text);
    // The packet of the payload after the last "vndata=" in `data`; none
    // when `data` is empty or has no marker.
    static std::optional<DeepLinkInfoPacket> ParseDataToPacket(std::string_view data);

    static inline std::string EncryptKeys;
    static inline std::map<char, int> EncryptMap;
    static inline int EncryptOffset = 0;
    static inline int GameVersion = 0;
};

}  // namespace VELUNOR::DeepLink
