#include "board/Block.h"

#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"

namespace board {

Block::Block() {
    grid.SetRedrawHook([this](int block, int colorIndex) { Redraw(block, colorIndex); });
}

int Block::Fill(int side, int x, int y, int colorIndex) { return grid.Fill(side, x, y, colorIndex); }

void Block::Initialize() { grid.Initialize(); }

void Block::RemoveCell(int side, int x, int y) {
    engine::Log::Info("RemoveCell {} {} {}", side, x, y);
    int marker = 4 * x + y;
    if (BombRemoveEffect && x >= 0 && x < 4 && y >= 0 && y < 4 && RemoveEffect[std::size_t(marker)]) {
        BombRemoveEffect->GetTransform().SetLocalPosition(RemoveEffect[std::size_t(marker)]->GetTransform().LocalPosition());
        if (auto* particles = BombRemoveEffect->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    Fill(side, x, y, 0);
}

void Block::Set(engine::GameObject& object, const std::function<void(engine::MaterialProperties&)>& change) {
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->GetPropertyBlock(propertyBlock);
    change(propertyBlock);
    renderer->SetPropertyBlock(propertyBlock);
}

void Block::Redraw(int block, int colorIndex) {
    if (block < 0 || std::size_t(block) >= BlockArray.size() || !BlockArray[std::size_t(block)] || !theme) return;
    engine::GameObject& body = *BlockArray[std::size_t(block)];
    engine::Transform& t = body.GetTransform();
    engine::GameObject* glow = t.ChildCount() > 0 ? &t.GetChild(0)->GetGameObject() : nullptr;
    engine::GameObject* dissolve = t.ChildCount() > 1 ? &t.GetChild(1)->GetGameObject() : nullptr;
    const glm::vec4 fill = theme->ColorOf(colorIndex);
    if (colorIndex != 0) {
        Set(body, [&](auto& p) { p.SetTexture("_EmissionMap", FillTexture); });
        if (glow) {
            glow->SetActive(true);
            Set(*glow, [&](auto& p) { p.SetColor("_EmissionColor", fill); });
        }
        const glm::vec4 tint(fill.x - 0.15f, fill.y - 0.15f, fill.z - 0.15f, fill.w - 0.45f);
        if (dissolve) {
            Set(*dissolve, [&](auto& p) { p.SetColor("_TintColor", tint); });
            if (dissolve->GetTransform().ChildCount() > 0)
                Set(dissolve->GetTransform().GetChild(0)->GetGameObject(), [&](auto& p) { p.SetColor("_TintColor", tint); });
        }
        Set(body, [&](auto& p) {
            p.SetColor("_Color", glm::vec4(1.0f, 1.0f, 1.0f, 0.185f));
            p.SetColor("_EmissionColor", fill);
            p.SetColor("_DissolveEdgeColor", fill);
        });
    } else {
        Set(body, [&](auto& p) { p.SetTexture("_EmissionMap", EmptyTexture); });
        if (glow) {
            glow->SetActive(false);
            Set(*glow, [&](auto& p) { p.SetColor("_EmissionColor", fill); });
        }
        Set(body, [&](auto& p) {
            p.SetColor("_Color", glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
            p.SetColor("_EmissionColor", fill);
            p.SetColor("_DissolveEdgeColor", fill);
        });
        if (dissolve) dissolve->SetActive(false);
    }
}

}  // namespace board
