#pragma once
// How a graphic is drawn beyond sprite and colour: a named drawing program with
// named values. Copies of an image share its material, as screens expect when
// they set a value on the material of a layout's image.
//
// Programs the renderers know:
//   "" (none)        the sprite or flat colour as usual
//   kGrayShader       the graphic in shades of grey (luminance, alpha kept)
//   kGuideMaskShader  the image's rectangle darkened in its colour, except a clear
//                     circle of radius "_Silder" around "_Center" (x, y), both in
//                     the image's own space (origin at its pivot)

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace engine::ui {

inline constexpr const char* kGrayShader = "Gray";
inline constexpr const char* kGuideMaskShader = "UI/GuideMask";

class Material {
  public:
    explicit Material(std::string shaderName = {}) : shader(std::move(shaderName)) {}
    std::string shader;

    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name, float fallback = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetVector(std::string_view name, std::array<float, 4> value) {
        vectors_[std::string(name)] = value;
    }
    std::array<float, 4> GetVector(std::string_view name) const {
        auto it = vectors_.find(name);
        return it == vectors_.end() ? std::array<float, 4>{} : it->second;
    }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, std::array<float, 4>, std::less<>>& Vectors() const {
        return vectors_;
    }

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::array<float, 4>, std::less<>> vectors_;
};

}  // namespace engine::ui
