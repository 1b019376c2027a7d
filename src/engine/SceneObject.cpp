/*
 * Implements the scene tree: ownership, sibling order and the enable hooks of components. Parents
 * own their children, while roots belong to the running Runtime, so moving a node hands its
 * unique_ptr from one list to another. Changes of flag or parent record the effective state first
 * and then let NotifyActivation walk the subtree. Destruction is passed to the runtime as a
 * request.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children and components go with their owner; the runtime has already
    // run their destruction hooks.
    components_.clear();
    children_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag flips, because NotifyActivation needs the old effective state to
    // compare with. Under an inactive ancestor both are false and no hook runs.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    NotifyActivation(was);
}

// Brings OnEnable/OnDisable in line with the effective state of this subtree.
void SceneObject::NotifyActivation(bool wasActive) {
    bool now = ActiveInHierarchy();
    if (now == wasActive) return;
    // Indexed rather than iterated, since a hook may add components and make the vector
    // reallocate.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyPending()) continue;
        try {
            // enableNotified_ keeps OnEnable and OnDisable paired. It changes before the hook
            // runs, so a hook that throws or toggles activity again does not get the same call
            // twice.
            if (now && c->enabled_ && !c->enableNotified_) {
                c->enableNotified_ = true;
                c->OnEnable();
            } else if (!now && c->enableNotified_) {
                c->enableNotified_ = false;
                // Routines of a deactivated object stop, as they would on a phone.
                c->StopAllRoutines();
                c->OnDisable();
            }
        } catch (const std::exception& e) {
            Log::Exception(std::string("exception in OnEnable/OnDisable of ") + name_ + ": " +
                           e.what());
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        SceneObject* child = children_[i].get();
        // A child whose own flag is off was inactive before and stays so. For the others the
        // parent's old state was also theirs, so wasActive can be handed down.
        if (child->activeSelf_) child->NotifyActivation(wasActive);
    }
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_) {
        SetAsLastSibling();
        return;
    }
    // The walk begins at the new parent itself, so this also rejects making an object its own
    // parent.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: an object cannot become its own descendant");
            return;
        }
    Runtime* rt = Runtime::Current();
    bool was = ActiveInHierarchy();
    // Holds the object between the two lists; erasing the slot while it still owned the object
    // would destroy it.
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (rt) {
        self = rt->DetachRoot(this);
    }
    // Without ownership in hand nothing has changed yet, so the call can simply end.
    if (!self) return;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        rt->AdoptRoot(std::move(self));
    }
    NotifyActivation(was);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name && !c->IsDestroyPending()) return c.get();
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = SiblingIndex();
    // The index counts positions after the move. With A, B, C, D, moving A from 0 to 2 first
    // leaves B, C, D and then gives B, C, A, D.
    int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    auto moving = std::move(s[static_cast<size_t>(from)]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(moving));
}

void SceneObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Owner, ownership and registration are in place before OnCreate, so that hook can already use its
// object. An exception from a hook is logged and the component stays attached.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    if (Runtime* rt = Runtime::Current()) rt->Register(c);
    try {
        c->OnCreate();
    } catch (const std::exception& e) {
        Log::Exception(std::string("exception in OnCreate on ") + name_ + ": " + e.what());
    }
    // OnCreate may have destroyed or disabled the component, or toggled the object so that
    // OnEnable already ran.
    if (!c->IsDestroyPending() && c->IsActiveAndEnabled() && !c->enableNotified_) {
        c->enableNotified_ = true;
        try {
            c->OnEnable();
        } catch (const std::exception& e) {
            Log::Exception(std::string("exception in OnEnable on ") + name_ + ": " + e.what());
        }
    }
}

SceneObject* CreateObject(std::string name, SceneObject* parent) {
    Runtime* rt = Runtime::Current();
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        // A root needs a runtime to own it; a child is owned by its parent and gets by without
        // one.
        assert(rt && "CreateObject needs a running engine");
        rt->AdoptRoot(std::move(object));
    }
    return raw;
}

void Destroy(SceneObject* object) {
    if (object && Runtime::Current()) Runtime::Current()->RequestDestroy(object);
}

void Destroy(Component* component) {
    if (component && Runtime::Current()) Runtime::Current()->RequestDestroy(component);
}

}  // namespace engine
