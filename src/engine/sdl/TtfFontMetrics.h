#pragma once
// The drawn font's character widths for text layout (glyph boxes such as link
// areas), measured at the pixel size the text is drawn at, so that hinting
// matches. Installed by the window and the screenshot while they run.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/TextMesh.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class FontChain;

class TtfFontMetrics final : public ui::FontMetrics {
  public:
    explicit TtfFontMetrics(std::string fontPath);
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    // Pixels of the target per canvas unit; a change re-lays out the texts.
    void SetPixelsPerUnit(float pixelsPerUnit);
    float Advance(char32_t c, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

  private:
    // The font that draws `c` (the first one for none), at `pixels`.
    TTF_Font* Font(int pixels, char32_t c = ' ', bool bold = false) const;
    int Pixels(float fontSize) const;

    std::unique_ptr<FontChain> fonts_;
    float pixelsPerUnit_ = 1;
    mutable std::unordered_map<std::uint64_t, float> advances_;  // (pixels, bold, character)
};

}  // namespace engine::sdl
