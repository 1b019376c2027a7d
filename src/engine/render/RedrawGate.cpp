#include "engine/render/RedrawGate.h"

#include <cstring>
#include <string>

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
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    void Point(Vector2 p) {
        Float(p.x);
        Float(p.y);
    }
    void Text(const std::string* s) {
        if (!s) {
            Int(-1);
            return;
        }
        Int(static_cast<std::int64_t>(s->size()));
        Bytes(s->data(), s->size());
    }
};

}  // namespace

std::uint64_t LookDigest(const DrawList& list) {
    Digest d;
    d.Float(list.canvasWidth);
    d.Float(list.canvasHeight);
    d.Int(static_cast<std::int64_t>(list.items.size()));
    for (const DrawItem& i : list.items) {
        d.Int(static_cast<int>(i.kind));
        for (const Vector2& c : i.corners) d.Point(c);
        d.Float(i.local.width);
        d.Float(i.local.height);
        d.Float(i.color.r);
        d.Float(i.color.g);
        d.Float(i.color.b);
        d.Float(i.color.a);
        d.Int(i.clipped ? 1 : 0);
        if (i.clipped) {
            d.Int(i.clipShape.count);
            for (int k = 0; k < i.clipShape.count; ++k) d.Point(i.clipShape.points[k]);
        }
        if (i.material) {
            d.Text(&i.material->shader);
            for (const auto& [name, v] : i.material->Floats()) {
                d.Text(&name);
                d.Float(v);
            }
            for (const auto& [name, v] : i.material->Vectors()) {
                d.Text(&name);
                for (float f : v) d.Float(f);
            }
        }
        if (i.kind == DrawKind::Image) {
            d.Text(i.sprite);
            d.Int(static_cast<int>(i.imageType));
            d.Int(static_cast<int>(i.fillMethod));
            d.Int(i.fillOrigin);
            d.Float(i.fillAmount);
            d.Int(i.fillClockwise ? 1 : 0);
            d.Int(i.preserveAspect ? 1 : 0);
        } else {
            d.Text(i.text);
            d.Float(i.fontSize);
            d.Float(i.textScale);
            d.Int(static_cast<int>(i.alignment));
            d.Int(static_cast<int>(i.fontStyle));
            d.Int(i.wrap ? 1 : 0);
            d.Float(i.lineSpacing);
        }
    }
    return d.h;
}

bool RedrawGate::Changed(const DrawList& list, std::uint64_t extra) {
    std::uint64_t now = LookDigest(list);
    now ^= extra + 0x9e3779b97f4a7c15ull + (now << 6) + (now >> 2);
    const bool changed = !valid_ || now != last_;
    last_ = now;
    valid_ = true;
    return changed;
}

}  // namespace engine::render
