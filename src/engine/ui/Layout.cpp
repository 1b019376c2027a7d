/*
 * Turns JSON layouts into scene objects. LayoutTemplate parses and keeps a document; each
 * Instantiate runs a fresh LayoutBuilder, which creates nodes recursively and calls the registered
 * factory for each component type. Factories read their settings through LayoutFields, which
 * reports wrong values and node references back to the builder. References are resolved once the
 * tree is complete, and the root is activated only if no error was collected; otherwise the whole
 * tree is destroyed. The factory registry is shared by all builds and guarded by a mutex.
 */
#include "engine/ui/Layout.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace engine::ui {

using nlohmann::json;

// Takes the map directly because it runs inside the Registry constructor. Going through
// Factories() from there would re-enter the initialisation of its static.
void RegisterBuiltinLayoutComponents(std::map<std::string, LayoutComponentFactory, std::less<>>& m);

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, LayoutComponentFactory, std::less<>> factories;
    Registry() { RegisterBuiltinLayoutComponents(factories); }
};

// Created on first use, so a component type can be registered from another file's static
// initialiser, whatever the initialisation order.
Registry& Factories() {
    static Registry registry;
    return registry;
}

// The cast holds only for pointers made from a json value, as BuildComponent and
// LayoutTemplate::Parse do.
const json& J(const void* p) {
    return *static_cast<const json*>(p);
}

// Both size limits are inclusive.
bool IsNumberArray(const json& v, size_t minSize, size_t maxSize) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
    for (const auto& e : v)
        if (!e.is_number()) return false;
    return true;
}

}  // namespace

// Builds one layout; collects errors and the references to resolve at the end.
class LayoutBuilder {
  public:
    explicit LayoutBuilder(std::string_view source) : source_(source) {}

    // Records the error and lets the build go on, so one attempt reports all the faults it meets.
    // Each message is prefixed with the node being built, as in "Root/Panel: ...".
    void Fail(std::string message) {
        errors_.push_back(path_.empty() ? std::move(message) : path_ + ": " + std::move(message));
    }

    // Gives back the finished root, or null when the layout is refused. `parent` is passed on to
    // CreateObject; the root's own "active" flag takes effect at the very end.
    SceneObject* Build(const json& node, SceneObject* parent, bool cloneSuffix) {
        if (!node.is_object()) {
            Log::Error("layout " + source_ + ": the root is not a node object");
            return nullptr;
        }
        auto name = node.find("name");
        if (name == node.end() || !name->is_string()) {
            Log::Error("layout " + source_ + ": the root node has no name");
            return nullptr;
        }
        std::string rootName = name->get<std::string>() + (cloneSuffix ? "(Clone)" : "");
        root_ = CreateObject(rootName, parent);
        // Inactive while being built, so that hooks see complete settings.
        root_->SetActive(false);
        bool active = BuildNode(node, *root_, rootName);
        // Waits until every node exists, so a reference may name a node that comes later in the
        // document. It must precede the error check, since an unresolved path is an error too.
        for (auto& r : refs_) Resolve(r);
        if (!errors_.empty()) {
            for (const auto& e : errors_) Log::Error("layout " + source_ + ": " + e);
            Log::Error("layout " + source_ + " refused (" + std::to_string(errors_.size()) +
                       " errors)");
            // A single error discards everything built; the root has not been activated up to
            // here.
            Destroy(root_);
            return nullptr;
        }
        root_->SetActive(active);
        return root_;
    }

    // --- fields ---
    const json* Field(const LayoutFields& f, std::string_view key) const {
        const json& j = J(f.json_);
        auto it = j.find(key);
        // A key set to null counts as absent, so the caller's fallback applies. The pointer leads
        // into the document and is good only as long as that lives.
        return it == j.end() || it->is_null() ? nullptr : &*it;
    }
    void FieldError(std::string_view key, std::string_view want) {
        Fail(std::string("field \"") + std::string(key) + "\" must be " + std::string(want));
    }
    // Stores the present path_ with the request, because it will have been reset by the time the
    // reference is resolved.
    void AddReference(SceneObject* from, std::string path, std::string key,
                      std::function<void(SceneObject*)> assign) {
        refs_.push_back({from, std::move(path), std::move(key), path_, std::move(assign)});
    }

  private:
    // `from` is where a relative path starts, `where` the node path shown in an error.
    struct Reference {
        SceneObject* from;
        std::string path;
        std::string key;
        std::string where;
        std::function<void(SceneObject*)> assign;
    };

