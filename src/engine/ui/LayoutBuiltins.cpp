// The engine's own component types in layouts (see LayoutFormat.md).

#include <map>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Both are called at the end of RegisterBuiltinLayoutComponents with the same map, so they add to
// the entries already made there.
void RegisterAnimLayoutComponents(std::map<std::string, LayoutComponentFactory, std::less<>>& m);
void RegisterAudioLayoutComponents(std::map<std::string, LayoutComponentFactory, std::less<>>& m);

namespace {

// The index of a name here is cast straight to TextAnchor, so the order must be that of the enum:
// row by row from the top, left to right. "MiddleRight" is 5, which AlignX and AlignYFromTop in
// LayoutGroup.cpp split into 5 % 3 = 2 (right) and 5 / 3 = 1 (middle).
const std::initializer_list<std::string_view> kAnchors = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// Shared by Image and Text. The fallback is the value the component already has, so an absent
// field leaves the component's own default in force.
void GraphicFields(Graphic& g, const LayoutFields& f) {
    g.color = f.ColorValue("color", g.color);
    g.raycastTarget = f.Bool("raycastTarget", g.raycastTarget);
    // Without a shader name the present material stays. With one, each component gets a Material
    // of its own.
    if (std::string shader = f.String("material"); !shader.empty())
        g.material = std::make_shared<Material>(std::move(shader));
}

void LayoutGroupFields(LayoutGroup& g, const LayoutFields& f) {
    // Numbers gives an empty list both for an absent field and for a wrong one. Asking Has first
    // lets an absent padding keep its value while a wrong one ends in the error branch below.
    if (f.Has("padding")) {
        // [left, right, top, bottom], or one number for all four.
        std::vector<float> v = f.Numbers("padding");
        // One number serves all four sides, so 8 gives {8, 8, 8, 8}. Two or three numbers are an
        // error, which refuses the layout.
        if (v.size() == 1) {
            g.padding = {v[0], v[0], v[0], v[0]};
        } else if (v.size() == 4) {
            g.padding = {v[0], v[1], v[2], v[3]};
        } else {
            f.Error("field \"padding\" must be a number or [left, right, top, bottom]");
        }
    }
    g.childAlignment = static_cast<TextAnchor>(
        f.Enum("childAlignment", kAnchors, static_cast<int>(g.childAlignment)));
}

// Serves rows and columns alike; the direction is not a field, because the constructor of the
// concrete type has already set it.
void LinearFields(LinearLayout& l, const LayoutFields& f) {
    LayoutGroupFields(l, f);
    l.spacing = f.Float("spacing", l.spacing);
    l.childControlWidth = f.Bool("childControlWidth", l.childControlWidth);
    l.childControlHeight = f.Bool("childControlHeight", l.childControlHeight);
    l.childForceExpandWidth = f.Bool("childForceExpandWidth", l.childForceExpandWidth);
    l.childForceExpandHeight = f.Bool("childForceExpandHeight", l.childForceExpandHeight);
    l.reverseArrangement = f.Bool("reverseArrangement", l.reverseArrangement);
}

}  // namespace

