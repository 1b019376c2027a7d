// Every text of every layout the bundles ship stands out from what lies under it
// by at least 4.5:1 (relative luminance, as the web's accessibility rules count it).
//
// What lies under a text: the images drawn before it that overlap its area (the
// band its lines take, across its rect, cut to its nearest ancestor's picture),
// composed in drawing order over the game's backdrop, each as its colour times its
// sprite's mean colour in the part it covers, weighted by the share of the area it
// covers. An image hidden by a node the text is not under too is not counted: a
// text shown with its panel is measured on that panel. Pictures that come in art
// sets are measured set by set, and the worst set counts. The same measure holds
// the skin shop's page dots to the bar for the parts of a screen that are not text.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/BundleFile.h"
#include "engine/BundlePacker.h"
#include "engine/BundleScramble.h"
#include "engine/BundleSettings.h"
#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextMesh.h"
#include "support/TestPng.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

constexpr double kMinContrast = 4.5;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

double Linear(double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(Rgb a, Rgb b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A decoded sprite: straight RGBA rows, top row first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // Premultiplied mean colour and mean alpha over u0..u1, v0..v1 (v up).
    std::array<double, 4> Mean(double u0, double v0, double u1, double v1) const {
        auto span = [](double lo, double hi, int n) {
            int a = std::clamp(static_cast<int>(lo * n), 0, n - 1);
            int b = std::clamp(std::max(a + 1, static_cast<int>(std::lround(hi * n))), 1, n);
            return std::pair{a, b};
        };
        auto [x0, x1] = span(u0, u1, width);
        auto [y0, y1] = span(1 - v1, 1 - v0, height);
        std::array<double, 4> sum{};
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                double a = p[3] / 255.0;
                for (int k = 0; k < 3; ++k) sum[k] += p[k] / 255.0 * a;
                sum[3] += a;
                ++n;
            }
        for (double& s : sum) s /= std::max(1, n);
        return sum;
    }
};

std::optional<Pixels> DecodePng(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Pixels px{s->w, s->h, std::vector<std::uint8_t>(static_cast<size_t>(s->w) * s->h * 4)};
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4, &px.rgba[static_cast<size_t>(y) * s->w * 4]);
    SDL_FreeSurface(s);
    return px;
}

struct Layout {
    std::string bundle;  // "<file>/<bundle>"
    std::string name;
    std::string json;
};

// The packed bundle folder read as the game reads it: every layout, every sprite.
class ShippedBundles {
  public:
    explicit ShippedBundles(const std::string& folder) { Read(folder); }

    // Adds the bundles of another packed folder (its own key in its settings).
    void Read(const std::string& folder) {
        const std::string key = BundleSettings::XorKeyOf(folder);
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file() || e.path().extension() != ".ab") continue;
            auto bytes = Files::ReadBytes(e.path().string());
            if (!bytes) continue;
            std::vector<std::uint8_t> plain(bytes->begin(), bytes->end());
            BundleScramble::Apply(plain, key);
            std::string error;
            auto entries = BundleFile::Decode(plain, error);
            EXPECT_TRUE(entries) << e.path() << ": " << error;
            if (!entries) continue;
            std::string bundle =
                std::filesystem::relative(e.path(), folder).replace_extension().string();
            for (auto& entry : *entries) Add(bundle, entry);
        }
    }

    const std::vector<Layout>& Layouts() const { return layouts_; }

    // The sprite `name` as the layout of `bundle` finds it: its own bundle's, the
    // start-up bundle's, else the first bundle's that holds one. A bundle with art
    // sets (atlases naming the same sprites, one of which is loaded) holds it once
    // per set: `set` picks one (the last when it has fewer), and `sets` is raised to
    // how many it has.
    const Pixels* Sprite(const std::string& name, const std::string& bundle, size_t set = 0,
                         size_t* sets = nullptr) {
        auto it = sprites_.find(name);
        if (it == sprites_.end()) return nullptr;
        auto& where = it->second;
        auto pick = where.find(bundle);
        if (pick == where.end()) pick = where.find("frameworkdependencies/frameworkdependencies");
        if (pick == where.end()) pick = where.begin();
        std::vector<Entry>& variants = pick->second;
        if (sets) *sets = std::max(*sets, variants.size());
        Entry& e = variants[std::min(set, variants.size() - 1)];
        if (!e.decoded) {
            e.decoded = true;
            e.pixels = DecodePng(e.png);
            EXPECT_TRUE(e.pixels) << "sprite " << name << " in " << pick->first
                                  << " does not decode";
        }
        return e.pixels ? &*e.pixels : nullptr;
    }

  private:
    struct Entry {
        std::vector<std::uint8_t> png;
        bool decoded = false;
        std::optional<Pixels> pixels;
    };

    void Add(const std::string& bundle, const BundleEntry& entry) {
        if (entry.kind == AssetKind::SpriteAtlas) {
            for (const auto& child : entry.children) Add(bundle, child);
        } else if (entry.kind == AssetKind::Sprite) {
            sprites_[entry.name][bundle].push_back(Entry{entry.data, false, std::nullopt});
        } else if (entry.kind == AssetKind::Text && entry.extension == "json") {
            std::string text(entry.data.begin(), entry.data.end());
            // A layout is a node: a name with a rect or children; skeleton data is not.
            auto json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_object() && json.contains("name") && !json.contains("skeleton") &&
                (json.contains("rect") || json.contains("children")))
                layouts_.push_back({bundle, entry.name, std::move(text)});
        }
    }

    std::vector<Layout> layouts_;
    std::map<std::string, std::map<std::string, std::vector<Entry>>> sprites_;
};

