#pragma once
// Things that draw: images (a sprite by name or a flat colour, with fills) and
// texts. A graphic with raycastTarget set is what the pointer hits.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Material.h"
#include "engine/ui/TextMesh.h"

namespace engine::ui {

class Graphic : public UiComponent {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // How it is drawn; none: as its sprite, colour or glyphs. Shared by copies.
    std::shared_ptr<Material> material;

  protected:
    explicit Graphic(UiRole role) : UiComponent(role) {}
    void CopyGraphic(Graphic& to) const {
        to.color = color;
        to.raycastTarget = raycastTarget;
        to.material = material;
    }
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins by method (the values of `fillOrigin`).
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// An image with an empty sprite name draws a flat rectangle of its colour;
// otherwise the sprite tinted by the colour. Fills show only a part of the
// rectangle when the type is Filled.
class Image : public Graphic {
  public:
    Image() : Graphic(UiRole::Image) {}
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetFillAmount(float amount);
    Component* CopyTo(SceneObject& copy) const override;
};

// Alignment of text in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
  public:
    Text() : Graphic(UiRole::Text) {}
    std::string text;
    int fontSize = 14;  // reference units
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool wrap = true;  // wrap at the rectangle's width; off: one line per line break
    float lineSpacing = 1;

    // The glyph quads in the text's own space, rebuilt when the text, its size,
    // settings or rectangle changed, or after SetVerticesDirty.
    const TextMesh& Mesh();
    void SetVerticesDirty() { meshDirty_ = true; }
    Component* CopyTo(SceneObject& copy) const override;

  protected:
    // Fills an empty mesh; the base lays out the glyphs of `text`.
    virtual void OnPopulateMesh(TextMesh& mesh);
    // The text's rectangle in its own space.
    Rect LocalRect() const;

  private:
    TextMesh mesh_;
    bool meshDirty_ = true;
    std::string meshText_;
    TextSettings meshSettings_;
    Rect meshRect_;
    unsigned meshMetrics_ = 0;  // the font metrics' generation it was laid out with
};

}  // namespace engine::ui
