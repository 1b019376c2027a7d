#pragma once
// The fonts a text may be drawn with: the game's own first, then fallbacks for
// the scripts it lacks (Chinese, Japanese and Korean), so that a label in any of
// the game's languages draws letters, not boxes. Fonts open lazily, once each;
// a missing fallback file is skipped.

#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// Fonts tried after the first one, in order: Debian's fonts-wqy-microhei has
// Chinese, Japanese kana and Korean Hangul in one face.
inline constexpr const char* kFallbackFonts[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

class FontChain {
  public:
    // Needs TTF_Init to have run while it is used.
    explicit FontChain(std::string firstFont);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // The first font that has `c`; the first font when none has it; null when
    // no font opened.
    TTF_Font* ForGlyph(char32_t c);
    // The first font that has every character of `utf8` (one texture is drawn
    // with one font), else the one that has the most; null when no font opened.
    TTF_Font* ForText(std::string_view utf8);

  private:
    struct Slot {
        std::string path;
        TTF_Font* font = nullptr;
        bool tried = false;
    };
    TTF_Font* Open(Slot& slot);
    std::vector<Slot> slots_;
    std::vector<char32_t> characters_;  // reused by ForText
};

}  // namespace engine::sdl