// The inactive nodes from `node` up to the root, itself included.
std::vector<const SceneObject*> HiddenBy(const SceneObject* node) {
    std::vector<const SceneObject*> out;
    for (; node; node = node->Parent())
        if (!node->ActiveSelf()) out.push_back(node);
    return out;
}

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The band of a text's lines, in world space, as wide as its rect: only the height
// its laid-out characters take, since how wide the words are depends on the font
// drawn and on the words shown at run time. An empty text (filled in at run time,
// or never) may fall anywhere in its rect.
Rect LineBand(const SceneObject& node) {
    const Rect own = ui::WorldRect(node);
    // The mesh is laid out lazily, hence the cast; the node itself is not const.
    auto* text = const_cast<ui::Text*>(node.GetComponent<ui::Text>());
    const auto& quads = text->Mesh().vertices;
    if (quads.empty()) return own;
    const auto toWorld = ui::GeometryOf(node).toWorld;
    float lo = toWorld.Apply(quads[0].position).y, hi = lo;
    for (const auto& v : quads) {
        const float y = toWorld.Apply(v.position).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    return {own.x, lo, own.width, hi - lo};
}

// Where a text's glyphs fall: the band of its lines, cut to its rect and to the
// picture of its nearest ancestor that has one (a label wider than its button is
// drawn on the button). A pill drawn in the middle of a sprite with clear margins
// is what lies under a one-line text, not the margins' average.
Rect TextArea(const SceneObject& text) {
    Rect own = ui::WorldRect(text);
    for (const SceneObject* p = text.Parent(); p; p = p->Parent()) {
        const auto* image = p->GetComponent<ui::Image>();
        if (image && image->Enabled()) {
            own = Intersect(own, ui::WorldRect(*p)).value_or(own);
            break;
        }
    }
    return Intersect(LineBand(text), own).value_or(own);
}

bool IsUnder(const SceneObject* node, const SceneObject* ancestor) {
    for (; node; node = node->Parent())
        if (node == ancestor) return true;
    return false;
}

struct Finding {
    std::string path;
    double ratio;
};

std::string PathOf(const SceneObject* node) {
    std::string path;
    for (; node; node = node->Parent()) path = "/" + node->Name() + path;
    return path;
}

class ContrastCheck {
  public:
    ContrastCheck(ShippedBundles& bundles, const std::string& bundle, Rgb backdrop)
        : bundles_(bundles), bundle_(bundle), backdrop_(backdrop) {}

    // Every readable text under `root` that falls short, with its ratio.
    std::vector<Finding> Run(const SceneObject* root) {
        order_.clear();
        Collect(root);
        std::vector<Finding> out;
        for (size_t i = 0; i < order_.size(); ++i) {
            const auto* text = order_[i]->GetComponent<ui::Text>();
            if (!text || text->color.a <= 0.02f) continue;  // never drawn: measured, not read
            // On each art set of the pictures under it: the worst counts.
            double ratio = 1e9;
            size_t sets = 1;
            for (size_t set = 0; set < sets; ++set) {
                Rgb under = Under(i, set, sets);
                double a = text->color.a;
                Rgb ink{text->color.r * a + under.r * (1 - a),
                        text->color.g * a + under.g * (1 - a),
                        text->color.b * a + under.b * (1 - a)};
                ratio = std::min(ratio, Contrast(ink, under));
            }
            if (ratio < kMinContrast) out.push_back({PathOf(order_[i]), ratio});
        }
        return out;
    }

    // The colour under text `textIndex` with art set `set` of its pictures; raises
    // `sets` to the number of sets they come in.
    Rgb Under(size_t textIndex, size_t set, size_t& sets) {
        const SceneObject* textNode = order_[textIndex];
        return Composed(textIndex, textNode, TextArea(*textNode), set, sets);
    }

    // What the images under `root` show over `area` (world space, first art set),
    // drawn up to `node`: without it (what it lies on), or with it and all it holds.
    Rgb Shown(const SceneObject* root, const SceneObject* node, const Rect& area, bool withNode) {
        order_.clear();
        Collect(root);
        size_t end = std::find(order_.begin(), order_.end(), node) - order_.begin();
        EXPECT_LT(end, order_.size()) << PathOf(node) << " is not under " << PathOf(root);
        if (withNode)
            while (end < order_.size() && IsUnder(order_[end], node)) ++end;
        size_t sets = 1;
        return Composed(end, node, area, 0, sets);
    }

  private:
    // The images order_[0, end) shown with `with` composed over `area`.
    Rgb Composed(size_t end, const SceneObject* with, const Rect& area, size_t set, size_t& sets) {
        const double size = static_cast<double>(area.width) * area.height;
        Rgb c = backdrop_;
        for (size_t i = 0; i < end; ++i) {
            const SceneObject* node = order_[i];
            const auto* image = node->GetComponent<ui::Image>();
            if (!image || !image->Enabled()) continue;
            if (image->type == ui::ImageType::Filled && image->fillAmount <= 0) continue;
            bool shown = true;
            for (const SceneObject* h : HiddenBy(node)) shown = shown && IsUnder(with, h);
            if (!shown) continue;
            const Rect r = ui::WorldRect(*node);
            auto part = Intersect(area, r);
            if (!part) continue;
            const double cover =
                static_cast<double>(part->width) * part->height / std::max(1e-6, size);
            std::array<double, 4> mean{1, 1, 1, 1};
            if (!image->sprite.empty()) {
                if (const Pixels* px = bundles_.Sprite(image->sprite, bundle_, set, &sets)) {
                    double w = std::max(1e-6f, r.width), h = std::max(1e-6f, r.height);
                    mean = px->Mean((part->x - r.x) / w, (part->y - r.y) / h,
                                    (part->x + part->width - r.x) / w,
                                    (part->y + part->height - r.y) / h);
                }
            }
            const Color& t = image->color;
            double a = t.a * mean[3] * cover;
            if (a <= 0) continue;
            c = {t.r * t.a * mean[0] * cover + c.r * (1 - a),
                 t.g * t.a * mean[1] * cover + c.g * (1 - a),
                 t.b * t.a * mean[2] * cover + c.b * (1 - a)};
        }
        return c;
    }

    void Collect(const SceneObject* node) {
        order_.push_back(node);
        for (size_t i = 0; i < node->ChildCount(); ++i) Collect(node->Child(i));
    }

    ShippedBundles& bundles_;
    std::string bundle_;
    Rgb backdrop_;
    std::vector<const SceneObject*> order_;
};

struct Expected {
    const char* path;
    double ratio;  // 0: reads well enough to pass
};

// The check over `root` finds exactly the ratios given for these texts.
void ExpectRatios(ContrastCheck& check, SceneObject* root, std::initializer_list<Expected> cases) {
    std::map<std::string, double> byPath;
    for (const auto& f : check.Run(root)) byPath[f.path] = f.ratio;
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.ratio == 0) {
            EXPECT_FALSE(byPath.count(c.path));
        } else {
            ASSERT_TRUE(byPath.count(c.path));
            EXPECT_NEAR(byPath[c.path], c.ratio, 0.05);
        }
    }
}

