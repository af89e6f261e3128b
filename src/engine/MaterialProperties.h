#pragma once

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class Texture;

// Named shader values of one renderer or interface graphic ("_Color", "_EmissionColor", "_Glow", ...).
// Shaders read them under the same names; a name that was never set reads as the shader's default.
class MaterialProperties {
public:
    using Value = std::variant<float, glm::vec4, std::shared_ptr<const Texture>>;

    void SetFloat(const std::string& name, float value) { values[name] = value; }
    void SetColor(const std::string& name, glm::vec4 value) { values[name] = value; }
    void SetTexture(const std::string& name, std::shared_ptr<const Texture> value) { values[name] = std::move(value); }

    // The value, or `fallback` when it is unset or of another kind.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    glm::vec4 GetColor(const std::string& name, glm::vec4 fallback = glm::vec4(0.0f)) const;
    std::shared_ptr<const Texture> GetTexture(const std::string& name) const;

    bool Has(const std::string& name) const { return values.contains(name); }
    void Clear() { values.clear(); }
    const std::map<std::string, Value>& Values() const { return values; }

private:
    std::map<std::string, Value> values;
};

}  // namespace engine
