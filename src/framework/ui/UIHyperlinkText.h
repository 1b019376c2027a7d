#pragma once
// A text element that understands link tags, <a href=URL>label</a>: the labels
// are tinted and underlined, a pressed link turns red until a moment after
// release, and a tap on a label opens its address in the browser. Only http
// and https addresses are opened (texts may come from downloads); others are
// logged and ignored. Before Init it is a plain text element.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"

namespace engine {
class SceneObject;
}

namespace GameFrameWork {

struct HyperlinkInfo {
    int StartIndex = 0;  // glyph positions in the index text
    int EndIndex = 0;
    std::string RefValue;               // the address
    std::string InnerValue;             // the label
    std::vector<engine::Rect> BoxList;  // one per line of the label, in local space
};

class UIHyperlinkText : public engine::ui::Text,
                        public engine::ui::PointerClickHandler,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler {
  public:
    static constexpr engine::Color redNeed{0.73333335f, 0.24313726f, 0.21568628f, 1};
    // Given on the 0-255 scale in a 0-1 colour, so it renders white.
    static constexpr engine::Color blueNeed{255, 255, 255, 1};
    float waitSec = 0.2f;

    // Takes the tagged text; the element shows it with the link tags replaced
    // by their labels.
    void Init(const std::string& text);
    // The link-free index text; fills the link list.
    std::string GetOutputText(const std::string& text);
    void InitHyperlinkInfo() { fixedText = GetOutputText(fixValue); }
    const std::vector<HyperlinkInfo>& Links() const { return hyperlinkInfoList; }
    const std::string& FixedText() const { return fixedText; }
    const std::vector<engine::Color>& InnerTextColor() const { return innerTextColor; }

    // Keeps the drawn underlines in step with the mesh.
    void LateUpdate() override;
    void OnPointerClick(const engine::ui::PointerEvent& e) override;
    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;

  protected:
    void OnPopulateMesh(engine::ui::TextMesh& mesh) override;

  private:
    void InitHyperlinkBox(engine::ui::TextMesh& mesh);
    void DrawUnderLine(engine::ui::TextMesh& mesh);
    void MeshUnderLine(engine::ui::TextMesh& mesh, engine::Vector2 start, engine::Vector2 end,
                       size_t link);
    // The first link with a box holding the point (local space), or -1.
    int LinkAt(engine::Vector2 local) const;
    engine::Routine WaitBlue();

    void PlaceUnderlines();

    std::vector<HyperlinkInfo> hyperlinkInfoList;
    // Flat images that draw the underline quads (the text itself draws as a whole).
    std::vector<engine::Handle<engine::SceneObject>> underlines_;
    std::string fixedText;
    std::vector<engine::Color> innerTextColor;
    bool istartInit = false;
    std::string fixValue;
};

}  // namespace GameFrameWork
