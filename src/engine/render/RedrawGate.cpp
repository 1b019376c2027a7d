/*
 * Decides whether a frame would look different from the one before it, without drawing either.
 * Each draw item is reduced to a hash of what affects its look, with positions rounded to target
 * pixels, and the hashes are compared place by place with those of the previous call. A separate
 * frame hash covers the canvas size, the scale and the caller's extra value; a difference there
 * marks everything as changed. Each call replaces the stored hashes, so a change is reported once.
 */
#include "engine/render/RedrawGate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/Renderer.h"

namespace engine::render {

namespace {

// FNV-1a over the bytes of each field.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void Float(float v) { Bytes(&v, sizeof v); }
    // Widens every integer to eight bytes, so the callers' types do not affect the hash.
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // The length goes in first, so "ab" then "c" differs from "a" then "bc"; a null pointer gives
    // -1, apart from an empty string's 0.
    void Text(const std::string* s) {
        if (!s) {
            Int(-1);
            return;
        }
        Int(static_cast<std::int64_t>(s->size()));
        Bytes(s->data(), s->size());
    }
};

// Lengths and positions in canvas units, compared in whole pixels of the target.
struct PixelDigest : Digest {
    float pixelsPerUnit = 1;
    void Length(float v) {
        const float px = v * pixelsPerUnit;
        // Rounding hides movement below a pixel: at 2 pixels per unit, 10.1 and 10.2 both give 20,
        // while 10.3 gives 21. Values llround could not represent are hashed by their raw bits
        // instead.
        if (std::isfinite(px) && std::fabs(px) < 1e15f)
            Int(std::llround(px));
        else
            Float(v);
    }
    void Point(Vector2 p) {
        Length(p.x);
        Length(p.y);
    }
};

std::uint64_t ItemDigest(const DrawItem& i, float pixelsPerUnit) {
    PixelDigest d;
    d.pixelsPerUnit = pixelsPerUnit;
    d.Int(static_cast<int>(i.kind));
    for (const Vector2& c : i.corners) d.Point(c);
    d.Length(i.local.width * i.scale.x);
    d.Length(i.local.height * i.scale.y);
    for (float channel : {i.color.r, i.color.g, i.color.b, i.color.a}) d.Int(ChannelByte(channel));
    d.Int(i.clipped ? 1 : 0);
    // The shape is hashed only when it applies, so leftover clip data on an unclipped item causes
    // no redraw.
    if (i.clipped) {
        d.Int(i.clipShape.count);
        for (int k = 0; k < i.clipShape.count; ++k) d.Point(i.clipShape.points[k]);
    }
    if (i.material) {
        d.Text(&i.material->shader);
        // The hole's values are known to be lengths and can be compared in pixels; other material
        // values have no known unit, so any change in their bits counts.
        if (i.hole) {
            d.Point(i.toWorld.Apply(i.holeCentre));
            d.Length(i.holeRadius * i.scale.x);
        } else {
            for (const auto& [name, v] : i.material->Floats()) {
                d.Text(&name);
                d.Float(v);
            }
            for (const auto& [name, v] : i.material->Vectors()) {
                d.Text(&name);
                for (float f : v) d.Float(f);
            }
        }
    }
    if (i.kind == DrawKind::Image) {
        d.Text(i.sprite);
        d.Int(static_cast<int>(i.imageType));
        d.Int(i.preserveAspect ? 1 : 0);
        if (i.IsFilled()) {
            d.Int(static_cast<int>(i.fillMethod));
            d.Int(i.fillOrigin);
            d.Int(i.fillClockwise ? 1 : 0);
            // A straight fill's edge moves across its side; a radial fill's
            // edge sweeps along the outline, for the whole amount at most about
            // 2 pi times the longer side at its fastest.
            const float width = (i.corners[1] - i.corners[0]).Length();
            const float height = (i.corners[3] - i.corners[0]).Length();
            const float travel = i.fillMethod == ui::FillMethod::Horizontal ? width
                                 : i.fillMethod == ui::FillMethod::Vertical
                                     ? height
                                     : 8 * std::max(width, height);
            // With a 200 pixel side, a horizontal fill going from 0.5 to 0.502 stays at 100, but a
            // radial one goes from 800 to 803 and counts as changed.
            d.Length(std::clamp(i.fillAmount, 0.0f, 1.0f) * travel);
        }
    } else {
        d.Text(i.text);
        d.Int(TextPixelSize(i, pixelsPerUnit));
        d.Int(TextWrapPixels(i, pixelsPerUnit));
        d.Int(static_cast<int>(i.alignment));
        d.Int(static_cast<int>(i.fontStyle));
        d.Float(i.lineSpacing);
    }
    return d.h;
}

}  // namespace

bool RedrawGate::Changed(const DrawList& list, float pixelsPerUnit, std::uint64_t extra) {
    next_.clear();
    for (const DrawItem& i : list.items) next_.push_back(ItemDigest(i, pixelsPerUnit));
    Digest frame;
    frame.Float(list.canvasWidth);
    frame.Float(list.canvasHeight);
    frame.Float(pixelsPerUnit);
    frame.Int(static_cast<std::int64_t>(extra));
    // The size test also guards the loop below, which indexes both vectors with one counter.
    changes_.all = !valid_ || frame.h != lastFrame_ || next_.size() != last_.size();
    bool changed = changes_.all;
    // Stays all zero when `all` is set, so `all` has to be read first.
    changes_.items.assign(next_.size(), 0);
    if (!changes_.all)
        for (size_t k = 0; k < next_.size(); ++k)
            if (next_[k] != last_[k]) {
                changes_.items[k] = 1;
                changed = true;
            }
    // Swapping keeps both buffers' capacity for the next call.
    std::swap(last_, next_);
    lastFrame_ = frame.h;
    valid_ = true;
    return changed;
}

}  // namespace engine::render
