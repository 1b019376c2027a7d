#pragma once
// The UI system: pointer and key input turned into UI events, selection, and
// the per-frame layout pass. One per runtime (a runtime service). Input can be
// injected by a window back end or by a test; it is queued and dispatched in
// the Input phase of the next frame (or at once with DispatchPending).
//
// Contents: input injection, queries, selection, keys, the frame tick.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/ui/Events.h"
#include "engine/ui/GraphicList.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// P serves developer shortcuts; it types nothing itself (text comes as text input).
enum class Key { Escape, Return, Backspace, Tab, P, T, Count };

class UiSystem : public FrameSystem {
  public:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem() override;
    // The UI system of the running engine (made on first use).
    static UiSystem& Get();

    // --- input injection, positions in canvas units (y up) ---
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    // The pointer left the window (or a touch ended): hover ends.
    void PointerLeave();
    void Scroll(Vector2 position, Vector2 steps);
    // A tap: down and up at the same place.
    void Tap(Vector2 position);
    void KeyDown(Key key);
    void TextInput(std::string utf8);
    // Dispatches the queued input now.
    void DispatchPending();

    // --- queries ---
    // The owner of the top-most raycast target under `position`, or null.
    SceneObject* Raycast(Vector2 position);
    // Every hit raycast target's owner under `position`, top-most first, up to
    // the first one that blocks (canvas groups that do not block are skipped).
    void RaycastAll(Vector2 position, std::vector<SceneObject*>& out);
    SceneObject* Hovered() const { return hovered_.Get(); }
    SceneObject* Pressed() const { return pressed_.Get(); }
    bool IsPointerDown() const { return pointerDown_; }
    Vector2 PointerPosition() const { return position_; }
    // True during the frame in which the key went down.
    bool GetKeyDown(Key key) const;
    // The phone's back key went down this frame: Escape, or Backspace when no
    // input field is selected to take it; false once a panel over the screens
    // took or held it (BackKeyHandler).
    bool BackKeyDown() const;

    // --- selection ---
    SceneObject* Selected() const { return selected_.Get(); }
    // Deselects the old object and selects this one (null: nothing).
    void SetSelected(SceneObject* object);
    void Cancel();

    // The root the game's screens lie under: they read the back key in their own
    // frame (BackKeyDown), so it is left to them when their drawing is the
    // top-most that answers it. Null: none.
    void SetScreensRoot(SceneObject* root);
    // Pointer travel (canvas units) before a press becomes a drag.
    float dragThreshold = 10;

    void Tick(FramePhase phase) override;

  private:
    enum class InputKind { Down, Move, Up, Leave, Scroll, Key, Text };
    struct Input {
        InputKind kind;
        Vector2 position;
        Vector2 steps;
        Key key = Key::Escape;
        std::string text;
    };
    void Process(const Input& in);
    void OnDown(Vector2 p);
    void OnMove(Vector2 p);
    void OnUp(Vector2 p);
    void UpdateHover(SceneObject* target);
    void HandleKey(Key key);
    // Gives the back key to the top-most panel that answers it (BackKeyHandler).
    void GiveBackKey();

    Runtime& runtime_;
    std::vector<Input> queue_;
    std::vector<Input> working_;
    std::vector<GraphicNode> graphics_;
    std::vector<SceneObject*> chainOld_, chainNew_;
    PointerEvent event_;
    Vector2 position_;
    bool pointerDown_ = false;
    bool eligibleForClick_ = false;
    Handle<SceneObject> hovered_;
    Handle<SceneObject> pressed_;
    Handle<SceneObject> clickTarget_;
    Handle<SceneObject> dragTarget_;
    Handle<SceneObject> selected_;
    bool keysDown_[static_cast<int>(Key::Count)] = {};
    bool backTaken_ = false;  // by a panel over the screens, this frame
    Handle<SceneObject> screensRoot_;
    bool keysSeen_[4] = {};
};

}  // namespace engine::ui