class LayoutContrast : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        bundles_ = std::make_unique<ShippedBundles>(testsupport::BundleFolder());
    }
    static void TearDownTestSuite() { bundles_.reset(); }

    // The game's backdrop, what a screen without a background of its own lies on.
    static Rgb Backdrop() {
        const Pixels* px = bundles_->Sprite("play_background", "gamelayer/gamelayer");
        EXPECT_NE(px, nullptr);
        if (!px) return {};
        auto m = px->Mean(0, 0, 1, 1);
        return {m[0] / m[3], m[1] / m[3], m[2] / m[3]};
    }

    static std::unique_ptr<ShippedBundles> bundles_;
    testsupport::TestRuntime rt_;
};

std::unique_ptr<ShippedBundles> LayoutContrast::bundles_;

TEST_F(LayoutContrast, ContrastFollowsTheAccessibilityFormula) {
    struct Case {
        Rgb a, b;
        double ratio;
    } cases[] = {
        {{1, 1, 1}, {0, 0, 0}, 21.0},
        {{1, 1, 1}, {1, 1, 1}, 1.0},
        {{1, 1, 1}, {0x77 / 255.0, 0x77 / 255.0, 0x77 / 255.0}, 4.48},  // the grey just short
        {{1, 1, 1}, {0x76 / 255.0, 0x76 / 255.0, 0x76 / 255.0}, 4.54},  // and the one just over
        {{0, 0, 1}, {1, 1, 0}, 8.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Contrast(c.a, c.b), c.ratio, 0.01);
        EXPECT_NEAR(Contrast(c.b, c.a), c.ratio, 0.01);
    }
}

