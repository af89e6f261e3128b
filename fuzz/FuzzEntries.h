#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz entries, one per file of the same name. Each one gives the bytes to the game's own loading
// path (as a file in a scratch data folder) and checks what the game promises about the result.
namespace fuzzing {

// The bytes as the save file, opened as the sealed store and as the plain one.
int FuzzSaveRaw(const std::uint8_t* data, std::size_t size);
// The bytes as the text of a save, sealed with the game's cipher and opened as the sealed store.
int FuzzSaveSealed(const std::uint8_t* data, std::size_t size);
// The bytes as the engine's preferences file.
int FuzzPrefs(const std::uint8_t* data, std::size_t size);
// The bytes as the player's settings file over the shipped defaults.
int FuzzSettings(const std::uint8_t* data, std::size_t size);
// The bytes as the remote configuration's cache and as the response of a fetch.
int FuzzRemoteConfig(const std::uint8_t* data, std::size_t size);
// The bytes as a reward service reply: envelope, cipher text and decrypted records.
int FuzzRewardReply(const std::uint8_t* data, std::size_t size);
// The bytes as a script of player actions and service replies to the reward client (FuzzRewardClient.cpp).
int FuzzRewardClient(const std::uint8_t* data, std::size_t size);
// The bytes as a script of the script runner, played line by line through the whole game scene.
int FuzzScript(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
