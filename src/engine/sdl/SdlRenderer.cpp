#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Fill.h"
#include "engine/sdl/FontChain.h"
#include "engine/ui/RichText.h"

namespace engine::sdl {

namespace {

Uint8 Byte(float v) {
    return render::ChannelByte(v);
}

SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The grey material: luminance, alpha kept.
Color Desaturated(const Color& c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

struct SpriteEntry {
    SDL_Texture* texture = nullptr;  // owned by the sheet cache
    std::string sheet;               // key of the sheet, for its grey copy
    SDL_FRect uv{0, 0, 1, 1};        // region in texture coordinates
    float width = 0, height = 0;     // pixels of the region
};

struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long long lastUsed = 0;
};

// One item of a frame as it is handed to SDL: its triangles among the frame's
// vertices, the pixels it may touch and what it covers of them.
struct Shape {
    SDL_Texture* texture = nullptr;  // none: flat colour
    int first = 0, count = 0;        // its vertices
    SDL_Rect clip{};                 // the canvas, cut to the item's clipping
    SDL_Rect box{};                  // the pixels its triangles cover, within `clip`
};

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {};
    return r;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    SDL_Rect r{};
    SDL_UnionRect(&a, &b, &r);
    return r;
}

// A changed item's pixels with a margin: an item left undrawn because it moved
// by less than a pixel may lie up to a pixel from where it was last drawn.
SDL_Rect Grown(const SDL_Rect& r) {
    constexpr int kMargin = 2;
    if (Empty(r)) return r;
    return {r.x - kMargin, r.y - kMargin, r.w + 2 * kMargin, r.h + 2 * kMargin};
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontChain> fonts;
    render::SpriteSource* sprites = nullptr;
    std::unordered_map<std::string, SDL_Texture*> sheets;
    std::unordered_map<std::string, SDL_Texture*> graySheets;  // null: no grey copy
    std::unordered_map<std::string, SpriteEntry> spriteCache;
    std::set<std::string, std::less<>> missing;
    std::unordered_map<std::string, TextEntry> texts;
    std::vector<Vector2> fill;
    std::vector<render::TexPoint> points, clippedPoints;
    std::vector<SDL_Vertex> vertices;  // every item's of the frame being drawn
    std::vector<Shape> shapes, drawn;  // the frame's items; those of the frame drawn before
    // The picture is kept between frames, so that a frame redraws only where it
    // changed. A software renderer's target keeps its pixels; another's (a
    // window's back buffer) need not, and the picture is drawn into a texture
    // kept for it, then copied (none where the renderer has no such textures:
    // each frame is drawn whole there).
    bool targetKeeps = false;
    SDL_Texture* picture = nullptr;
    int heldWidth = 0, heldHeight = 0;  // the size of the picture last drawn
    render::Viewport viewport;
    long long frame = 0;
    std::uint64_t spriteRevision = 0;
    std::uint64_t runtimeRevision = 0;
    std::set<std::string, std::less<>> runtimeSheets;  // sheet keys of run-time sprites

    ~Impl() {
        if (picture) SDL_DestroyTexture(picture);
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [k, t] : sheets) SDL_DestroyTexture(t);
        for (auto& [k, t] : graySheets)
            if (t) SDL_DestroyTexture(t);
        fonts.reset();
        TTF_Quit();
    }

