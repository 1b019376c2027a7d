#pragma once
// The list of every bundle of a bundle folder and of the bundles each needs.
// Bundles are named by their key ("file/bundle.ab", also their path in the
// folder). Stored as JSON in the text asset "AssetBundleManifest" of the
// folder's manifest bundle:
//   {"version":1,"bundles":[{"name":"a/a.ab","dependencies":["b/b.ab"]}]}

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class BundleManifest {
  public:
    static constexpr std::string_view kObjectName = "AssetBundleManifest";
    static constexpr int kVersion = 1;

    // Adds a bundle with its direct dependencies; false when the key is already listed.
    bool Add(std::string key, std::vector<std::string> dependencies);
    bool Contains(std::string_view key) const;
    // Every bundle, in the order added.
    std::vector<std::string> GetAllAssetBundles() const;
    // The bundles this one names itself; empty for an unknown key.
    std::vector<std::string> GetDirectDependencies(std::string_view key) const;
    // Every bundle this one needs, directly or through others, each once,
    // deepest first (a bundle comes after everything it needs).
    std::vector<std::string> GetAllDependencies(std::string_view key) const;

    // False (reason in `error`) when a dependency is not listed or the
    // dependencies form a cycle.
    bool Validate(std::string& error) const;
    std::string ToJson() const;
    // Parses and validates; nullopt with the reason otherwise.
    static std::optional<BundleManifest> Parse(std::string_view json, std::string& error);

  private:
    struct Node {
        std::string key;
        std::vector<std::string> dependencies;
    };
    const Node* Find(std::string_view key) const;
    void Collect(const Node& node, std::vector<std::string>& out,
                 std::vector<const Node*>& visited) const;

    std::vector<Node> nodes_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace engine