TEST_F(LayoutContrast, MeasuresTheFillUnderATextWithItsAlphaAndHiddenPanels) {
    // On a white card: a white label on a half-clear black shade reads at about
    // 4:1; a white caption over a hidden black panel is on white (the panel does
    // not show with it); a note on its own hidden dark pop-up is measured on the
    // pop-up it shows with; a quarter-opaque black text is barely there. On a
    // black button, a white icon under a quarter of a white word leaves it legible.
    const char* layout =
        R"({"name": "Root", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      "children": [
        {"name": "Card", "rect": {"size": [600, 400]}, "components": [{"type": "Image", "color": "#FFFFFF"}],
         "children": [
           {"name": "Shade", "rect": {"position": [-150, 0], "size": [250, 300]},
            "components": [{"type": "Image", "color": "#00000080"}],
            "children": [{"name": "Label", "rect": {"size": [200, 80]},
                          "components": [{"type": "Text", "text": "Go", "color": "#FFFFFF"}]}]},
           {"name": "Other", "active": false, "rect": {"position": [150, 100], "size": [200, 150]},
            "components": [{"type": "Image", "color": "#000000"}]},
           {"name": "Caption", "rect": {"position": [150, 100], "size": [200, 60]},
            "components": [{"type": "Text", "text": "Dim", "color": "#FFFFFF"}]},
           {"name": "Popup", "active": false, "rect": {"position": [150, -100], "size": [200, 150]},
            "components": [{"type": "Image", "color": "#203040"}],
            "children": [{"name": "Note", "rect": {"size": [200, 60]},
                          "components": [{"type": "Text", "text": "Hi", "color": "#FFFFFF"}]}]},
           {"name": "Faint", "rect": {"position": [-150, -170], "size": [200, 40]},
            "components": [{"type": "Text", "text": "Faint", "color": "#00000040"}]}]},
        {"name": "Dark", "rect": {"position": [0, 500], "size": [200, 100]},
         "components": [{"type": "Image", "color": "#000000"}],
         "children": [
           {"name": "Icon", "rect": {"size": [50, 100]}, "components": [{"type": "Image", "color": "#FFFFFF"}]},
           {"name": "Word", "rect": {"size": [600, 100]},
            "components": [{"type": "Text", "text": "Go", "color": "#FFFFFF"}]}]}]})";
    SceneObject* root = ui::InstantiateLayout(layout, nullptr, "contrast");
    ASSERT_NE(root, nullptr);
    ContrastCheck check(*bundles_, "none/none", {0, 0, 0});
    ExpectRatios(check, root,
                 {
                     {"/Root/Card/Shade/Label", 3.98},
                     {"/Root/Card/Caption", 1.0},
                     {"/Root/Card/Popup/Note", 0},
                     {"/Root/Card/Faint", 1.84},
                     {"/Root/Dark/Word", 0},
                 });
    Destroy(root);
    rt_.Step();
}