    // Follows a path from `from`: ".." goes to the parent, "." and empty parts stay put, other
    // parts name a child. From Root/Panel/Button, "../Title" goes to Panel and then to its child
    // Title. An empty path gives the start itself; a step that finds nothing ends the walk with
    // null.
    static SceneObject* Walk(SceneObject* from, std::string_view path) {
        SceneObject* at = from;
        while (at && !path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            if (part == "..") {
                at = at->Parent();
            } else if (!part.empty() && part != ".") {
                at = at->FindChild(part);
            }
            if (slash == std::string_view::npos) break;
            path.remove_prefix(slash + 1);
        }
        return at;
    }

    // A leading slash starts at the layout's root, whose own name is not part of the path:
    // "/Title" is a child of the root and "/" the root itself.
    void Resolve(Reference& r) {
        std::string_view path = r.path;
        SceneObject* start = r.from;
        if (!path.empty() && path[0] == '/') {
            start = root_;
            path.remove_prefix(1);
        }
        SceneObject* target = Walk(start, path);
        if (!target) {
            // Bypasses Fail, which would prefix path_; that is empty again by now, so the stored
            // place is used.
            errors_.push_back(r.where + ": field \"" + r.key + "\" names no node: \"" + r.path +
                              "\"");
            return;
        }
        r.assign(target);
    }

    // Keys that are missing leave the transform's present values alone.
    bool ReadRect(const json& rect, RectTransform& t) {
        if (!rect.is_object()) {
            Fail("\"rect\" must be an object");
            return false;
        }
        // A malformed pair leaves `out` untouched and is recorded as an error.
        auto vec2 = [&](const char* key, Vector2& out) {
            auto it = rect.find(key);
            if (it == rect.end()) return;
            if (!IsNumberArray(*it, 2, 2)) {
                Fail(std::string("rect \"") + key + "\" must be [x, y]");
                return;
            }
            out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        };
        // Read before anchorMin and anchorMax, so either of those can override one end of the
        // common anchor.
        if (auto a = rect.find("anchor"); a != rect.end()) {
            Vector2 both;
            vec2("anchor", both);
            t.anchorMin = t.anchorMax = both;
        }
        vec2("anchorMin", t.anchorMin);
        vec2("anchorMax", t.anchorMax);
        vec2("pivot", t.pivot);
        vec2("position", t.anchoredPosition);
        vec2("size", t.sizeDelta);
        if (auto s = rect.find("scale"); s != rect.end()) {
            // One number scales all three axes: 0.5 gives (0.5, 0.5, 0.5). A pair leaves depth at
            // 1: [2, 3] gives (2, 3, 1).
            if (s->is_number()) {
                float v = s->get<float>();
                t.localScale = {v, v, v};
            } else if (IsNumberArray(*s, 2, 3)) {
                t.localScale = {(*s)[0].get<float>(), (*s)[1].get<float>(),
                                s->size() > 2 ? (*s)[2].get<float>() : 1.0f};
            } else {
                Fail("rect \"scale\" must be a number or [x, y(, z)]");
            }
        }
        if (auto r = rect.find("rotation"); r != rect.end()) {
            if (r->is_number())
                t.localRotation = r->get<float>();
            else
                Fail("rect \"rotation\" must be a number");
        }
        return true;
    }

    // Returns the node's own active flag.
    bool BuildNode(const json& node, SceneObject& object, const std::string& path) {
        // Each child's call changes path_, so it is put back on return and later errors name this
        // node again.
        std::string saved = path_;
        path_ = path;
        bool active = true;
        if (auto a = node.find("active"); a != node.end()) {
            if (a->is_boolean())
                active = a->get<bool>();
            else
                Fail("\"active\" must be true or false");
        }
        // The placement is read before the components, so factories find the transform already
        // filled in.
        if (auto r = node.find("rect"); r != node.end()) ReadRect(*r, object.Transform());
        if (auto cs = node.find("components"); cs != node.end()) {
            if (!cs->is_array()) {
                Fail("\"components\" must be an array");
            } else {
                // Components come before children: a factory sees a node without its children and
                // has to reach them through LayoutFields::Reference.
                for (const auto& c : *cs) BuildComponent(c, object);
            }
        }
        if (auto ch = node.find("children"); ch != node.end()) {
            if (!ch->is_array()) {
                Fail("\"children\" must be an array");
            } else {
                for (const auto& child : *ch) {
                    auto name = child.is_object() ? child.find("name") : child.end();
                    // The object test comes first so that the name iterator is looked at only for
                    // real objects. A bad child is recorded and skipped, and its siblings are
                    // still checked.
                    if (!child.is_object() || name == child.end() || !name->is_string()) {
                        Fail("a child is not a node with a name");
                        continue;
                    }
                    SceneObject* made = CreateObject(name->get<std::string>(), &object);
                    bool childActive = BuildNode(child, *made, path + "/" + made->Name());
                    // The root is still inactive at this point, whatever flag the child gets.
                    made->SetActive(childActive);
                }
            }
        }
        path_ = saved;
        return active;
    }

