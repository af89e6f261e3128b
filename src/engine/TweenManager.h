#pragma once

#include "engine/TweenNode.h"

#include <memory>
#include <vector>

namespace engine {

// Drives every free-standing tween and sequence of one engine in the tween step of the frame. Nodes added
// during an Update first play in the next one; inactive nodes are dropped after each Update.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Registers a node; it plays from the next Update unless paused or handed to a sequence first.
    void Add(std::shared_ptr<TweenNode> node);

    // Advances every playing tween and sequence by dt seconds.
    void Update(float dt);

    // Kills, without completion callbacks, every tween whose target is `target` (also inside sequences).
    void KillTarget(const void* target);

    // Kills every tween and sequence without completion callbacks.
    void KillAll();

    // Nodes the manager still holds: those added and not yet dropped as inactive or taken by a sequence.
    std::size_t Count() const { return nodes.size() + added.size(); }

private:
    std::vector<std::shared_ptr<TweenNode>> nodes;
    std::vector<std::shared_ptr<TweenNode>> added;
};

}  // namespace engine