// Fills the map from type name to factory. A factory adds its component to the node first and then
// reads the fields into it. Names given to Enum become enum values by their position, so a list
// here and its enum must change together. Where a fallback is written as a literal, it wins over
// the default in the component's class.
void RegisterBuiltinLayoutComponents(
    std::map<std::string, LayoutComponentFactory, std::less<>>& m) {
    m["Canvas"] = [](SceneObject& o, const LayoutFields& f) {
        auto* c = o.AddComponent<Canvas>();
        c->sortingLayer = f.Int("sortingLayer", 0);
        c->sortingOrder = f.Int("sortingOrder", 0);
        c->overrideSorting = f.Bool("overrideSorting", false);
    };
    m["CanvasGroup"] = [](SceneObject& o, const LayoutFields& f) {
        auto* g = o.AddComponent<CanvasGroup>();
        g->alpha = f.Float("alpha", 1);
        g->interactable = f.Bool("interactable", true);
        g->blocksRaycasts = f.Bool("blocksRaycasts", true);
        g->ignoreParentGroups = f.Bool("ignoreParentGroups", false);
    };
    m["RectMask"] = [](SceneObject& o, const LayoutFields&) { o.AddComponent<RectMask>(); };
    // The sprite name is assigned even when the field is absent, which leaves it empty. The
    // fallback 4 for fillMethod is the position of "Radial360" in its list.
    m["Image"] = [](SceneObject& o, const LayoutFields& f) {
        auto* i = o.AddComponent<Image>();
        GraphicFields(*i, f);
        i->sprite = f.String("sprite");
        i->type =
            static_cast<ImageType>(f.Enum("imageType", {"Simple", "Sliced", "Tiled", "Filled"}, 0));
        i->fillMethod = static_cast<FillMethod>(f.Enum(
            "fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}, 4));
        i->fillOrigin = f.Int("fillOrigin", 0);
        i->SetFillAmount(f.Float("fillAmount", 1));
        i->fillClockwise = f.Bool("fillClockwise", true);
        i->preserveAspect = f.Bool("preserveAspect", false);
    };
    m["Text"] = [](SceneObject& o, const LayoutFields& f) {
        ReadTextFields(*o.AddComponent<Text>(), f);
    };
    m["Button"] = [](SceneObject& o, const LayoutFields& f) {
        o.AddComponent<Button>()->interactable = f.Bool("interactable", true);
    };
    m["ToggleGroup"] = [](SceneObject& o, const LayoutFields& f) {
        o.AddComponent<ToggleGroup>()->allowSwitchOff = f.Bool("allowSwitchOff", false);
    };
    m["Toggle"] = [](SceneObject& o, const LayoutFields& f) {
        auto* t = o.AddComponent<Toggle>();
        t->interactable = f.Bool("interactable", true);
        t->SetIsOnWithoutNotify(f.Bool("isOn", false));
        // Reference callbacks run after the whole layout is built, long after this factory has
        // returned. They hold a handle instead of the raw pointer and do nothing if the toggle is
        // gone by then.
        Handle<Toggle> h(t);
        f.Reference("graphic", [h](SceneObject* target) {
            if (Toggle* tt = h.Get()) {
                tt->graphic = target->GetComponent<Graphic>();
                // The state was first set before the graphic was known, so the same value is set
                // again now that there is a graphic to go with it.
                tt->SetIsOnWithoutNotify(tt->IsOn());
            }
        });
        f.Reference("group", [h](SceneObject* target) {
            if (Toggle* tt = h.Get()) tt->SetGroup(target->GetComponent<ToggleGroup>());
        });
    };
    m["Slider"] = [](SceneObject& o, const LayoutFields& f) {
        auto* s = o.AddComponent<Slider>();
        s->interactable = f.Bool("interactable", true);
        // The range and wholeNumbers are assigned before SetValueWithoutNotify, so the value is
        // set with the final limits in place.
        s->minValue = f.Float("minValue", 0);
        s->maxValue = f.Float("maxValue", 1);
        s->wholeNumbers = f.Bool("wholeNumbers", false);
        s->direction = static_cast<SliderDirection>(
            f.Enum("direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, 0));
        // The fallback is the minValue just read, not 0: with a minValue of 10 and no value, the
        // slider starts at 10.
        float value = f.Float("value", s->minValue);
        Handle<Slider> h(s);
        f.Reference("fillRect", [h](SceneObject* t) {
            if (h) h->fillRect = t;
        });
        f.Reference("handleRect", [h](SceneObject* t) {
            if (h) h->handleRect = t;
        });
        s->SetValueWithoutNotify(value);
    };
    m["InputField"] = [](SceneObject& o, const LayoutFields& f) {
        auto* i = o.AddComponent<InputField>();
        i->interactable = f.Bool("interactable", true);
        // The limit and the content type go in before the text, so they are already in force when
        // SetTextWithoutNotify first runs.
        i->characterLimit = f.Int("characterLimit", 0);
        i->contentType = static_cast<InputContentType>(
            f.Enum("contentType", {"Standard", "IntegerNumber", "Alphanumeric", "Password"}, 0));
        i->SetTextWithoutNotify(f.String("text"));
        Handle<InputField> h(i);
        f.Reference("textComponent", [h](SceneObject* t) {
            if (InputField* ii = h.Get()) {
                ii->textComponent = t->GetComponent<Text>();
                // Setting the field's own text again takes the newly assigned component into
                // account. Both callbacks do this, so the result does not hang on which reference
                // is resolved first or on both being present.
                ii->SetTextWithoutNotify(ii->GetText());
            }
        });
        f.Reference("placeholder", [h](SceneObject* t) {
            if (InputField* ii = h.Get()) {
                ii->placeholder = t->GetComponent<Text>();
                ii->SetTextWithoutNotify(ii->GetText());
            }
        });
    };
    m["ScrollView"] = [](SceneObject& o, const LayoutFields& f) {
        ReadScrollViewFields(*o.AddComponent<ScrollView>(), f);
    };
    m["HorizontalLayout"] = [](SceneObject& o, const LayoutFields& f) {
        LinearFields(*o.AddComponent<HorizontalLayout>(), f);
    };
    m["VerticalLayout"] = [](SceneObject& o, const LayoutFields& f) {
        LinearFields(*o.AddComponent<VerticalLayout>(), f);
    };
    m["GridLayout"] = [](SceneObject& o, const LayoutFields& f) {
        auto* g = o.AddComponent<GridLayout>();
        LayoutGroupFields(*g, f);
        // Absent sizes keep the class defaults, a cell of 100 by 100 and no spacing;
        // constraintCount likewise stays at 2.
        g->cellSize = f.Vec2("cellSize", g->cellSize);
        g->spacing = f.Vec2("spacing", g->spacing);
        g->startCorner = static_cast<GridCorner>(
            f.Enum("startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}, 0));
        g->startAxis = static_cast<GridAxis>(f.Enum("startAxis", {"Horizontal", "Vertical"}, 0));
        g->constraint = static_cast<GridConstraint>(
            f.Enum("constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}, 0));
        g->constraintCount = f.Int("constraintCount", g->constraintCount);
    };
    m["LayoutElement"] = [](SceneObject& o, const LayoutFields& f) {
        auto* e = o.AddComponent<LayoutElement>();
        e->ignoreLayout = f.Bool("ignoreLayout", false);
        // -1 stands for "not set". A preferred size of 0 is a real size to the layout code, while
        // a flexible size of 0 counts the same as -1.
        e->preferredWidth = f.Float("preferredWidth", -1);
        e->preferredHeight = f.Float("preferredHeight", -1);
        e->flexibleWidth = f.Float("flexibleWidth", -1);
        e->flexibleHeight = f.Float("flexibleHeight", -1);
    };
    m["SizeFitter"] = [](SceneObject& o, const LayoutFields& f) {
        auto* s = o.AddComponent<SizeFitter>();
        s->horizontalFit =
            static_cast<FitMode>(f.Enum("horizontalFit", {"Unconstrained", "PreferredSize"}, 0));
        s->verticalFit =
            static_cast<FitMode>(f.Enum("verticalFit", {"Unconstrained", "PreferredSize"}, 0));
    };
    RegisterAnimLayoutComponents(m);
    RegisterAudioLayoutComponents(m);
}

// Besides the "Text" factory, components built on Text can call this. An absent text, alignment,
// fontStyle, wrap or lineSpacing resets that member to the fallback given here, so a caller's own
// values for these must be set afterwards. The font size and the Graphic fields keep what the
// component had.
void ReadTextFields(Text& t, const LayoutFields& f) {
    GraphicFields(t, f);
    t.text = f.String("text");
    t.fontSize = f.Int("fontSize", t.fontSize);
    t.alignment = static_cast<TextAnchor>(f.Enum("alignment", kAnchors, 0));
    t.fontStyle =
        static_cast<FontStyle>(f.Enum("fontStyle", {"Normal", "Bold", "Italic", "BoldItalic"}, 0));
    t.wrap = f.Bool("wrap", true);
    t.lineSpacing = f.Float("lineSpacing", 1);
}

// As with ReadTextFields, the literal fallbacks overwrite what the view had; only decelerationRate
// and scrollSensitivity keep their present values. The movementType fallback 1 is "Clamped".
void ReadScrollViewFields(ScrollView& s, const LayoutFields& f) {
    s.horizontal = f.Bool("horizontal", true);
    s.vertical = f.Bool("vertical", true);
    s.movementType = static_cast<ScrollMovement>(
        f.Enum("movementType", {"Unrestricted", "Clamped", "Elastic"}, 1));
    s.inertia = f.Bool("inertia", true);
    s.decelerationRate = f.Float("decelerationRate", s.decelerationRate);
    s.scrollSensitivity = f.Float("scrollSensitivity", s.scrollSensitivity);
    // The content and viewport nodes may not exist yet when this runs, so both are assigned later
    // through a handle that is checked first.
    Handle<ScrollView> h(&s);
    f.Reference("content", [h](SceneObject* t) {
        if (h) h->content = t;
    });
    f.Reference("viewport", [h](SceneObject* t) {
        if (h) h->viewport = t;
    });
}

}  // namespace engine::ui
