#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace rewards {
class QPMgr;
}

namespace scene {

class UiKit;

// Builds the reward-point service's part of the scene: its panel on the home screen (the link button while
// unlinked, the account's serial and the companion button once linked, an information button), the
// information, points and message popups over the canvas, and the client that drives them.
class RewardPanelBuilder {
public:
    RewardPanelBuilder() = delete;

    // Builds everything under `home` and `canvas`; the client reads its settings now and starts with the scene.
    static rewards::QPMgr& Build(engine::Scene& scene, const UiKit& kit, engine::Transform& home,
                                 engine::Transform& canvas);
};

}  // namespace scene
