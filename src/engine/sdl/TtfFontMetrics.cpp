/*
 * Measures glyph advances and line heights with SDL_ttf at whole pixel sizes and divides by the
 * scale to answer in canvas units. Advances are cached in pixels, so they outlast a change of
 * scale. Where no font serves, the base class answers.
 */
#include "engine/sdl/TtfFontMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/FontChain.h"

namespace engine::sdl {

TtfFontMetrics::TtfFontMetrics(std::string fontPath) {
    TTF_Init();
    fonts_ = std::make_unique<FontChain>(std::move(fontPath));
}

TtfFontMetrics::~TtfFontMetrics() {
    // Layout must let go of this object before its fonts go, and they before SDL_ttf shuts down.
    if (&ui::CurrentFontMetrics() == this) ui::SetFontMetrics(nullptr);
    fonts_.reset();
    TTF_Quit();
}

void TtfFontMetrics::SetPixelsPerUnit(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0 || pixelsPerUnit == pixelsPerUnit_) return;
    pixelsPerUnit_ = pixelsPerUnit;
    if (&ui::CurrentFontMetrics() == this) ui::SetFontMetrics(this);  // texts lay out again
}

int TtfFontMetrics::Pixels(float fontSize) const {
    // Size 14 at 1.5 pixels per unit gives 21; size 0 still gives 1.
    return std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit_)), 1, 512);
}

TTF_Font* TtfFontMetrics::Font(int pixels, char32_t c, bool bold) const {
    TTF_Font* font = fonts_->ForGlyph(c);
    if (font) {
        // One font serves all sizes, so each call sets size and style anew.
        TTF_SetFontSize(font, pixels);
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    }
    return font;
}

float TtfFontMetrics::Advance(char32_t c, float fontSize, bool bold) const {
    const int px = Pixels(fontSize);
    // A code point takes 21 bits: the weight has the bit above them.
    const std::uint64_t key = (static_cast<std::uint64_t>(px) << 32) | (bold ? 1u << 31 : 0u) | c;
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        // Asked at the pixel size, so the fallback is divided below like a measured advance.
        float a = FontMetrics::Advance(c, static_cast<float>(px), bold);
        int advance = 0;
        if (TTF_Font* f = Font(px, c, bold);
            f && TTF_GlyphMetrics32(f, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr,
                                    &advance) == 0)
            a = static_cast<float>(advance);
        it = advances_.emplace(key, a).first;
    }
    return it->second / pixelsPerUnit_;
}

float TtfFontMetrics::LineHeight(float fontSize) const {
    const int px = Pixels(fontSize);
    TTF_Font* f = Font(px);
    // The line skip is in pixels; the fallback, given canvas units, is not divided.
    return f ? static_cast<float>(TTF_FontLineSkip(f)) / pixelsPerUnit_
             : FontMetrics::LineHeight(fontSize);
}

}  // namespace engine::sdl