    const SpriteEntry* Sprite(const std::string& name) {
        if (auto it = spriteCache.find(name); it != spriteCache.end()) return &it->second;
        if (missing.count(name)) return nullptr;
        render::SpriteImage image;
        const bool runtime = FindImage(name, image);
        if (!runtime && (!sprites || !sprites->Find(name, image) || !image.bytes)) {
            missing.insert(name);
            Log::Warning("renderer: no sprite \"" + name + "\"; drawn as flat colour");
            return nullptr;
        }
        SDL_Texture* tex = nullptr;
        if (auto it = sheets.find(image.sheet); it != sheets.end()) {
            tex = it->second;
        } else {
            SDL_RWops* rw =
                SDL_RWFromConstMem(image.bytes->data(), static_cast<int>(image.bytes->size()));
            SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
            if (surface) {
                tex = SDL_CreateTextureFromSurface(renderer, surface);
                SDL_FreeSurface(surface);
            }
            if (!tex) {
                missing.insert(name);
                Log::Error("renderer: sprite \"" + name +
                           "\" is not an image it can read: " + IMG_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            sheets[image.sheet] = tex;
            if (runtime) runtimeSheets.insert(image.sheet);
        }
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        SpriteEntry e;
        e.texture = tex;
        e.sheet = image.sheet;
        if (image.hasRegion && w > 0 && h > 0) {
            e.uv = {image.region.x / static_cast<float>(w), image.region.y / static_cast<float>(h),
                    image.region.width / static_cast<float>(w),
                    image.region.height / static_cast<float>(h)};
            e.width = image.region.width;
            e.height = image.region.height;
        } else {
            e.width = static_cast<float>(w);
            e.height = static_cast<float>(h);
        }
        return &spriteCache.emplace(name, e).first->second;
    }

    SDL_Vertex Vertex(Vector2 world, Vector2 uv, SDL_Color c) const {
        Vector2 p = viewport.ToPixel(world);
        return SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}};
    }