TEST_F(LayoutContrast, MeasuresAWordOnItsLineAndOnEveryArtSet) {
    // A pill drawn in the middle quarter of a sprite with clear margins: a one-line
    // word on it lies on the pill, not on the margins' average (white on it would
    // pass at 10:1 that way); an empty text may fall anywhere in its rect. A
    // ribbon in two art sets, dark and white: a white word must read on both.
    testsupport::TempDir source, packed;
    const std::string looks = source.Path() + "/looks/looks";
    auto write = [&](const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(looks + path).parent_path());
        ASSERT_TRUE(Files::WriteAtomic(looks + path, std::string(bytes.begin(), bytes.end())));
    };
    write("/bundle.json", {'{', '}'});
    write("/Set1.spriteatlas/pill.png", testsupport::BandPng(8, 96, 36, 60, 255, 255, 255));
    write("/Set1.spriteatlas/ribbon.png", testsupport::SolidPng(8, 8, 0, 0, 0));
    write("/Set2.spriteatlas/ribbon.png", testsupport::SolidPng(8, 8, 255, 255, 255));
    std::string error;
    ASSERT_TRUE(BundlePacker::Pack({source.Path(), packed.Path(), "ContrastTs"}, error)) << error;
    ShippedBundles sets(packed.Path());
    const char* layout =
        R"({"name": "Root", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      "children": [
        {"name": "Pill", "rect": {"position": [0, 200], "size": [400, 96]},
         "components": [{"type": "Image", "sprite": "pill", "color": "#FFFFFF"}],
         "children": [
           {"name": "Light", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "Text", "text": "12:00", "fontSize": 16, "alignment": "MiddleCenter",
                            "color": "#FFFFFF"}]},
           {"name": "Dark", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "Text", "text": "12:00", "fontSize": 16, "alignment": "MiddleCenter",
                            "color": "#000000"}]},
           {"name": "Blank", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "Text", "text": "", "fontSize": 16, "alignment": "MiddleCenter",
                            "color": "#FFFFFF"}]}]},
        {"name": "Ribbon", "rect": {"position": [0, -200], "size": [400, 100]},
         "components": [{"type": "Image", "sprite": "ribbon", "color": "#FFFFFF"}],
         "children": [
           {"name": "Word", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "Text", "text": "Go", "fontSize": 40, "alignment": "MiddleCenter",
                            "color": "#FFFFFF"}]}]}]})";
    SceneObject* root = ui::InstantiateLayout(layout, nullptr, "contrast");
    ASSERT_NE(root, nullptr);
    ContrastCheck check(sets, "looks/looks", {0, 0, 0});
    ExpectRatios(check, root,
                 {
                     {"/Root/Pill/Light", 1.0},
                     {"/Root/Pill/Dark", 0},
                     {"/Root/Pill/Blank", 0},
                     {"/Root/Ribbon/Word", 1.0},
                 });
    Destroy(root);
    rt_.Step();
}

