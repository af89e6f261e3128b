#include "engine/Text.h"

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

}  // namespace engine
