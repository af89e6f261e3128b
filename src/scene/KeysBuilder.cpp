#include "scene/KeysBuilder.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "rotation/KeyboardControl.h"
#include "scene/EnterKey.h"
#include "scene/ReviewDialog.h"
#include "screens/SceneManager.h"

namespace scene {

void KeysBuilder::Build(engine::Scene& scene, const engine::EventSystem* events, const Targets& targets) {
    auto shown = [](const engine::GameObject* popup) { return [popup] { return popup->ActiveInHierarchy(); }; };
    const screens::SceneManager& flow = targets.flow;
    auto& enter = scene.CreateObject("enterKey").AddComponent<EnterKey>();
    enter.events = events;
    enter.choices = {{shown(targets.review.dialog), targets.review.laterButton},
                     {shown(&targets.quit.popup), &targets.quit.yesButton},
                     {shown(&targets.update.popup), &targets.update.yesButton},
                     {shown(&targets.gameOver.panel), &targets.gameOver.retryButton},
                     {shown(&targets.pause.popup), &targets.pause.resumeButton},
                     {[&flow] { return flow.isHome; }, &targets.playButton}};
    if (auto* keys = scene.Find("keyboard")) {
        if (auto* keyboard = keys->GetComponent<rotation::KeyboardControl>()) {
            const engine::GameObject* covers[] = {&targets.gameOver.panel, &targets.pause.popup, targets.review.dialog};
            keyboard->covered = [covers] {
                for (const engine::GameObject* popup : covers)
                    if (popup->ActiveInHierarchy()) return true;
                return false;
            };
        }
    }
}

}  // namespace scene
