/*
 * Looks up shader values by name, each getter accepting only its own kind from the variant.
 */
#include "engine/MaterialProperties.h"

namespace engine {

float MaterialProperties::GetFloat(const std::string& name, float fallback) const {
    // Uses find because operator[] would add an entry for a missing name.
    auto it = values.find(name);
    if (it == values.end()) return fallback;
    // Null when the name holds another kind, so a colour read as a float gives the fallback
    // instead of throwing.
    const float* f = std::get_if<float>(&it->second);
    return f ? *f : fallback;
}

glm::vec4 MaterialProperties::GetColor(const std::string& name, glm::vec4 fallback) const {
    auto it = values.find(name);
    if (it == values.end()) return fallback;
    const glm::vec4* c = std::get_if<glm::vec4>(&it->second);
    return c ? *c : fallback;
}

std::shared_ptr<const Texture> MaterialProperties::GetTexture(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return nullptr;
    const auto* t = std::get_if<std::shared_ptr<const Texture>>(&it->second);
    // A texture stored as null reads like an unset one; Has tells them apart.
    return t ? *t : nullptr;
}

}  // namespace engine
