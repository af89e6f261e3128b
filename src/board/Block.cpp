/*
 * Joins the cell tables to the block objects that show them, and clears faces by several routes.
 * Fill passes a colour to the grid, whose hook calls back into Redraw, so data and picture change
 * together. EmptySide finds and marks full faces and signals the listeners; emptying a face
 * through EmptyDissolve or Empty takes its mark away again. The dissolving route frees the cells
 * first and redraws them after a wait, so for that time the picture lags behind the tables. The
 * front face and its neighbour come from GameState::SideNumber, entries 2 and 3.
 */
#include "board/Block.h"

#include "board/RotateIndex.h"
#include "board/ThemePreset.h"
#include "board/TutorialPreset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "audio/SoundManager.h"
#include "engine/Animator.h"
#include "engine/Transform.h"
#include "platform/Haptics.h"
#include "services/PlayServiceController.h"
#include "state/GameState.h"

#include <algorithm>
#include <utility>

namespace board {

Block::Block() {
    // The hook keeps this object's address, so the board must not be copied or moved while its
    // grid can still call it.
    grid.SetRedrawHook([this](int block, int colorIndex) { Redraw(block, colorIndex); });
}

int Block::Fill(int side, int x, int y, int colorIndex) { return grid.Fill(side, x, y, colorIndex); }

void Block::Initialize() { grid.Initialize(); }

void Block::Tutorial(const TutorialPreset& preset) {
    const int front = state::GameState::SideNumber()[2];
    if (preset.fresh) {
        state::GameState::SetStartSide(front);
        Initialize();
    }
    if (preset.holes) {
        const int angle = frontAngle ? frontAngle() : 0;
        // The preset gives holes as seen on screen; they are turned by the front's angle into
        // board cells before the comparison. With two distinct holes, the other 14 of the 16 cells
        // are filled.
        std::vector<glm::ivec2> holes;
        for (glm::ivec2 hole : preset.holes->cells) holes.push_back(board::RotateIndex(hole, angle));
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (std::find(holes.begin(), holes.end(), glm::ivec2(x, y)) == holes.end())
                    Fill(front, x, y, preset.holes->colorIndex);
    }
    // Comes after the front face: Fill recolours a whole block, so a block shared by both faces
    // ends in this colour.
    if (const TutorialPreset::Cells* right = preset.RightOf(front))
        for (glm::ivec2 cell : right->cells) Fill(state::GameState::SideNumber()[3], cell.x, cell.y, right->colorIndex);
}

void Block::RemoveCell(int side, int x, int y) {
    engine::Log::Info("RemoveCell {} {} {}", side, x, y);
    // Same numbering as the marker array: cell (2, 3) is entry 11. The range test guards the
    // effect alone, and the cell is freed even when no effect can be shown.
    int marker = 4 * x + y;
    if (BombRemoveEffect && x >= 0 && x < 4 && y >= 0 && y < 4 && RemoveEffect[std::size_t(marker)]) {
        // Copies a local position, so the effect and the markers need parents with the same
        // placement to coincide.
        BombRemoveEffect->GetTransform().SetLocalPosition(RemoveEffect[std::size_t(marker)]->GetTransform().LocalPosition());
        if (auto* particles = BombRemoveEffect->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    Fill(side, x, y, 0);
}

void Block::Set(engine::GameObject& object, const std::function<void(engine::MaterialProperties&)>& change) {
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // Reading before writing keeps the values set by earlier calls, such as the emission map when
    // the colours follow. The scratch block is shared, so `change` must not call Set itself.
    renderer->GetPropertyBlock(propertyBlock);
    change(propertyBlock);
    renderer->SetPropertyBlock(propertyBlock);
}

void Block::Redraw(int block, int colorIndex) {
    // A missing block object or theme skips the drawing only; the cells keep their new colour.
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
        // Darker and more transparent than the face: a fill of (0.97, 0.30, 0.36, 1) gives (0.82,
        // 0.15, 0.21, 0.55). A fill channel under 0.15 would turn negative. It is set while the
        // block is filled, because DissolveMaterial shows this layer without colouring it.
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
        // The filled branch leaves this layer's visibility alone, which is why DissolveMaterial
        // hides it itself when a figure has taken the cell.
        if (dissolve) dissolve->SetActive(false);
    }
}

namespace {
constexpr float kDissolveSeconds = 0.75f;
using state::GameState;
}  // namespace

int Block::EmptySide() {
    fullSideNum = 0;
    for (int face = 0; face < CellGrid::kFaceCount; ++face) {
        if (!CheckSide(face)) continue;
        // Marked before the signal below, since the listeners take their first step at once and
        // need the flags by then.
        GameState::IsFullSide()[std::size_t(face)] = true;
        ++fullSideNum;
    }
    if (fullSideNum == 0) return 0;
    // Listeners run before the totals grow, so they still see the counts without these faces. The
    // score below uses the stored count, so it does not depend on flags they may already have
    // cleared.
    fullFaces.Emit();
    GameState::SetDeletedSide(GameState::DeletedSide() + fullSideNum);
    GameState::SetAccumulatedSide(GameState::AccumulatedSide() + fullSideNum);
    if (playServiceController) playServiceController->GetDeletedSide();
    // Clearing faces together pays more than one by one: one face gives 16, two give 64 and three
    // give 144.
    return 16 * fullSideNum * fullSideNum;
}


int Block::EmptyDissolve(int side) {
    if (GameState::VibrationState()) platform::Haptics::Current().Vibrate(300, 100);
    if (soundManager) soundManager->PlayClearSide();
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            // Freed before the wait, so a figure can be placed here while the old block is still
            // dissolving.
            grid.SetCellColor(side, x, y, 0);
            StartRoutine(DissolveMaterial(side, x, y));
        }
    }
    if (side >= 0 && side < CellGrid::kFaceCount) GameState::IsFullSide()[std::size_t(side)] = false;
    return 0;
}