    void BuildComponent(const json& c, SceneObject& object) {
        if (!c.is_object()) {
            Fail("a component is not an object");
            return;
        }
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) {
            Fail("a component has no \"type\"");
            return;
        }
        std::string name = type->get<std::string>();
        LayoutComponentFactory factory;
        {
            // The factory is copied under the lock and called after it is released. A factory may
            // therefore register types or instantiate another layout without locking the same
            // mutex twice.
            Registry& reg = Factories();
            std::lock_guard lock(reg.mutex);
            auto it = reg.factories.find(name);
            if (it != reg.factories.end()) factory = it->second;
        }
        if (!factory) {
            // A newer layout may carry parts this build does not know; the rest still works.
            Log::Warning("layout " + source_ + ": " + path_ + ": unknown component \"" + name +
                         "\" skipped");
            return;
        }
        // Comparing counts afterwards shows whether the factory added anything for "enabled" to
        // act on.
        size_t before = object.ComponentCount();
        // Borrows the document, this builder and the node, so a factory must not keep it beyond
        // its call.
        LayoutFields fields(&c, this, &object);
        try {
            // An exception becomes an ordinary layout error. If it escaped, the half-built tree
            // would be left in the scene.
            factory(object, fields);
        } catch (const std::exception& e) {
            Fail("component \"" + name + "\" failed: " + e.what());
        }
        if (auto en = c.find("enabled"); en != c.end()) {
            if (!en->is_boolean()) {
                Fail("\"enabled\" must be true or false");
            } else if (object.ComponentCount() > before) {
                // Goes to the last component, so when a factory adds several, the earlier ones
                // keep their own state.
                object.ComponentAt(object.ComponentCount() - 1)->SetEnabled(en->get<bool>());
            }
        }
    }

    std::string source_;
    // Names from the root to the node being built, joined by slashes; empty outside BuildNode.
    std::string path_;
    SceneObject* root_ = nullptr;
    std::vector<std::string> errors_;
    std::vector<Reference> refs_;
};

// --- fields ------------------------------------------------------------------------

namespace {
LayoutBuilder& B(void* p) {
    return *static_cast<LayoutBuilder*>(p);
}
}  // namespace

// False for a key set to null as well as for a missing one.
bool LayoutFields::Has(std::string_view key) const {
    return B(builder_).Field(*this, key);
}

// A missing key quietly gives the fallback. A value of the wrong kind gives it too, but records an
// error, so the factory can carry on while the layout as a whole is refused. The readers below
// that take a fallback follow the same rule.
float LayoutFields::Float(std::string_view key, float fallback) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        B(builder_).FieldError(key, "a number");
        return fallback;
    }
    return v->get<float>();
}

int LayoutFields::Int(std::string_view key, int fallback) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return fallback;
    // Goes by how the number is written: 3 passes, 3.0 does not.
    if (!v->is_number_integer()) {
        B(builder_).FieldError(key, "a whole number");
        return fallback;
    }
    return v->get<int>();
}

bool LayoutFields::Bool(std::string_view key, bool fallback) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        B(builder_).FieldError(key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string LayoutFields::String(std::string_view key, std::string fallback) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return fallback;
    if (!v->is_string()) {
        B(builder_).FieldError(key, "a string");
        return fallback;
    }
    return v->get<std::string>();
}

Vector2 LayoutFields::Vec2(std::string_view key, Vector2 fallback) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return fallback;
    if (!IsNumberArray(*v, 2, 2)) {
        B(builder_).FieldError(key, "[x, y]");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Vector3 LayoutFields::Vec3(std::string_view key, Vector3 fallback) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return fallback;
    if (!IsNumberArray(*v, 2, 3)) {
        B(builder_).FieldError(key, "[x, y, z]");
        return fallback;
    }
    // Two numbers are enough, and z then comes from the fallback: [1, 2] with a fallback z of 5
    // gives (1, 2, 5).
    return {(*v)[0].get<float>(), (*v)[1].get<float>(),
            v->size() > 2 ? (*v)[2].get<float>() : fallback.z};
}

Color LayoutFields::ColorValue(std::string_view key, Color fallback) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return fallback;
    if (v->is_string()) {
        // A string that does not parse drops through to the error at the end.
        if (auto c = ParseHexColor(v->get<std::string>())) return *c;
    } else if (IsNumberArray(*v, 3, 4)) {
        // Array components are taken as they stand, without scaling; a missing alpha means opaque.
        return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                v->size() > 3 ? (*v)[3].get<float>() : 1.0f};
    }
    B(builder_).FieldError(key, "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    return fallback;
}

