/*
 * Keeps the playing nodes in `nodes` and new ones in `added`, which Update merges before it
 * advances anything. Killed nodes stay listed until the next Update sweeps them out.
 */
#include "engine/TweenManager.h"

#include <algorithm>

namespace engine {

TweenManager::~TweenManager() {
    for (const auto& node : nodes) node->Release();
    for (const auto& node : added) node->Release();
}

void TweenManager::Add(std::shared_ptr<TweenNode> node) {
    if (node) added.push_back(std::move(node));
}

void TweenManager::Update(float dt) {
    for (auto& node : added) nodes.push_back(std::move(node));
    added.clear();
    // Nodes added by callbacks go to `added`, so `nodes` keeps its size and order during the loop.
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->Update(dt);
    // An owned node leaves without Release, because its sequence still needs the callbacks.
    std::erase_if(nodes, [](const std::shared_ptr<TweenNode>& node) {
        if (node->IsOwned()) return true;
        if (node->IsActive()) return false;
        node->Release();
        return true;
    });
}

// Both lists are searched, so a tween that has not played yet is killed too.
void TweenManager::KillTarget(const void* target) {
    for (const auto& node : nodes) node->KillTarget(target);
    for (const auto& node : added) node->KillTarget(target);
}

void TweenManager::KillAll() {
    for (const auto& node : nodes) node->Kill();
    for (const auto& node : added) node->Kill();
}

}  // namespace engine
