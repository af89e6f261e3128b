#include "engine/Text.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {
constexpr std::string_view kOpenBold = "<b>";
constexpr std::string_view kCloseBold = "</b>";

// Adds text to the last run when it has the same style, else starts a run; empty pieces add nothing.
void Append(std::vector<TextRun>& runs, std::string_view piece, bool bold) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().bold == bold)
        runs.back().text.append(piece);
    else
        runs.push_back({std::string(piece), bold});
}
}  // namespace

std::vector<TextRun> Text::Runs() const {
    std::vector<TextRun> runs;
    if (!richText) {
        Append(runs, text, bold);
        return runs;
    }
    // Nested <b> count as one level each; a </b> with none open is dropped, an unclosed <b> lasts to the end.
    int depth = 0;
    const std::string_view source = text;
    std::size_t pieceStart = 0;
    std::size_t i = 0;
    while (i < source.size()) {
        std::string_view tail = source.substr(i);
        std::size_t tagLength = 0;
        int change = 0;
        if (tail.starts_with(kOpenBold)) {
            tagLength = kOpenBold.size();
            change = 1;
        } else if (tail.starts_with(kCloseBold)) {
            tagLength = kCloseBold.size();
            change = depth > 0 ? -1 : 0;
        }
        if (tagLength == 0) {
            ++i;
            continue;
        }
        Append(runs, source.substr(pieceStart, i - pieceStart), bold || depth > 0);
        depth += change;
        i += tagLength;
        pieceStart = i;
    }
    Append(runs, source.substr(pieceStart), bold || depth > 0);
    return runs;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const auto& run : Runs()) plain += run.text;
    return plain;
}

LocalRect Text::InkBox() const {
    // Bold digits of the game's sans fonts are a little under 0.6 of the font size wide, capitals about 0.72 tall.
    constexpr float kGlyphWidth = 0.62f, kCapHeight = 0.75f, kLineGap = 1.2f;
    int lines = 1, widest = 0, current = 0;
    for (unsigned char c : PlainText()) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {  // the first byte of a character
            widest = std::max(widest, ++current);
        }
    }
    const LocalRect rect = Rect().Rect();
    const int column = int(alignment) % 3, row = int(alignment) / 3;
    glm::vec2 size(0.0f);
    if (widest > 0)
        size = glm::vec2(float(widest) * kGlyphWidth, (float(lines - 1) * kLineGap + kCapHeight)) * float(fontSize) +
               glm::vec2(2.0f * outlineWidth);
    const glm::vec2 spare = rect.size - size;
    return {rect.min + glm::vec2(spare.x * float(column) * 0.5f, spare.y * float(2 - row) * 0.5f), size};
}

}  // namespace engine
