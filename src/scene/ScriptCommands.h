#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace board {
class Block;
}

namespace scene {

// What the script runner reads and changes of the game state and the board.
class ScriptCommands {
public:
    // Every value of the game state, under its own name.
    static nlohmann::json GameStateJson();

    // board[face][x][y] = the colour index of the cell.
    static nlohmann::json BoardJson(const board::Block& block);

    // `dev set NAME VALUE`: sets a game state value through its setter; an error text when the name or
    // the value is not right.
    static std::optional<std::string> SetGameStateValue(const std::vector<std::string>& args);

    // `dev fill FACE X Y COLOUR`, `dev remove FACE X Y`: checked cell changes of the board.
    static std::optional<std::string> Fill(board::Block& block, const std::vector<std::string>& args);
    static std::optional<std::string> Remove(board::Block& block, const std::vector<std::string>& args);
};

}  // namespace scene
