#include "desktop/GlTextureCache.h"

#include "engine/Texture.h"

#include <array>

namespace desktop {
namespace {
void Upload(GLuint name, GLsizei width, GLsizei height, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
}

GLuint Make() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}
}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries) glDeleteTextures(1, &entry.name);
    if (white != 0) glDeleteTextures(1, &white);
}

void GlTextureCache::Initialise() {
    if (white != 0) return;
    constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};
    white = Make();
    Upload(white, 1, 1, kWhite.data());
}

GLuint GlTextureCache::Get(const std::shared_ptr<const engine::Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white;
    Entry& entry = entries[texture.get()];
    // A texture made at the address of a released one is a new texture: the old weak pointer has expired.
    bool stale = entry.source.lock() != texture;
    if (entry.name == 0) entry.name = Make();
    if (stale || entry.revision != texture->Revision()) {
        Upload(entry.name, texture->Width(), texture->Height(), texture->Pixels().data());
        entry.source = texture;
        entry.revision = texture->Revision();
    }
    return entry.name;
}

void GlTextureCache::Collect() {
    std::erase_if(entries, [](auto& item) {
        if (!item.second.source.expired()) return false;
        glDeleteTextures(1, &item.second.name);
        return true;
    });
}

}  // namespace desktop
