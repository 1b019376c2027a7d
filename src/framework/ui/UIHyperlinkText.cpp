/*
 * Shows text with tagged links, underlines them and opens their addresses on a click. Init keeps
 * the tagged source and displays it with the link tags removed. Each mesh build parses the source
 * again into glyph ranges, turns those into boxes in the text's local space, and draws the
 * underlines from the boxes. The pointer handlers look up the same boxes, so they ask for the mesh
 * before testing a position. Link colours are kept by link index in innerTextColor, which lets a
 * pressed colour last across rebuilds.
 */
#include "framework/ui/UIHyperlinkText.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"

namespace GameFrameWork {

namespace {

// The dot matches line breaks too: [\s\S].
const std::regex& HrefRegex() {
    // Group 1 is the address and group 2 the label. The label match is lazy and ends at the first
    // closing tag, so two links in one text stay separate. Quotes around an address would become
    // part of it, and IsWebAddress would then refuse it.
    static const std::regex r(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
    return r;
}
const std::regex& ColorRegex() {
    static const std::regex r(R"(<color=([^>\n\s]+)>([\s\S]*?)(</color>))");
    return r;
}

// Characters (UTF-8 code points) in the text.
int Glyphs(const std::string& s) {
    int n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is 0xC3 0xA9 and
    // counts once.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Counts as Glyphs does but leaves out blanks and line breaks, which have no quads: "my page"
// gives 6.
int VisibleGlyphs(const std::string& s) {
    int n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != ' ' && c != '\n' ? 1 : 0;
    return n;
}

// Web addresses only: a link text may come from a download.
bool IsWebAddress(const std::string& url) {
    auto starts = [&url](const char* scheme) {
        const size_t n = std::char_traits<char>::length(scheme);
        return url.size() > n &&
               std::equal(
                   url.begin(), url.begin() + static_cast<long>(n), scheme,
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    return starts("http://") || starts("https://");
}

}  // namespace

// The addresses survive only in fixValue, since text keeps just the labels. Until istartInit is
// set, the mesh and pointer code treats this as plain text.
void UIHyperlinkText::Init(const std::string& tagged) {
    fixValue = tagged;
    istartInit = true;
    text = std::regex_replace(tagged, HrefRegex(), "$2");
    SetVerticesDirty();
}

// Rebuilds the link list from the source. For "Hi <a href=u>my page</a>" the text before the link
// shrinks to "Hi", so StartIndex is 2, and EndIndex is 2 + 7 = 9 because the label's own blank is
// counted here. That blank is erased from out at the next match, which keeps later start indexes
// right.
std::string UIHyperlinkText::GetOutputText(const std::string& source) {
    hyperlinkInfoList.clear();
    std::string out;
    size_t last = 0;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), HrefRegex());
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.append(source, last, static_cast<size_t>(m.position(0)) - last);
        // Glyph quads are counted without blanks and line breaks.
        std::erase_if(out, [](char c) { return c == ' ' || c == '\n'; });
        HyperlinkInfo info;
        info.StartIndex = Glyphs(out);
        std::string label = m[2].str();
        std::smatch colour;
        // A colour tag inside the label is stripped so its characters are not counted as glyphs:
        // <color=red>go</color> becomes "go".
        if (std::regex_search(label, colour, ColorRegex())) label = colour[2].str();
        info.EndIndex = info.StartIndex + Glyphs(label);
        info.RefValue = m[1].str();
        info.InnerValue = label;
        out += label;
        hyperlinkInfoList.push_back(std::move(info));
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    out.append(source, last, std::string::npos);
    return out;
}

void UIHyperlinkText::OnPopulateMesh(engine::ui::TextMesh& mesh) {
    Text::OnPopulateMesh(mesh);
    if (!istartInit) return;
    // The order matters: parsing yields the ranges, InitHyperlinkBox needs them to build boxes and
    // colours, and both underline steps need the boxes. The underline quads are appended only
    // after measuring, so they cannot be taken for glyphs.
    fixedText = GetOutputText(fixValue);
    InitHyperlinkBox(mesh);
    DrawUnderLine(mesh);
    PlaceUnderlines();
}

void UIHyperlinkText::LateUpdate() {
    if (istartInit) Mesh();
}

// Reuses underline objects between builds, one per box, so a wrapped link takes several. An
// emptied slot gets a new object, and surplus ones are hidden for later use.
void UIHyperlinkText::PlaceUnderlines() {
    size_t used = 0;
    const engine::Vector2 pivot = Owner()->Transform().pivot;
    for (size_t k = 0; k < hyperlinkInfoList.size(); ++k) {
        for (const engine::Rect& box : hyperlinkInfoList[k].BoxList) {
            if (used == underlines_.size() || !underlines_[used]) {
                engine::SceneObject* o = engine::CreateObject("Underline", Owner());
                auto* img = o->AddComponent<engine::ui::Image>();
                img->raycastTarget = false;
                if (used == underlines_.size())
                    underlines_.emplace_back(o);
                else
                    underlines_[used] = o;
            }
            engine::SceneObject* o = underlines_[used++].Get();
            // The parent's pivot is its own space's origin, where the boxes are measured.
            engine::RectTransform& t = o->Transform();
            t.anchorMin = t.anchorMax = pivot;
            t.pivot = {0, 0};
            t.anchoredPosition = {box.x - 8, box.y - 4};
            t.sizeDelta = {box.width + 16, 4};
            // The index is in range because InitHyperlinkBox has already added a colour for each
            // link.
            o->GetComponent<engine::ui::Image>()->color = innerTextColor[k];
            o->SetActive(true);
        }
    }
    for (size_t i = used; i < underlines_.size(); ++i)
        if (engine::SceneObject* o = underlines_[i].Get()) o->SetActive(false);
}

void UIHyperlinkText::InitHyperlinkBox(engine::ui::TextMesh& mesh) {
    const size_t count = mesh.vertices.size();
    for (size_t k = 0; k < hyperlinkInfoList.size(); ++k) {
        HyperlinkInfo& link = hyperlinkInfoList[k];
        // Colours are added only for new indexes; resetting them here would wipe the red set by
        // OnPointerDown on the next build.
        if (innerTextColor.size() <= k) innerTextColor.push_back(blueNeed);
        link.BoxList.clear();
        // The label's own quads: its blanks make none, so they are not walked.
        const size_t begin = static_cast<size_t>(link.StartIndex) * 4;
        const size_t end =
            std::min(count, begin + static_cast<size_t>(VisibleGlyphs(link.InnerValue)) * 4);
        bool open = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (size_t i = begin; i < end; ++i) {
            engine::ui::UIVertex& v = mesh.vertices[i];
            v.color = innerTextColor[k];
            const engine::Vector2 p = v.position;
            // A glyph whose bottom lies below the box's: the label wrapped. The
            // glyphs of a line share its bottom; the next line may start anywhere.
            if (open && (i - begin) % 4 == 0 && mesh.vertices[i + 2].position.y < y0) {
                link.BoxList.push_back({x0, y0, x1 - x0, y1 - y0});
                open = false;
            }
            if (!open) {
                // The first corner seeds the box; starting from zeros would stretch it to the
                // origin.
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                open = true;
            }
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        if (open) link.BoxList.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

void UIHyperlinkText::DrawUnderLine(engine::ui::TextMesh& mesh) {
    for (size_t k = 0; k < hyperlinkInfoList.size(); ++k)
        for (const engine::Rect& box : hyperlinkInfoList[k].BoxList)
            MeshUnderLine(mesh, {box.x, box.y}, {box.x + box.width, box.y}, k);
}

void UIHyperlinkText::MeshUnderLine(engine::ui::TextMesh& mesh, engine::Vector2 start,
                                    engine::Vector2 end, size_t link) {
    const engine::Color c = link < innerTextColor.size() ? innerTextColor[link] : blueNeed;
    // The strip reaches 8 beyond the box on both sides and 4 below it: x 100 with width 50 is
    // underlined from 92 to 158. PlaceUnderlines uses the same numbers, so a change here belongs
    // there too.
    engine::ui::UIVertex quad[4] = {{{start.x - 8, start.y}, c, {0, 1}},
                                    {{end.x + 8, end.y}, c, {1, 1}},
                                    {{end.x + 8, end.y - 4}, c, {1, 0}},
                                    {{start.x - 8, start.y - 4}, c, {0, 0}}};
    mesh.AddQuad(quad);
}

// Takes a point in the text's local space, as the boxes are. Where boxes overlap the lowest link
// index wins, and -1 means no link.
int UIHyperlinkText::LinkAt(engine::Vector2 p) const {
    for (size_t k = 0; k < hyperlinkInfoList.size(); ++k)
        for (const engine::Rect& box : hyperlinkInfoList[k].BoxList)
            if (box.Contains(p)) return static_cast<int>(k);
    return -1;
}

void UIHyperlinkText::OnPointerDown(const engine::ui::PointerEvent& e) {
    if (!istartInit) return;
    Mesh();  // the boxes of the text as it stands
    const int k = LinkAt(engine::ui::WorldToLocal(*Owner(), e.position));
    if (k < 0) return;
    // Only the stored colour changes here; the glyphs and underline turn red when the dirty mesh
    // is rebuilt.
    innerTextColor[static_cast<size_t>(k)] = redNeed;
    SetVerticesDirty();
}

void UIHyperlinkText::OnPointerUp(const engine::ui::PointerEvent&) {
    if (istartInit) StartRoutine(WaitBlue());
}

engine::Routine UIHyperlinkText::WaitBlue() {
    co_await engine::WaitSeconds{waitSec};
    // Resets all links, not just the pressed one, so a release away from the link also clears its
    // red.
    std::fill(innerTextColor.begin(), innerTextColor.end(), blueNeed);
    SetVerticesDirty();
}

void UIHyperlinkText::OnPointerClick(const engine::ui::PointerEvent& e) {
    if (!istartInit) return;
    Mesh();
    const int k = LinkAt(engine::ui::WorldToLocal(*Owner(), e.position));
    if (k < 0) return;
    const std::string& url = hyperlinkInfoList[static_cast<size_t>(k)].RefValue;
    if (!IsWebAddress(url)) {
        engine::Log::Warning("UIHyperlinkText: not a web address, not opened: " + url);
        return;
    }
    engine::Application::OpenURL(url);
}

}  // namespace GameFrameWork