// Every text of every layout in `bundles` reads; answers the layouts' names.
std::set<std::string> ExpectEveryTextReads(ShippedBundles& bundles, Rgb backdrop,
                                           testsupport::TestRuntime& rt) {
    std::set<std::string> screens;
    for (const Layout& l : bundles.Layouts()) {
        SceneObject* root = ui::InstantiateLayout(l.json, nullptr, l.bundle + "/" + l.name);
        EXPECT_NE(root, nullptr) << l.bundle << "/" << l.name << " does not build";
        if (!root) continue;
        screens.insert(l.name);
        ContrastCheck check(bundles, l.bundle, backdrop);
        for (const Finding& f : check.Run(root))
            ADD_FAILURE() << l.bundle << ":" << f.path << " reads at " << f.ratio << ":1";
        Destroy(root);
        rt.Step();
    }
    return screens;
}

TEST_F(LayoutContrast, EveryShippedTextReads) {
    ASSERT_FALSE(bundles_->Layouts().empty());
    const std::set<std::string> screens = ExpectEveryTextReads(*bundles_, Backdrop(), rt_);
    // The walk reached the screens themselves.
    for (const char* screen : {"HomeGuideBarLayer", "SettlementBetaLayer", "SpinLayer", "ShopLayer",
                               "PauseLayer", "GeneralRewardBoxLayer"})
        EXPECT_TRUE(screens.count(screen)) << screen;
}

// The skin shop's page dots read on the box they lie on: the dot of a page not
// shown stands out from the box, and the page shown (its "Label" tinted white,
// the others' left clear, as the pager tints them) stands out from the others,
// both by the bar for the parts of a screen that are not text (3:1).
TEST_F(LayoutContrast, TheSkinShopsPageDotsRead) {
    const auto shop = std::find_if(bundles_->Layouts().begin(), bundles_->Layouts().end(),
                                   [](const Layout& l) { return l.name == "ShopLayer"; });
    ASSERT_NE(shop, bundles_->Layouts().end());
    SceneObject* root = ui::InstantiateLayout(shop->json, nullptr, "shop");
    ASSERT_NE(root, nullptr);
    SceneObject* box = root->FindChild("AnimeBox");
    SceneObject* dot = box->FindChild("PageLabel");
    SceneObject* row = box->FindChild("PageLabelContent");
    ASSERT_TRUE(dot && row);
    auto* label = dot->FindChild("Label")->GetComponent<ui::Image>();
    ASSERT_NE(label, nullptr);
    // The template, as the pager's copies stand: in the row of dots.
    dot->Transform().anchoredPosition = row->Transform().anchoredPosition;
    // The dot's middle, where its picture lies whatever its shape's margins.
    const Rect whole = ui::WorldRect(*dot);
    const Rect middle{whole.x + whole.width / 4, whole.y + whole.height / 4, whole.width / 2,
                      whole.height / 2};
    ContrastCheck check(*bundles_, shop->bundle, Backdrop());
    const Rgb under = check.Shown(root, dot, middle, false);
    label->color = {0, 0, 0, 0};
    const Rgb other = check.Shown(root, dot, middle, true);
    label->color = {1, 1, 1, 1};
    const Rgb shown = check.Shown(root, dot, middle, true);
    EXPECT_GE(Contrast(other, under), 3.0) << "a page's dot on the box";
    EXPECT_GE(Contrast(shown, other), 3.0) << "the page shown among the others";
    Destroy(root);
    rt_.Step();
}

// The leaderboard event's screens come in a downloaded bundle, drawn with the
// shipped shared looks: packed here as the event's build packs it.
TEST_F(LayoutContrast, EveryLeaderboardEventTextReads) {
    testsupport::TempDir packed;
    std::string error;
    ASSERT_TRUE(
        BundlePacker::Pack({FLASKWISE_LEADERBOARD_SOURCE, packed.Path(), "ContrastTs"}, error))
        << error;
    ShippedBundles event(packed.Path());
    event.Read(testsupport::BundleFolder());
    const std::set<std::string> screens = ExpectEveryTextReads(event, Backdrop(), rt_);
    for (const char* screen : {"TournamentLayer", "RankLayer", "ClaimRewardLayer"})
        EXPECT_TRUE(screens.count(screen)) << screen;
}

}  // namespace
