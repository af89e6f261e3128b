/*
 * Sets the renderer's _Color property at start; an object without a MeshRenderer is left alone.
 */
#include "board/FillBlank.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace board {

void FillBlank::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        renderer->Properties().SetColor("_Color", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace board
