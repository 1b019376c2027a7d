/*
 * Queues injected input and hands it to UI components once per frame. In the input phase Tick runs
 * the queue in order through Process, which finds the target by raycast or by the current
 * selection, and Send calls the matching handlers on it. A press spans several inputs: OnDown
 * picks the press, click and drag targets, OnMove may turn the press into a drag, and OnUp
 * finishes and clears it. Those targets, the hover and the selection are held as handles and read
 * again for each input, since handlers may destroy objects in between.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

namespace {

bool Live(const Component* c) {
    return !c->IsDestroyPending() && c->IsActiveAndEnabled();
}

// Counts live components only, so a disabled handler does not swallow an event: FindHandler goes
// on to the parent.
template <class H>
bool HasHandler(const SceneObject* o) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (dynamic_cast<H*>(c) && Live(c)) return true;
    }
    return false;
}

// The nearest object from `from` up that handles H.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent())
        if (!o->IsDestroyPending() && HasHandler<H>(o)) return o;
    return nullptr;
}

// Calls every live H on `o`; a throwing handler is logged and the others still run.
template <class H, class F>
void Send(SceneObject* o, F&& call) {
    if (!o || o->IsDestroyPending()) return;
    // The count is read anew at each step and Live is asked just before each call, so a handler
    // may add components, or disable a later one and thereby keep it from running.
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        // A cast across the class hierarchy: the handler interfaces are not derived from
        // Component, so only the object's real type tells whether it has one.
        auto* h = dynamic_cast<H*>(c);
        if (!h || !Live(c)) continue;
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Exception(std::string("exception in a UI event handler on ") + o->Name() + ": " +
                           e.what());
        }
    }
}

// The root counts as within itself.
bool Within(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

// True when the graphic takes a tap anywhere on the screen, so that nothing
// beneath it can be reached.
bool TakesEveryTap(const GraphicNode& n) {
    if (!n.graphic->raycastTarget || !n.blocksRaycasts) return false;
    const Rect screen = CanvasGeometry().local;
    // Tested one unit inside the edges, so a panel that ends exactly at the screen's border still
    // counts. For a screen from 0 to 800 the probes lie at 1 and 799.
    const float left = screen.x + 1, right = screen.x + screen.width - 1;
    const float bottom = screen.y + 1, top = screen.y + screen.height - 1;
    for (const Vector2 corner :
         {Vector2{left, bottom}, Vector2{right, bottom}, Vector2{right, top}, Vector2{left, top}})
        if (!HitsNode(n, corner)) return false;
    return true;
}

int KeyIndex(Key k) {
    return static_cast<int>(k);
}

}  // namespace

// Starting capacities, not limits; the lists are reused from frame to frame.
UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
    queue_.reserve(16);
    working_.reserve(16);
    graphics_.reserve(256);
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    Runtime* rt = Runtime::Current();
    assert(rt && "the UI system needs a running engine");
    return rt->Service<UiSystem>();
}

// --- injection -------------------------------------------------------------------

void UiSystem::PointerDown(Vector2 p) {
    // Only recorded here, like the other injected inputs; handlers run at the next
    // DispatchPending.
    queue_.push_back({InputKind::Down, p, {}, {}, {}});
}
void UiSystem::PointerMove(Vector2 p) {
    queue_.push_back({InputKind::Move, p, {}, {}, {}});
}
void UiSystem::PointerUp(Vector2 p) {
    queue_.push_back({InputKind::Up, p, {}, {}, {}});
}
void UiSystem::PointerLeave() {
    queue_.push_back({InputKind::Leave, {}, {}, {}, {}});
}
void UiSystem::Scroll(Vector2 p, Vector2 steps) {
    queue_.push_back({InputKind::Scroll, p, steps, {}, {}});
}
// Both halves are handled in one dispatch, in this order, so a tap makes a whole click within a
// frame.
void UiSystem::Tap(Vector2 p) {
    PointerDown(p);
    PointerUp(p);
}
void UiSystem::KeyDown(Key key) {
    queue_.push_back({InputKind::Key, {}, {}, key, {}});
}
void UiSystem::TextInput(std::string utf8) {
    queue_.push_back({InputKind::Text, {}, {}, {}, std::move(utf8)});
}

void UiSystem::DispatchPending() {
    if (queue_.empty()) return;
    // Hit tests need current placements, so layouts are settled before the first input is handled.
    RebuildLayouts();
    // Handlers may inject input while the loop runs. It lands in the other list and waits for the
    // next dispatch, so the list being walked never changes.
    working_.swap(queue_);
    for (const Input& in : working_) Process(in);
    working_.clear();
}

void UiSystem::Tick(FramePhase phase) {
    if (phase == FramePhase::Input) {
        // Cleared before dispatch, not after, so a key handled below reads as down for the rest of
        // the frame, until the next input phase.
        std::fill(std::begin(keysDown_), std::end(keysDown_), false);
        backTaken_ = false;
        DispatchPending();
        if (SceneObject* s = selected_.Get())
            Send<UpdateSelectedHandler>(s, [](UpdateSelectedHandler& h) { h.OnUpdateSelected(); });
    } else if (phase == FramePhase::Render) {
        RebuildLayouts();  // drawing sees this frame's final placement
    }
}

void UiSystem::Process(const Input& in) {
    switch (in.kind) {
        case InputKind::Down:
            OnDown(in.position);
            break;
        case InputKind::Move:
            OnMove(in.position);
            break;
        case InputKind::Up:
            OnUp(in.position);
            break;
        case InputKind::Leave:
            // Ends the hover only; a press or drag in progress goes on.
            UpdateHover(nullptr);
            break;
        case InputKind::Scroll: {
            position_ = in.position;
            // A copy, so the scroll amount does not leak into later pointer events, while the
            // handler still sees the state of a press in progress.
            PointerEvent e = event_;
            e.position = in.position;
            e.scrollDelta = in.steps;
            e.hit = Raycast(in.position);
            if (SceneObject* t = FindHandler<ScrollHandler>(e.hit.Get()))
                Send<ScrollHandler>(t, [&e](ScrollHandler& h) { h.OnScroll(e); });
            break;
        }
        case InputKind::Key:
            HandleKey(in.key);
            break;
        case InputKind::Text:
            if (SceneObject* s = selected_.Get())
                if (auto* f = s->GetComponent<InputField>()) f->Type(in.text);
            break;
    }
}

void UiSystem::HandleKey(Key key) {
    // Set before any handler runs, so one called from here already sees the key as down.
    keysDown_[KeyIndex(key)] = true;
    SceneObject* s = selected_.Get();
    InputField* field = s ? s->GetComponent<InputField>() : nullptr;
    switch (key) {
        case Key::Escape:
            Cancel();
            break;
        case Key::Return:
            if (field) field->Submit();
            break;
        case Key::Backspace:
            if (field) field->Backspace();
            break;
        case Key::Tab:
        case Key::P:
        case Key::T:
        case Key::Count:
            break;
    }
    // Escape cancels the selected object and also goes back. Backspace goes back only when no
    // input field is selected, since there it deletes text.
    if (key == Key::Escape || (key == Key::Backspace && !field)) GiveBackKey();
}

void UiSystem::GiveBackKey() {
    // One back action per frame: Escape and Backspace together do not go back twice.
    if (backTaken_) return;
    GatherGraphics(runtime_, graphics_);
    const SceneObject* screens = screensRoot_.Get();
    // From the topmost graphic down, until one of them decides who gets the key. Graphics that
    // take no taps count too, since a handler is looked for from each one upward.
    for (size_t i = graphics_.size(); i-- > 0;) {
        const GraphicNode& n = graphics_[i];
        if (SceneObject* taker = FindHandler<BackKeyHandler>(n.object)) {
            backTaken_ = true;
            Send<BackKeyHandler>(taker, [](BackKeyHandler& h) { h.OnBackKey(); });
            return;
        }
        // backTaken_ stays false here, so BackKeyDown still answers true to whoever asks later in
        // the frame.
        if (screens && Within(n.object, screens)) return;  // theirs to read in their frame
        // A panel that takes every tap but names no back action: nothing beneath
        // it may go back while it is up.
        if (TakesEveryTap(n)) {
            backTaken_ = true;
            return;
        }
    }
}

void UiSystem::SetScreensRoot(SceneObject* root) {
    // With null no graphic is treated as a screen's, and the search in GiveBackKey runs on past
    // them.
    screensRoot_ = root;
}

bool UiSystem::GetKeyDown(Key key) const {
    return keysDown_[KeyIndex(key)];
}

bool UiSystem::BackKeyDown() const {
    // A key already taken by a handler or held back by a covering panel must not go back a second
    // time through polling.
    if (backTaken_) return false;
    if (GetKeyDown(Key::Escape)) return true;
    const SceneObject* s = selected_.Get();
    return GetKeyDown(Key::Backspace) && !(s && s->GetComponent<InputField>());
}

// --- hit tests -------------------------------------------------------------------

SceneObject* UiSystem::Raycast(Vector2 position) {
    // Gathered anew for each test, so what an earlier handler showed, hid or moved counts at once.
    // The list is in drawing order, so the search from its end meets the topmost graphic first.
    GatherGraphics(runtime_, graphics_);
    for (size_t i = graphics_.size(); i-- > 0;) {
        const GraphicNode& n = graphics_[i];
        if (n.graphic->raycastTarget && n.blocksRaycasts && HitsNode(n, position)) return n.object;
    }
    return nullptr;
}

void UiSystem::RaycastAll(Vector2 position, std::vector<SceneObject*>& out) {
    // Topmost first, so the first entry is what Raycast would return.
    out.clear();
    GatherGraphics(runtime_, graphics_);
    for (size_t i = graphics_.size(); i-- > 0;) {
        const GraphicNode& n = graphics_[i];
        if (n.graphic->raycastTarget && n.blocksRaycasts && HitsNode(n, position))
            out.push_back(n.object);
    }
}

// --- pointer ---------------------------------------------------------------------

void UiSystem::UpdateHover(SceneObject* target) {
    SceneObject* old = hovered_.Get();
    if (old == target) return;
    // Moving from button A to button B in the same panel, A exits and B enters, while the panel,
    // found in both chains, hears nothing.
    chainOld_.clear();
    chainNew_.clear();
    for (SceneObject* o = old; o; o = o->Parent()) chainOld_.push_back(o);
    for (SceneObject* o = target; o; o = o->Parent()) chainNew_.push_back(o);
    hovered_ = target;
    PointerEvent e = event_;
    e.position = position_;
    e.hit = target;
    // Objects above both keep their hover; the rest leave or enter, leaf first.
    for (SceneObject* o : chainOld_) {
        // From the first shared object on, all parents are shared too, so the walk can stop.
        if (std::find(chainNew_.begin(), chainNew_.end(), o) != chainNew_.end()) break;
        Send<PointerExitHandler>(o, [&e](PointerExitHandler& h) { h.OnPointerExit(e); });
    }
    for (SceneObject* o : chainNew_) {
        if (std::find(chainOld_.begin(), chainOld_.end(), o) != chainOld_.end()) break;
        Send<PointerEnterHandler>(o, [&e](PointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

void UiSystem::OnDown(Vector2 p) {
    if (pointerDown_) OnUp(position_);  // a lost release: finish the old press first
    position_ = p;
    SceneObject* hit = Raycast(p);
    UpdateHover(hit);
    event_ = PointerEvent{};
    event_.position = event_.pressPosition = p;
    event_.hit = hit;
    pointerDown_ = true;
    eligibleForClick_ = true;

    // Pressing something that cannot be selected gives null here and so clears the selection,
    // before the down handlers run.
    SceneObject* selectable = FindHandler<SelectHandler>(hit);
    if (selectable != selected_.Get()) SetSelected(selectable);

    // Down and up go to the nearest down handler, the click to the nearest click
    // handler: a button inside a pressable panel still gets its clicks.
    SceneObject* pressed = FindHandler<PointerDownHandler>(hit);
    if (pressed) {
        // The pressed object goes into a copy, as the shared event gets it only after the handlers
        // have run.
        PointerEvent e = event_;
        e.pressed = pressed;
        Send<PointerDownHandler>(pressed, [&e](PointerDownHandler& h) { h.OnPointerDown(e); });
    }
    pressed_ = pressed;
    // Looked up after the down handlers, so a component they disabled is passed over.
    clickTarget_ = FindHandler<PointerClickHandler>(hit);
    dragTarget_ = FindHandler<DragHandler>(hit);
    event_.pressed = pressed_;
    event_.dragged = dragTarget_;
}

void UiSystem::OnMove(Vector2 p) {
    // Taken before position_ is overwritten, so it is the step since the last pointer position,
    // not since the press.
    event_.delta = p - position_;
    position_ = p;
    event_.position = p;
    SceneObject* hit = Raycast(p);
    event_.hit = hit;
    UpdateHover(hit);
    if (!pointerDown_) return;
    SceneObject* drag = dragTarget_.Get();
    if (!drag) return;
    // Measured from the press, so slow movement adds up: with a threshold of 5, a press at (0, 0)
    // moved to (3, 0) and then (3, 4) begins the drag at the second step. Coming back closer does
    // not end it.
    if (!event_.dragging && (p - event_.pressPosition).Length() >= dragThreshold) {
        event_.dragging = true;
        PointerEvent e = event_;
        Send<BeginDragHandler>(drag, [&e](BeginDragHandler& h) { h.OnBeginDrag(e); });
        // The drag takes over: the pressed object is released, and there is no click.
        if (SceneObject* pressed = pressed_.Get(); pressed && pressed != drag) {
            Send<PointerUpHandler>(pressed, [&e](PointerUpHandler& h) { h.OnPointerUp(e); });
            pressed_.Reset();
            event_.pressed.Reset();
        }
        // An object that takes both the drag and the click keeps its click, provided the release
        // is over it.
        if (clickTarget_.Get() != drag) eligibleForClick_ = false;
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (event_.dragging) {
        PointerEvent e = event_;
        Send<DragHandler>(drag, [&e](DragHandler& h) { h.OnDrag(e); });
    }
}

void UiSystem::OnUp(Vector2 p) {
    // A release without a press is ignored.
    if (!pointerDown_) return;
    event_.delta = p - position_;
    position_ = p;
    event_.position = p;
    SceneObject* hit = Raycast(p);
    event_.hit = hit;
    PointerEvent e = event_;
    SceneObject* pressed = pressed_.Get();
    // The release goes to the object that was pressed, wherever the pointer is now.
    if (pressed) Send<PointerUpHandler>(pressed, [&e](PointerUpHandler& h) { h.OnPointerUp(e); });
    SceneObject* clicked = clickTarget_.Get();
    // Compared by handler, not by the graphic hit: releasing over another label of the same button
    // still clicks it, sliding off the button does not.
    if (clicked && eligibleForClick_ && FindHandler<PointerClickHandler>(hit) == clicked) {
        e.clickCount = 1;
        Send<PointerClickHandler>(clicked, [&e](PointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (event_.dragging)
        if (SceneObject* drag = dragTarget_.Get())
            Send<EndDragHandler>(drag, [&e](EndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared only after the up, click and end-drag handlers, which still need the targets. The
    // hover follows last, so exits and enters come after the click and carry no press.
    pointerDown_ = false;
    eligibleForClick_ = false;
    pressed_.Reset();
    clickTarget_.Reset();
    dragTarget_.Reset();
    event_.dragging = false;
    event_.pressed.Reset();
    event_.dragged.Reset();
    UpdateHover(hit);
}

// --- selection -------------------------------------------------------------------

void UiSystem::SetSelected(SceneObject* object) {
    SceneObject* old = selected_.Get();
    if (old == object) return;
    // Stored before either call, so OnDeselect already finds the new selection in place.
    selected_ = object;
    if (old) Send<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
    if (object) Send<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

void UiSystem::Cancel() {
    // The object is told but stays selected unless its handler changes that.
    if (SceneObject* s = selected_.Get())
        Send<CancelHandler>(s, [](CancelHandler& h) { h.OnCancel(); });
}

}  // namespace engine::ui
