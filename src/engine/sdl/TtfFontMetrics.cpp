#include "engine/sdl/TtfFontMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {

TtfFontMetrics::TtfFontMetrics(std::string fontPath) : path_(std::move(fontPath)) {
    TTF_Init();
}

TtfFontMetrics::~TtfFontMetrics() {
    if (&ui::CurrentFontMetrics() == this) ui::SetFontMetrics(nullptr);
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
}

void TtfFontMetrics::SetPixelsPerUnit(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0 || pixelsPerUnit == pixelsPerUnit_) return;
    pixelsPerUnit_ = pixelsPerUnit;
    if (&ui::CurrentFontMetrics() == this) ui::SetFontMetrics(this);  // texts lay out again
}

int TtfFontMetrics::Pixels(float fontSize) const {
    return std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit_)), 1, 512);
}

TTF_Font* TtfFontMetrics::Font(int pixels) const {
    if (!font_ && !tried_) {
        tried_ = true;
        font_ = TTF_OpenFont(path_.c_str(), 32);
        if (!font_) Log::Error("text layout: cannot open font " + path_ + ": " + TTF_GetError());
    }
    if (font_) {
        TTF_SetFontSize(font_, pixels);
        TTF_SetFontStyle(font_, TTF_STYLE_NORMAL);
    }
    return font_;
}

float TtfFontMetrics::Advance(char32_t c, float fontSize) const {
    const int px = Pixels(fontSize);
    const std::uint64_t key = (static_cast<std::uint64_t>(px) << 32) | c;
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        float a = FontMetrics::Advance(c, static_cast<float>(px));
        int advance = 0;
        if (TTF_Font* f = Font(px);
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
    return f ? static_cast<float>(TTF_FontLineSkip(f)) / pixelsPerUnit_
             : FontMetrics::LineHeight(fontSize);
}

}  // namespace engine::sdl