    SDL_Rect ClipRect(const render::DrawItem& d) const {
        Vector2 a = viewport.ToPixel({0, viewport.canvasHeight});
        Vector2 b = viewport.ToPixel({viewport.canvasWidth, 0});
        float x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
        if (d.clipped) {
            Vector2 c0 = viewport.ToPixel({d.clip.x, d.clip.y + d.clip.height});
            Vector2 c1 = viewport.ToPixel({d.clip.x + d.clip.width, d.clip.y});
            x0 = std::max(x0, c0.x);
            y0 = std::max(y0, c0.y);
            x1 = std::min(x1, c1.x);
            y1 = std::min(y1, c1.y);
        }
        return SDL_Rect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                        std::max(0, static_cast<int>(std::ceil(x1) - std::floor(x0))),
                        std::max(0, static_cast<int>(std::ceil(y1) - std::floor(y0)))};
    }

    // Ends the shape whose vertices begin at `first`: its box is what they cover.
    void EndShape(Shape& shape, int first) {
        shape.first = first;
        shape.count = static_cast<int>(vertices.size()) - first;
        if (shape.count == 0) return;
        float x0 = vertices[static_cast<size_t>(first)].position.x, x1 = x0;
        float y0 = vertices[static_cast<size_t>(first)].position.y, y1 = y0;
        for (size_t k = static_cast<size_t>(first); k < vertices.size(); ++k) {
            x0 = std::min(x0, vertices[k].position.x);
            x1 = std::max(x1, vertices[k].position.x);
            y0 = std::min(y0, vertices[k].position.y);
            y1 = std::max(y1, vertices[k].position.y);
        }
        const SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                           static_cast<int>(std::ceil(x1) - std::floor(x0)),
                           static_cast<int>(std::ceil(y1) - std::floor(y0))};
        shape.box = Intersection(box, shape.clip);
    }

    // A sprite made at run time, which comes before the sprite source's.
    static bool FindImage(const std::string& name, render::SpriteImage& image) {
        return render::RuntimeSprite::Registry().Find(name, image) && image.bytes;
    }

    // After run-time sprites changed: names are looked up again, and the
    // textures of sheets no sprite holds any more are freed.
    void DropReleasedSprites() {
        spriteCache.clear();
        missing.clear();
        for (auto it = runtimeSheets.begin(); it != runtimeSheets.end();) {
            if (render::RuntimeSprite::HoldsSheet(*it)) {
                ++it;
                continue;
            }
            if (auto t = sheets.find(*it); t != sheets.end()) {
                SDL_DestroyTexture(t->second);
                sheets.erase(t);
            }
            if (auto g = graySheets.find(*it); g != graySheets.end()) {
                if (g->second) SDL_DestroyTexture(g->second);
                graySheets.erase(g);
            }
            it = runtimeSheets.erase(it);
        }
    }

    // A grey copy of a sheet, made on first use from its encoded image.
    SDL_Texture* GraySheet(const std::string& spriteName, const std::string& sheet) {
        if (auto it = graySheets.find(sheet); it != graySheets.end()) return it->second;
        SDL_Texture* tex = nullptr;
        render::SpriteImage image;
        if (FindImage(spriteName, image) ||
            (sprites && sprites->Find(spriteName, image) && image.bytes)) {
            SDL_RWops* rw =
                SDL_RWFromConstMem(image.bytes->data(), static_cast<int>(image.bytes->size()));
            SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
            SDL_Surface* s =
                loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (loaded) SDL_FreeSurface(loaded);
            if (s && SDL_LockSurface(s) == 0) {
                for (int y = 0; y < s->h; ++y) {
                    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
                    for (int x = 0; x < s->w; ++x) {
                        Uint8* p = row + x * 4;
                        const auto l =
                            static_cast<Uint8>((299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000);
                        p[0] = p[1] = p[2] = l;
                    }
                }
                SDL_UnlockSurface(s);
                tex = SDL_CreateTextureFromSurface(renderer, s);
                if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            }
            if (s) SDL_FreeSurface(s);
        }
        graySheets[sheet] = tex;
        return tex;
    }

    // Appends the triangles of image `d` to the frame's vertices.
    void ShapeImage(const render::DrawItem& d, Shape& shape) {
        const SpriteEntry* sprite = nullptr;
        if (d.sprite && !d.sprite->empty()) sprite = Sprite(*d.sprite);
        SDL_Texture* texture = sprite ? sprite->texture : nullptr;
        if (sprite && d.gray) {
            if (SDL_Texture* g = GraySheet(*d.sprite, sprite->sheet)) texture = g;
        }
        Rect r = d.local;
        if (sprite && d.preserveAspect && sprite->width > 0 && sprite->height > 0) {
            float aspect = sprite->width / sprite->height;
            float w = r.width, h = r.height;
            if (w / h > aspect)
                w = h * aspect;
            else
                h = w / aspect;
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
        fill.clear();
        if (d.hole) {
            // In the rectangle's unit square, as the fills are.
            const float w = std::max(1e-6f, r.width), h = std::max(1e-6f, r.height);
            // The circle is round in the image's space: cut it there, then map to the square.
            render::HoleTriangles({r.x, r.y, r.width, r.height}, d.holeCentre, d.holeRadius, fill);
            for (Vector2& p : fill) p = {(p.x - r.x) / w, (p.y - r.y) / h};
            sprite = nullptr;
        } else if (d.IsFilled())
            render::FillTriangles(d.fillMethod, d.fillOrigin, d.fillAmount, d.fillClockwise, fill);
        else
            render::FillTriangles(ui::FillMethod::Horizontal, 0, 1, true, fill);
        SDL_Color c = ToSdl(d.gray ? Desaturated(d.color) : d.color);
        SDL_FRect uv = sprite ? sprite->uv : SDL_FRect{0, 0, 1, 1};
        shape.texture = sprite ? texture : nullptr;
        if (d.clipped && !d.clipShape.IsAxisAligned()) {
            // A turned mask: cut the geometry itself, a clip rectangle cannot.
            points.clear();
            for (const Vector2& n : fill)
                points.push_back({d.toWorld.Apply({r.x + n.x * r.width, r.y + n.y * r.height}),
                                  {uv.x + n.x * uv.w, uv.y + (1 - n.y) * uv.h}});
            render::ClipTriangles(points, d.clipShape, clippedPoints);
            for (const render::TexPoint& p : clippedPoints)
                vertices.push_back(Vertex(p.position, p.uv, c));
        } else {
            for (const Vector2& n : fill) {
                Vector2 local{r.x + n.x * r.width, r.y + n.y * r.height};
                Vector2 t{uv.x + n.x * uv.w, uv.y + (1 - n.y) * uv.h};
                vertices.push_back(Vertex(d.toWorld.Apply(local), t, c));
            }
        }
    }

    // A text with tags: its runs cut into words and laid out in lines (wrapping at
    // `wrap` pixels unless 0), each word drawn in its run's colour, size and style
    // on the line's baseline. Colours are baked in; the item's alpha is left to the
    // vertices. Null when nothing drew.
    SDL_Surface* RenderRich(const render::DrawItem& d, int style, int column, int wrap) {
        const Color base{d.color.r, d.color.g, d.color.b, 1};
        const auto runs = ui::ParseRichText(*d.text, base, d.fontSize, style & TTF_STYLE_BOLD,
                                            style & TTF_STYLE_ITALIC);
        struct Piece {
            SDL_Surface* surface = nullptr;
            int x = 0, ascent = 0;
        };
        struct Line {
            std::vector<Piece> pieces;
            int width = 0, ascent = 0, descent = 0, skip = 0;
        };
        std::vector<Line> lines(1);
        auto fontFor = [&](const ui::TextRun& run, std::string_view text) -> TTF_Font* {
            TTF_Font* f = fonts->ForText(text);
            if (!f) return nullptr;
            TTF_SetFontSize(f, std::clamp(static_cast<int>(std::lround(run.fontSize * d.textScale *
                                                                       viewport.scale)),
                                          1, 512));
            TTF_SetFontStyle(f,
                             (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0));
            return f;
        };
        auto fitLine = [](Line& line, TTF_Font* f) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(f));
            line.descent = std::max(line.descent, TTF_FontHeight(f) - TTF_FontAscent(f));
            line.skip = std::max(line.skip, TTF_FontLineSkip(f));
        };
        for (const ui::TextRun& run : runs) {
            const Color c = d.gray ? Desaturated(run.color) : run.color;
            const SDL_Color fg{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
            std::string_view rest = run.text;
            while (!rest.empty()) {
                // A word and the blanks after it, or a line break.
                if (rest.front() == '\n') {
                    if (TTF_Font* f = fontFor(run, " "); f && lines.back().skip == 0)
                        fitLine(lines.back(), f);
                    lines.emplace_back();
                    rest.remove_prefix(1);
                    continue;
                }
                size_t end = rest.find_first_of(" \n");
                if (end == std::string_view::npos) end = rest.size();
                while (end < rest.size() && rest[end] == ' ') ++end;
                const std::string word(rest.substr(0, end));
                rest.remove_prefix(end);
                TTF_Font* f = fontFor(run, word);
                if (!f) continue;
                int w = 0, h = 0;
                TTF_SizeUTF8(f, word.c_str(), &w, &h);
                if (wrap > 0 && lines.back().width > 0 && lines.back().width + w > wrap)
                    lines.emplace_back();
                Line& line = lines.back();
                fitLine(line, f);
                Piece p;
                p.surface = TTF_RenderUTF8_Blended(f, word.c_str(), fg);
                p.x = line.width;
                p.ascent = TTF_FontAscent(f);
                line.width += w;
                if (p.surface) line.pieces.push_back(p);
            }
        }
        int width = 0, height = 0;
        for (const Line& line : lines) {
            width = std::max(width, line.width);
            height += std::max(line.skip, line.ascent + line.descent);
        }
        SDL_Surface* out =
            width > 0 && height > 0
                ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)
                : nullptr;
        if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
        int top = 0;
        for (Line& line : lines) {
            const int shift = (width - line.width) * column / 2;
            for (Piece& p : line.pieces) {
                if (out) {
                    SDL_Rect at{shift + p.x, top + line.ascent - p.ascent, p.surface->w,
                                p.surface->h};
                    SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(p.surface, nullptr, out, &at);
                }
                SDL_FreeSurface(p.surface);
            }
            top += std::max(line.skip, line.ascent + line.descent);
        }
        return out;
    }

    // Appends the quad of text `d` to the frame's vertices, its letters drawn
    // into a texture first when no texture holds them yet.
    void ShapeText(const render::DrawItem& d, Shape& shape) {
        const int px = render::TextPixelSize(d, viewport.scale);
        float unitsPerPixelX = 1 / std::max(1e-6f, viewport.scale * d.scale.x);
        float unitsPerPixelY = 1 / std::max(1e-6f, viewport.scale * d.scale.y);
        const int wrap = render::TextWrapPixels(d, viewport.scale);
        int column = static_cast<int>(d.alignment) % 3;
        int style = d.fontStyle == ui::FontStyle::Bold         ? TTF_STYLE_BOLD
                    : d.fontStyle == ui::FontStyle::Italic     ? TTF_STYLE_ITALIC
                    : d.fontStyle == ui::FontStyle::BoldItalic ? TTF_STYLE_BOLD | TTF_STYLE_ITALIC
                                                               : TTF_STYLE_NORMAL;
        const bool rich = ui::HasRichTextTags(*d.text);
        // A rich text bakes its colours in, so its colour is part of its key.
        const SDL_Color baked = ToSdl(d.gray ? Desaturated(d.color) : d.color);
        std::string key = std::to_string(px) + '|' + std::to_string(wrap) + '|' +
                          std::to_string(style) + '|' + std::to_string(column) + '|' +
                          (rich ? std::to_string(baked.r) + ',' + std::to_string(baked.g) + ',' +
                                      std::to_string(baked.b) + ',' + std::to_string(d.gray)
                                : std::string()) +
                          '|' + *d.text;
        auto it = texts.find(key);
        if (it == texts.end()) {
            SDL_Surface* s = nullptr;
            if (rich) {
                s = RenderRich(d, style, column, wrap);
            } else {
                TTF_Font* f = fonts->ForText(*d.text);
                if (!f) return;
                TTF_SetFontSize(f, px);
                TTF_SetFontStyle(f, style);
                TTF_SetFontWrappedAlign(f, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                           : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
                s = TTF_RenderUTF8_Blended_Wrapped(
                    f, d.text->c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
            }
            TextEntry e;
            if (s) {
                e.texture = SDL_CreateTextureFromSurface(renderer, s);
                e.width = s->w;
                e.height = s->h;
                SDL_FreeSurface(s);
                if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
            it = texts.emplace(key, e).first;
        }
        it->second.lastUsed = frame;
        if (!it->second.texture) return;
        float w = static_cast<float>(it->second.width) * unitsPerPixelX;
        float h = static_cast<float>(it->second.height) * unitsPerPixelY;
        const Rect& r = d.local;
        int row = static_cast<int>(d.alignment) / 3;
        float x = r.x + (r.width - w) * (static_cast<float>(column) * 0.5f);
        float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
        SDL_Color c = rich ? SDL_Color{255, 255, 255, baked.a} : baked;
        // The same quad as a plain image's, corner order included.
        fill.clear();
        render::FillTriangles(ui::FillMethod::Horizontal, 0, 1, true, fill);
        for (const Vector2& n : fill)
            vertices.push_back(
                Vertex(d.toWorld.Apply({x + n.x * w, y + n.y * h}), {n.x, 1 - n.y}, c));
        shape.texture = it->second.texture;
    }

    // Readies the picture for a frame of `w` x `h`: true when it holds the
    // frame drawn last, to be drawn over; false when this one is drawn whole.
    bool HoldPicture(int w, int h) {
        const bool same = heldWidth == w && heldHeight == h;
        heldWidth = w;
        heldHeight = h;
        if (targetKeeps) return same;
        if (same) return picture != nullptr;
        if (picture) SDL_DestroyTexture(picture);
        picture = nullptr;
        SDL_RendererInfo info{};
        if (w <= 0 || h <= 0 || SDL_GetRendererInfo(renderer, &info) != 0 ||
            !(info.flags & SDL_RENDERER_TARGETTEXTURE))
            return false;
        const Uint32 format = info.num_texture_formats > 0
                                  ? info.texture_formats[0]
                                  : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        picture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (picture) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        return false;
    }

    void Evict() {
        // Texts not shown for a few seconds let go of their textures.
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > 300) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath,
                         render::SpriteSource* sprites)
    : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    SDL_RendererInfo info{};
    impl_->targetKeeps =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    impl_->fonts = std::make_unique<FontChain>(std::move(fontPath));
    impl_->sprites = sprites;
    if (TTF_Init() != 0) Log::Error(std::string("renderer: text unavailable: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::SetSprites(render::SpriteSource* sprites) {
    impl_->sprites = sprites;
    impl_->spriteCache.clear();
    impl_->missing.clear();
}

const render::Viewport& SdlRenderer::LastViewport() const {
    return impl_->viewport;
}

void SdlRenderer::Draw(const render::DrawList& list) {
    Draw(list, render::ItemChanges{});
}

void SdlRenderer::Draw(const render::DrawList& list, const render::ItemChanges& changes) {
    Impl& m = *impl_;
    ++m.frame;
    // Sprites missed before may have arrived since: look for them again.
    if (m.sprites && m.sprites->Revision() != m.spriteRevision) {
        m.spriteRevision = m.sprites->Revision();
        m.missing.clear();
    }
    if (const std::uint64_t r = render::RuntimeSprite::Registry().Revision();
        r != m.runtimeRevision) {
        m.runtimeRevision = r;
        m.DropReleasedSprites();
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    m.viewport = render::Letterbox(list.canvasWidth, list.canvasHeight, w, h);

    // Every item's triangles first, so that what changed is known in pixels.
    m.vertices.clear();
    m.shapes.clear();
    for (const render::DrawItem& d : list.items) {
        Shape shape;
        shape.clip = m.ClipRect(d);
        const int first = static_cast<int>(m.vertices.size());
        if (d.kind == render::DrawKind::Image)
            m.ShapeImage(d, shape);
        else
            m.ShapeText(d, shape);
        m.EndShape(shape, first);
        m.shapes.push_back(shape);
    }

    // Where the picture is drawn again: everywhere, or around the items that
    // changed, where they were and where they are now.
    const SDL_Rect whole{0, 0, w, h};
    const bool partial = m.HoldPicture(w, h) && !changes.all &&
                         changes.items.size() == m.shapes.size() &&
                         m.drawn.size() == m.shapes.size();
    SDL_Rect region = whole;
    if (partial) {
        region = {};
        for (size_t k = 0; k < m.shapes.size(); ++k)
            if (changes.items[k])
                region = Union(region, Union(Grown(m.drawn[k].box), Grown(m.shapes[k].box)));
        region = Intersection(region, whole);
    }
    SDL_SetRenderTarget(m.renderer, m.picture);
    if (!Empty(region)) {
        SDL_RenderSetClipRect(m.renderer, &region);
        SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
        const SDL_Color bar = ToSdl(letterboxColor);
        SDL_SetRenderDrawColor(m.renderer, bar.r, bar.g, bar.b, bar.a);
        SDL_RenderFillRect(m.renderer, &region);
        Vector2 tl = m.viewport.ToPixel({0, list.canvasHeight});
        SDL_FRect canvas{tl.x, tl.y, list.canvasWidth * m.viewport.scale,
                         list.canvasHeight * m.viewport.scale};
        const SDL_Color bg = ToSdl(backgroundColor);
        SDL_SetRenderDrawColor(m.renderer, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRectF(m.renderer, &canvas);
        SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
        for (const Shape& shape : m.shapes) {
            const SDL_Rect clip = Intersection(shape.clip, region);
            if (shape.count == 0 || Empty(Intersection(shape.box, region))) continue;
            SDL_RenderSetClipRect(m.renderer, &clip);
            SDL_RenderGeometry(m.renderer, shape.texture, m.vertices.data() + shape.first,
                               shape.count, nullptr, 0);
        }
    }
    SDL_RenderSetClipRect(m.renderer, nullptr);
    if (m.picture) {
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_RenderCopy(m.renderer, m.picture, nullptr, nullptr);
    }
    std::swap(m.drawn, m.shapes);
    m.Evict();
}

}  // namespace engine::sdl
