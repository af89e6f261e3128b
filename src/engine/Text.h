#pragma once

#include "engine/Graphic.h"

#include <string>
#include <vector>

namespace engine {

// Where text sits inside its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

// One run of a text with one style, after rich-text tags are read.
struct TextRun {
    std::string text;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// A label. Rich text understands <b>...</b>; anything else is shown as written. Lines break at '\n'.
class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& String() const { return text; }
    void SetString(std::string value) { text = std::move(value); }

    // Height of a line in interface units.
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }

    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }

    // The whole text in bold.
    bool Bold() const { return bold; }
    void SetBold(bool value) { bold = value; }

    // Whether <b> tags are read.
    bool RichText() const { return richText; }
    void SetRichText(bool value) { richText = value; }

    // The text split into styled runs (tags read when rich text is on); '\n' stays inside the runs.
    std::vector<TextRun> Runs() const;

    // The text without tags, as a reader sees it.
    std::string PlainText() const;

private:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool richText = true;
};

}  // namespace engine
