/*
 * Records what a store answers for each key, in key order.
 */
#include "SaveSnapshot.h"

#include "platform/SaveStore.h"

namespace fuzzing {

SaveSnapshot::SaveSnapshot(const platform::SaveStore& store, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        // A getter that falls back gives -7 and 7, while a stored 7 gives 7 twice, so the pair
        // tells them apart.
        reads.push_back({store.KeyExists(key),
                         {store.LoadInt(key, -7), store.LoadInt(key, 7)},
                         {store.LoadFloat(key, -7.5f), store.LoadFloat(key, 7.5f)},
                         {store.LoadBool(key, false), store.LoadBool(key, true)},
                         {store.LoadBools(key, {}), store.LoadBools(key, {true})},
                         {store.LoadInts(key, {}), store.LoadInts(key, {7})}});
    }
}

}  // namespace fuzzing
