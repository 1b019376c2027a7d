/*
 * Picks a font for a glyph or a whole text from an ordered list, the given font first and the
 * fallbacks after it. Both lookups open slots as they reach them, so a fallback is not loaded
 * while an earlier font suffices. The chain owns the fonts, so returned pointers are good only
 * while it lives.
 */
#include "engine/sdl/FontChain.h"

#include <SDL_ttf.h>

#include "engine/Log.h"

namespace engine::sdl {

namespace {

// Decodes UTF-8; a malformed byte reads as U+FFFD and decoding goes on.
void Decode(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        // Catches a stray lead byte and a sequence cut off by the end of the text.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. E4 BD A0 starts as 4, then takes in 3D and 20,
        // six bits each, giving U+4F60.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n >> 6) != 2) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad sequence only its first byte is skipped, so a good character right behind it
        // is still read.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
}

bool Has(TTF_Font* font, char32_t c) {
    // Line breaks and spaces are laid out, not drawn from the font.
    return c == '\n' || c == '\r' || c == '\t' ||
           TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
}

}  // namespace

FontChain::FontChain(std::string firstFont) {
    slots_.push_back({std::move(firstFont)});
    for (const char* path : kFallbackFonts) slots_.push_back({path});
}

FontChain::~FontChain() {
    for (Slot& s : slots_)
        if (s.font) TTF_CloseFont(s.font);
}

// `tried` makes a font that fails to open cost one attempt and one warning, not one per lookup.
TTF_Font* FontChain::Open(Slot& slot) {
    if (!slot.font && !slot.tried) {
        slot.tried = true;
        slot.font = TTF_OpenFont(slot.path.c_str(), 32);
        if (!slot.font) Log::Warning("text: cannot open font " + slot.path + ": " + TTF_GetError());
    }
    return slot.font;
}

TTF_Font* FontChain::ForGlyph(char32_t c) {
    TTF_Font* first = nullptr;
    for (Slot& s : slots_) {
        TTF_Font* f = Open(s);
        if (!f) continue;
        if (!first) first = f;
        if (Has(f, c)) return f;
    }
    return first;
}

TTF_Font* FontChain::ForText(std::string_view utf8) {
    Decode(utf8, characters_);
    TTF_Font* best = nullptr;
    size_t bestCount = 0;
    for (Slot& s : slots_) {
        TTF_Font* f = Open(s);
        if (!f) continue;
        size_t count = 0;
        for (char32_t c : characters_) count += Has(f, c) ? 1 : 0;
        // An empty text needs no characters, so it gets the first font that opens.
        if (count == characters_.size()) return f;
        // Only a higher count replaces the best, so on a tie the earlier font stays.
        if (!best || count > bestCount) {
            best = f;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace engine::sdl
