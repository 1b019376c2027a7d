/*
 * Keeps the bundles in the order added, with an index from key to position that Find uses for
 * lookups. Add accepts dependencies that are not listed yet, so bundles can come in any order, and
 * Validate has to run once they are all in. Parse does this itself: it feeds each listed bundle to
 * Add and ends with Validate. ToJson writes the form that Parse reads.
 */
#include "engine/BundleManifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

bool BundleManifest::Add(std::string key, std::vector<std::string> dependencies) {
    if (index_.count(key)) return false;
    // Taken before the push, so it is the position the new node is about to get. Nodes are not
    // removed or reordered, so positions stay right where pointers would break when the vector
    // grows. The key is copied here because the next line moves it away.
    index_.emplace(key, nodes_.size());
    nodes_.push_back({std::move(key), std::move(dependencies)});
    return true;
}

// The pointer holds until the next Add, which may move the nodes.
const BundleManifest::Node* BundleManifest::Find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &nodes_[it->second];
}

bool BundleManifest::Contains(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    out.reserve(nodes_.size());
    for (const Node& n : nodes_) out.push_back(n.key);
    return out;
}

std::vector<std::string> BundleManifest::GetDirectDependencies(std::string_view key) const {
    const Node* n = Find(key);
    return n ? n->dependencies : std::vector<std::string>{};
}

// Appends a node after its own dependencies. If a needs b and c, and both need d, the result for a
// is d, b, c: d is already visited when c is reached. Dependencies that are not listed are
// skipped.
void BundleManifest::Collect(const Node& node, std::vector<std::string>& out,
                             std::vector<const Node*>& visited) const {
    for (const std::string& dep : node.dependencies) {
        const Node* d = Find(dep);
        if (!d || std::find(visited.begin(), visited.end(), d) != visited.end()) continue;
        visited.push_back(d);  // before recursing, so a cycle cannot loop
        Collect(*d, out, visited);
        out.push_back(d->key);
    }
}

std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view key) const {
    std::vector<std::string> out;
    const Node* n = Find(key);
    if (!n) return out;
    // Starting with the bundle itself keeps it out of its own result when a cycle leads back to
    // it.
    std::vector<const Node*> visited{n};
    Collect(*n, out, visited);
    return out;
}

// The first pass makes sure every dependency is listed; the second depends on that, because
// index_.at throws for an unknown key.
bool BundleManifest::Validate(std::string& error) const {
    for (const Node& n : nodes_)
        for (const std::string& dep : n.dependencies)
            if (!Find(dep)) {
                error = "bundle " + n.key + " needs " + dep + ", which is not in the manifest";
                return false;
            }
    // Depth-first colouring: 1 = on the current path, 2 = done.
    std::vector<int> state(nodes_.size(), 0);
    std::vector<std::string> path;
    // A lambda cannot call itself by name, so it is handed to itself as `self`.
    auto visit = [&](auto&& self, size_t i) -> bool {
        if (state[i] == 2) return true;
        // Reaching a bundle that is still on the path closes a cycle. For a and b needing each
        // other the message ends in "a -> b -> a". The path starts where the search did, so it can
        // also show bundles that merely lead to the cycle.
        if (state[i] == 1) {
            error = "bundle dependencies form a cycle:";
            for (const std::string& p : path) error += " " + p + " ->";
            error += " " + nodes_[i].key;
            return false;
        }
        state[i] = 1;
        path.push_back(nodes_[i].key);
        for (const std::string& dep : nodes_[i].dependencies)
            if (!self(self, index_.at(dep))) return false;
        path.pop_back();
        // Marked done, so a dependency shared by many bundles is walked once.
        state[i] = 2;
        return true;
    };
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (!visit(visit, i)) return false;
    return true;
}

std::string BundleManifest::ToJson() const {
    // The ordered type keeps members in the order written; the plain one would sort them by name.
    nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
    for (const Node& n : nodes_)
        bundles.push_back({{"name", n.key}, {"dependencies", n.dependencies}});
    nlohmann::ordered_json root = {{"version", kVersion}, {"bundles", bundles}};
    return root.dump(1);
}

std::optional<BundleManifest> BundleManifest::Parse(std::string_view json, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "manifest: not a JSON object";
        return std::nullopt;
    }
    if (!root.contains("version") || root["version"] != kVersion) {
        error = "manifest: unsupported version";
        return std::nullopt;
    }
    // A missing list becomes a null value, which fails the array test below, so missing and
    // mistyped lists share one message.
    const auto& bundles = root.contains("bundles") ? root["bundles"] : nlohmann::json();
    if (!bundles.is_array()) {
        error = "manifest: no bundle list";
        return std::nullopt;
    }
    BundleManifest manifest;
    for (const auto& b : bundles) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
            error = "manifest: a bundle without a name";
            return std::nullopt;
        }
        std::vector<std::string> deps;
        // The member may be left out, which means no dependencies.
        if (b.contains("dependencies")) {
            const auto& list = b["dependencies"];
            if (!list.is_array()) {
                error =
                    "manifest: dependencies of " + b["name"].get<std::string>() + " are not a list";
                return std::nullopt;
            }
            for (const auto& d : list) {
                if (!d.is_string()) {
                    error = "manifest: a dependency of " + b["name"].get<std::string>() +
                            " is not a name";
                    return std::nullopt;
                }
                deps.push_back(d.get<std::string>());
            }
        }
        if (!manifest.Add(b["name"].get<std::string>(), std::move(deps))) {
            error = "manifest: " + b["name"].get<std::string>() + " is listed twice";
            return std::nullopt;
        }
    }
    if (!manifest.Validate(error)) return std::nullopt;
    return manifest;
}

}  // namespace engine