engine::Routine Block::DissolveMaterial(int side, int x, int y) {
    const int b = grid.BlockOf(side, x, y);
    if (b < 0 || std::size_t(b) >= BlockArray.size() || !BlockArray[std::size_t(b)]) co_return;
    engine::Transform& body = BlockArray[std::size_t(b)]->GetTransform();
    if (body.ChildCount() > 1) body.GetChild(1)->GetGameObject().SetActive(true);
    // A face starts sixteen of these routines; the IsPlaying test keeps the later ones from
    // restarting an effect the first has begun.
    for (auto* effect : emptyEffect)
        if (effect && !effect->IsPlaying()) effect->Play(true);
    if (body.ChildCount() > 0)
        if (auto* animator = body.GetChild(0)->GetGameObject().GetComponent<engine::Animator>()) animator->SetTrigger("Die");
    // The wait outlasts this call, so the cell's colour is read again afterwards instead of being
    // assumed free.
    co_await engine::WaitSeconds{kDissolveSeconds};
    // The cell was free from the start of the dissolve; a figure placed on it meanwhile keeps its colour.
    if (grid.ColorAt(side, x, y) == 0)
        Fill(side, x, y, 0);
    else if (body.ChildCount() > 1)
        body.GetChild(1)->GetGameObject().SetActive(false);
    if (!emptyEffect.empty() && emptyEffect.front()) emptyEffect.front()->Stop(true);
}

int Block::Empty(int side) {
    if (GameState::VibrationState()) platform::Haptics::Current().Vibrate(50, 50);
    if (soundManager) soundManager->PlayClearSide();
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            grid.SetCellColor(side, x, y, 0);
            // Redraws the block free at once, where EmptyDissolve leaves that to its routines.
            Fill(side, x, y, 0);
        }
    }
    if (side >= 0 && side < CellGrid::kFaceCount) GameState::IsFullSide()[std::size_t(side)] = false;
    return 0;
}

void Block::CheckSideHammer(int) {
    // The argument is ignored; the front face is taken from the game state.
    const int front = GameState::SideNumber()[2];
    const int a = frontAngle ? frontAngle() : 0;
    const float turn = (a == 90 || a == 180 || a == 270) ? float(a) : 0.0f;
    // The parent turns one way and each marker the other: at 90 the parent has -90 and a marker
    // +90, which add up to 0. The markers' places follow the face while their pictures stay
    // upright.
    if (RemoveEffectmom) RemoveEffectmom->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -turn});
    for (auto* marker : RemoveEffect)
        if (marker) marker->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            const glm::ivec2 cell = RotateIndex({x, y}, a);
            auto* marker = RemoveEffect[std::size_t(4 * cell.x + cell.y)];
            // Markers are only switched on here; hiding those of an earlier call is left to other
            // code.
            if (marker && grid.ColorAt(front, cell.x, cell.y) != 0) marker->SetActive(true);
        }
    }
}

}  // namespace board
