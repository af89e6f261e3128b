/*
 * Stacks a title and two buttons on a hidden card and hands back the popup with both buttons; no
 * press action is bound here.
 */
#include "scene/PausePopupBuilder.h"

#include "assets/Icons.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "scene/Layout.h"
#include "scene/PopupCard.h"
#include "scene/UiKit.h"

namespace scene {
namespace {

constexpr int kIconPixels = Layout::kIconPixels;

}  // namespace

PausePopupBuilder::Popup PausePopupBuilder::Build(const UiKit& kit, engine::Transform& canvas) {
    const PopupCard paused = PopupCard::Make(kit, "homePopUp", canvas, {800.0f, 560.0f});
    kit.Label("pauseTitle", paused.card, "<b>PAUSED</b>", {0.0f, 170.0f}, 76);
    // The buttons are 130 high and centred 170 apart, which leaves a gap of 40 between them.
    auto& resumeButton = kit.WordButton("resumeButton", paused.card, {0.0f, 10.0f}, {560.0f, 130.0f}, UiKit::kGood,
                                        "RESUME", assets::Icons::Play(kIconPixels));
    auto& homeButton = kit.WordButton("homeButton2", paused.card, {0.0f, -160.0f}, {560.0f, 130.0f}, UiKit::kCalm,
                                      "HOME", assets::Icons::Home(kIconPixels));
    // Order matters: both buttons have one type, so swapping them would still compile.
    return {paused.popup, resumeButton, homeButton};
}

}  // namespace scene