// A missing key and an empty array both give an empty list. One entry that is not a string
// discards the entries already read.
std::vector<std::string> LayoutFields::Strings(std::string_view key) const {
    std::vector<std::string> out;
    const json* v = B(builder_).Field(*this, key);
    if (!v) return out;
    if (!v->is_array()) {
        B(builder_).FieldError(key, "an array of strings");
        return out;
    }
    for (const auto& e : *v) {
        if (!e.is_string()) {
            B(builder_).FieldError(key, "an array of strings");
            return {};
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<float> LayoutFields::Numbers(std::string_view key) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return {};
    // A bare number is read as a list of one. Arrays may hold from 0 to 64 numbers.
    if (v->is_number()) return {v->get<float>()};
    if (!IsNumberArray(*v, 0, 64)) {
        B(builder_).FieldError(key, "a number or an array of numbers");
        return {};
    }
    std::vector<float> out;
    for (const auto& e : *v) out.push_back(e.get<float>());
    return out;
}

// Returns the position in `names`, so their order must match the values the caller casts to: with
// "Left", "Right" the string "Right" gives 1. Matching is case-sensitive.
int LayoutFields::Enum(std::string_view key, std::initializer_list<std::string_view> names,
                       int fallback) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return fallback;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        int i = 0;
        for (std::string_view n : names) {
            if (n == s) return i;
            ++i;
        }
    }
    // Reached for an unknown name and for a value that is not a string; the message lists the
    // accepted names.
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    B(builder_).FieldError(key, "one of " + list);
    return fallback;
}

// Gives the value as JSON text, so a string keeps its quotes. Empty when the key is missing.
std::string LayoutFields::Json(std::string_view key) const {
    const json* v = B(builder_).Field(*this, key);
    return v ? v->dump() : std::string();
}

// Only queues the request. `assign` runs after the whole tree is built, so what it captures must
// live until then, and it is not called if the key is missing or the path finds nothing. It may
// still run in a layout that is then refused for other errors.
void LayoutFields::Reference(std::string_view key, std::function<void(SceneObject*)> assign) const {
    const json* v = B(builder_).Field(*this, key);
    if (!v) return;
    if (!v->is_string()) {
        B(builder_).FieldError(key, "a node path");
        return;
    }
    B(builder_).AddReference(node_, v->get<std::string>(), std::string(key), std::move(assign));
}

// For faults a factory finds itself; like a wrong field, it causes the layout to be refused.
void LayoutFields::Error(std::string_view message) const {
    B(builder_).Fail(std::string(message));
}

// --- templates ---------------------------------------------------------------------------

std::optional<LayoutTemplate> LayoutTemplate::Parse(std::string_view text,
                                                    std::string_view source) {
    // Parsing with exceptions turned off gives a discarded value for bad JSON, which is tested
    // next.
    auto doc = std::make_shared<json>(json::parse(text, nullptr, false));
    if (doc->is_discarded()) {
        Log::Error("layout " + std::string(source) + " refused: not valid JSON");
        return std::nullopt;
    }
    auto name = doc->is_object() ? doc->find("name") : doc->end();
    // Checking the name here is what lets RootName read it without a test of its own.
    if (!doc->is_object() || name == doc->end() || !name->is_string()) {
        Log::Error("layout " + std::string(source) +
                   " refused: the root is not a node with a name");
        return std::nullopt;
    }
    LayoutTemplate t;
    // Shares ownership with `doc` while hiding its type. Copies of the template use the same
    // parsed document and keep it alive.
    t.json_ = std::shared_ptr<const void>(doc, doc.get());
    t.source_ = std::string(source);
    return t;
}

// A template without a document gives null. The document is only read, so one template can be
// instantiated many times.
SceneObject* LayoutTemplate::Instantiate(SceneObject* parent, bool cloneSuffix) const {
    if (!json_) return nullptr;
    LayoutBuilder builder(source_);
    return builder.Build(J(json_.get()), parent, cloneSuffix);
}

std::string LayoutTemplate::RootName() const {
    if (!json_) return {};
    return J(json_.get()).at("name").get<std::string>();
}

// Parses the text on every call; for repeated use, keep a LayoutTemplate and instantiate that.
SceneObject* InstantiateLayout(std::string_view json, SceneObject* parent, std::string_view source,
                               bool cloneSuffix) {
    auto t = LayoutTemplate::Parse(json, source);
    return t ? t->Instantiate(parent, cloneSuffix) : nullptr;
}

// A name already present is replaced, built-in types included, since those are entered when the
// registry is created. Components built afterwards use the new factory.
void RegisterLayoutComponent(std::string type, LayoutComponentFactory factory) {
    Registry& reg = Factories();
    std::lock_guard lock(reg.mutex);
    reg.factories[std::move(type)] = std::move(factory);
}

}  // namespace engine::ui
