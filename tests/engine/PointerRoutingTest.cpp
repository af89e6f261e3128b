/*
 * Checks how presses, moves and releases travel from the engine's pointer queue to the components
 * of a small interface. The fixture builds a canvas with two buttons, A and B, and sends each
 * pointer change through a frame of its own. Recorder components append what they receive to one
 * shared log, while the buttons count their clicks. The tests compare the log, the counters, the
 * tints and the pressed object with what the press should have caused.
 */
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "headless/HeadlessBackend.h"
#include "support/ScreenSize.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::PointerChange;
using engine::PointerEventData;
using glm::vec2;
using testing::ElementsAre;
using testing::IsEmpty;

// The component of type T on the object, which the test put there.
template <typename T> T& ComponentOf(const GameObject& object) {
    T* found = object.GetComponent<T>();
    if (!found) throw std::logic_error("the test object '" + object.Name() + "' lacks a component it was given");
    return *found;
}

// Writes every pointer event a handler gets into a shared log as "<tag> <event>" and keeps its data.
class LogWriter : public engine::Component {
public:
    // The sink is held by reference and must outlive the component. The tag tells recorders apart,
    // even two on one object.
    LogWriter(std::vector<std::string>& sink, std::string ownTag) : log(sink), tag(std::move(ownTag)) {}

    // Clearing the shared log does not clear these, so they run on through a whole test.
    std::vector<PointerEventData> events;

protected:
    void Write(const char* what, const PointerEventData& data) {
        log.push_back(tag + " " + what);
        events.push_back(data);
    }

private:
    std::vector<std::string>& log;
    std::string tag;
};

// Handles everything, like a control that tracks its own press.
class Recorder : public LogWriter,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    using LogWriter::LogWriter;
    void OnPointerDown(PointerEventData& data) override { Write("down", data); }
    void OnDrag(PointerEventData& data) override { Write("drag", data); }
    void OnPointerUp(PointerEventData& data) override { Write("up", data); }
    void OnPointerClick(PointerEventData& data) override { Write("click", data); }
};

// A surface dragged by presses that begin on the controls inside it (as the cube is).
class DragRecorder : public LogWriter, public engine::IDragHandler, public engine::IPointerUpHandler {
public:
    using LogWriter::LogWriter;
    void OnDrag(PointerEventData& data) override { Write("drag", data); }
    void OnPointerUp(PointerEventData& data) override { Write("up", data); }
};

// Only clicks, with no interest in the press itself.
class ClickRecorder : public LogWriter, public engine::IPointerClickHandler {
public:
    using LogWriter::LogWriter;
    void OnPointerClick(PointerEventData& data) override { Write("click", data); }
};

// The screen is half the reference size, so one screen pixel is two canvas units. Button A covers the
// screen pixels x 50..150, y 50..100 and button B x 250..350, y 50..100; nothing is drawn elsewhere.
class PointerRoutingTest : public testing::Test {
protected:
    // Screen points in pixels. kA and kB are the centres of the two buttons; kEmpty is on the 540
    // x 960 screen above both, and kOffScreen lies beyond its left and top edges.
    static constexpr vec2 kA{100, 75};
    static constexpr vec2 kB{300, 75};
    static constexpr vec2 kEmpty{270, 600};
    static constexpr vec2 kOffScreen{-40, 2000};

    // The buttons exist before this body runs, as they are made by member initialisers, and get
    // their canvas only here. The counters hear of clicks through the Button itself, apart from
    // the recorders.
    PointerRoutingTest() {
        canvasObject.AddComponent<engine::Canvas>();
        ComponentOf<engine::Button>(a).AddListener([this] { ++clicksA; });
        ComponentOf<engine::Button>(b).AddListener([this] { ++clicksB; });
    }

    // An image whose rectangle has its bottom left corner at (x, y) in its parent, in canvas units.
    GameObject& Panel(const char* name, engine::Transform& parent, vec2 position, vec2 size) {
        // Anchors and pivot all sit at the bottom left, so the anchored position is the offset of
        // that corner and the size delta is the full size. The image is what a raycast can hit.
        GameObject& object = scene.CreateUIObject(name, &parent);
        auto& rect = static_cast<engine::RectTransform&>(object.GetTransform());
        rect.SetAnchors({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        object.AddComponent<engine::Image>();
        return object;
    }

    // Position (100, 100) covers 100..300 by 100..200 canvas units, which is 50..150 by 50..100
    // pixels. The Recorder sits beside the Button, so both take part in the same press.
    GameObject& MakeButton(const char* name, vec2 position) {
        GameObject& object = Panel(name, canvasObject.GetTransform(), position, {200, 100});
        object.AddComponent<engine::Button>();
        object.AddComponent<Recorder>(log, name);
        return object;
    }

    // One change per frame: it has been handled by the time RunFrame returns, so a test can check
    // the result straight after the call.
    void Send(PointerChange::Kind kind, vec2 at) {
        engine.QueuePointer({kind, at});
        engine.RunFrame();
    }
    void Press(vec2 at) { Send(PointerChange::Kind::Press, at); }
    void Move(vec2 at) { Send(PointerChange::Kind::Move, at); }
    void Release(vec2 at) { Send(PointerChange::Kind::Release, at); }
    void Tap(vec2 at) {
        Press(at);
        Release(at);
    }

    std::vector<std::string> log;  // outlives the engine, whose end destroys the handlers
    // The order of these members matters: MakeButton uses log, scene and canvasObject, so a and b
    // have to come after them.
    testing_support::ScreenSize screen{540, 960};
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    engine::Scene& scene = engine.GetScene();
    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    GameObject& a = MakeButton("A", {100, 100});
    GameObject& b = MakeButton("B", {500, 100});
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(PointerRoutingTest, ReleaseGoesToThePressedButtonWhereverItHappens) {
    for (vec2 releaseAt : {kB, kEmpty, kOffScreen}) {
        log.clear();
        Press(kA);
        EXPECT_EQ(engine.Events().PressedObject(), &a);
        Move(releaseAt);
        Release(releaseAt);
        EXPECT_THAT(log, ElementsAre("A down", "A drag", "A up")) << releaseAt.x << ", " << releaseAt.y;
        EXPECT_EQ(engine.Events().PressedObject(), nullptr);
    }
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
    ASSERT_FALSE(ComponentOf<Recorder>(a).events.empty());
    // The recorder's events were not cleared between rounds, so the last one is the up of the
    // kOffScreen round. It still carries the press point and the pressed object.
    const auto& up = ComponentOf<Recorder>(a).events.back();
    EXPECT_EQ(up.position, kOffScreen);
    EXPECT_EQ(up.pressPosition, kA);
    EXPECT_EQ(up.pressed, &a);
}

TEST_F(PointerRoutingTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    Tap(kA);
    EXPECT_THAT(log, ElementsAre("A down", "A up", "A click"));
    EXPECT_EQ(clicksA, 1);

    log.clear();
    Press(kEmpty);
    // The press decides the target: entering A with the pointer already down neither starts a
    // press on it nor clicks it.
    Move(kA);
    Release(kA);
    EXPECT_THAT(log, IsEmpty()) << "a press over nothing does nothing";

    Press(kB);
    Release(kA);
    EXPECT_THAT(log, ElementsAre("B down", "B up"));

    log.clear();
    Press(kA);
    Move(kEmpty);
    // (110, 80) is still inside A. Where the release happens counts for the click, not the path in
    // between.
    Move(kA + vec2(10, 5));
    Release(kA + vec2(10, 5));
    EXPECT_THAT(log, ElementsAre("A down", "A drag", "A drag", "A up", "A click"))
        << "leaving the button and coming back still clicks";
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(PointerRoutingTest, ButtonStatesAndInteractability) {
    auto& button = ComponentOf<engine::Button>(a);
    EXPECT_EQ(button.CurrentTint(), button.normalTint);
    Press(kA);
    EXPECT_EQ(button.CurrentTint(), button.pressedTint);
    Release(kEmpty);
    EXPECT_EQ(button.CurrentTint(), button.normalTint);

    button.SetInteractable(false);
    EXPECT_EQ(button.CurrentTint(), button.disabledTint);
    // A tap goes through the pointer route and Click() straight to the button; a button that is
    // not interactable has to refuse both.
    Tap(kA);
    button.Click();
    EXPECT_EQ(clicksA, 0);

    button.SetInteractable(true);
    button.SetEnabled(false);
    Tap(kA);
    button.Click();
    EXPECT_EQ(clicksA, 0) << "a disabled button does not click";

    button.SetEnabled(true);
    a.SetActive(false);
    button.Click();
    EXPECT_EQ(clicksA, 0) << "an inactive button does not click";

    a.SetActive(true);
    button.Click();
    Tap(kA);
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(button.TargetGraphic(), &ComponentOf<engine::Image>(a));
}

TEST_F(PointerRoutingTest, TopmostRaycastTargetWins) {
    // Cover is drawn after A (a later sibling), over the left half of A.
    GameObject& cover = Panel("Cover", canvasObject.GetTransform(), {100, 100}, {100, 100});
    cover.AddComponent<Recorder>(log, "Cover");
    // Cover spans x 50..100 and y 50..100 in pixels, so this point lies in both Cover and A.
    const vec2 overBoth{75, 75};
    Press(overBoth);
    Release(overBoth);
    EXPECT_THAT(log, ElementsAre("Cover down", "Cover up", "Cover click"));

    // The release off the screen keeps a click out of the log, so each case reads as a down and an
    // up of the object that was hit.
    auto expectPressGoesTo = [&](const char* expected, const char* why) {
        log.clear();
        Press(overBoth);
        Release(kOffScreen);
        EXPECT_THAT(log, ElementsAre(std::string(expected) + " down", std::string(expected) + " up")) << why;
    };

    ComponentOf<engine::Image>(cover).SetRaycastTarget(false);
    expectPressGoesTo("A", "a graphic that is no raycast target lets the press through");
    ComponentOf<engine::Image>(cover).SetRaycastTarget(true);
    cover.SetActive(false);
    expectPressGoesTo("A", "an inactive graphic is not hit");
    cover.SetActive(true);

    // A label drawn over the button, as buttons carry: texts are no raycast targets.
    GameObject& label = scene.CreateUIObject("Label", &canvasObject.GetTransform());
    auto& labelRect = static_cast<engine::RectTransform&>(label.GetTransform());
    labelRect.SetAnchors({0.0f, 0.0f});
    labelRect.SetPivot({0.0f, 0.0f});
    labelRect.SetAnchoredPosition({100, 100});
    labelRect.SetSizeDelta({200, 100});
    label.AddComponent<engine::Text>().SetString("Play");
    cover.SetActive(false);
    expectPressGoesTo("A", "a label is no raycast target");
    cover.SetActive(true);

    // A canvas drawn below the first one loses; raising its sorting order puts it on top.
    GameObject& overlay = scene.CreateUIObject("Overlay");
    auto& overlayCanvas = overlay.AddComponent<engine::Canvas>();
    // The first canvas keeps its default order, which the checks need to lie between -1 and 1.
    // Shade fills the screen, so the order alone decides between the two canvases.
    overlayCanvas.SetSortingOrder(-1);
    Panel("Shade", overlay.GetTransform(), {0, 0}, {1080, 1920}).AddComponent<Recorder>(log, "Shade");
    expectPressGoesTo("Cover", "the lower canvas is below");
    overlayCanvas.SetSortingOrder(1);
    expectPressGoesTo("Shade", "the higher canvas is above");
    overlay.SetActive(false);
    expectPressGoesTo("Cover", "an inactive canvas is not hit");
}

TEST_F(PointerRoutingTest, PressOnAChildBubblesToTheNearestHandler) {
    GameObject& panel = Panel("Panel", canvasObject.GetTransform(), {0, 400}, {1080, 600});
    panel.AddComponent<Recorder>(log, "Panel");
    GameObject& row = Panel("Row", panel.GetTransform(), {100, 100}, {800, 200});
    GameObject& icon = Panel("Icon", row.GetTransform(), {20, 20}, {100, 100});
    // The icon's centre: the offsets of Panel, Row and Icon plus half the icon's size make (170,
    // 570) canvas units, which is (85, 285) pixels.
    const vec2 overIcon{(0 + 100 + 20 + 50) / 2.0f, (400 + 100 + 20 + 50) / 2.0f};
    EXPECT_THAT(engine.Events().RaycastAll(overIcon),
                ElementsAre(&ComponentOf<engine::Image>(icon), &ComponentOf<engine::Image>(row),
                            &ComponentOf<engine::Image>(panel)));

    Press(overIcon);
    // Icon is hit, but neither it nor Row has a handler yet, so the pressed object is the ancestor
    // that handles the press, not the graphic under the pointer.
    EXPECT_EQ(engine.Events().PressedObject(), &panel);
    Release(overIcon);
    EXPECT_THAT(log, ElementsAre("Panel down", "Panel up", "Panel click"));
    ASSERT_FALSE(ComponentOf<Recorder>(panel).events.empty());
    EXPECT_EQ(ComponentOf<Recorder>(panel).events.front().pressed, &panel);

    // With the nearest handler switched off, the press goes past it to the next one up.
    row.AddComponent<Recorder>(log, "Row");
    log.clear();
    Tap(overIcon);
    EXPECT_THAT(log, ElementsAre("Row down", "Row up", "Row click"));
    ComponentOf<Recorder>(row).SetEnabled(false);
    log.clear();
    Tap(overIcon);
    EXPECT_THAT(log, ElementsAre("Panel down", "Panel up", "Panel click"));
}

TEST_F(PointerRoutingTest, AClickOnlyHandlerGetsTheReleaseOfItsPress) {
    GameObject& link = Panel("Link", canvasObject.GetTransform(), {0, 1000}, {400, 100});
    link.AddComponent<ClickRecorder>(log, "Link");
    const vec2 overLink{100, 525};
    Press(overLink);
    // An object that handles only clicks still becomes the pressed object, so that the release can
    // be matched to it.
    EXPECT_EQ(engine.Events().PressedObject(), &link);
    Release(overLink);
    Press(overLink);
    Release(kA);
    EXPECT_THAT(log, ElementsAre("Link click"));
}

TEST_F(PointerRoutingTest, DragGoesToTheDragTargetOfThePress) {
    // The surface holds button A; presses on A drag the surface and still click A.
    GameObject& surface = Panel("Surface", canvasObject.GetTransform(), {0, 0}, {1080, 400});
    auto& dragger = surface.AddComponent<DragRecorder>(log, "Surface");
    // Surface was created after A and would cover it; as its child, A is drawn over it and is hit
    // first.
    a.GetTransform().SetParent(&surface.GetTransform());
    // A's Recorder handles drags too and, being nearer to the press, would take them from the
    // surface.
    ComponentOf<Recorder>(a).SetEnabled(false);
    auto& button = ComponentOf<engine::Button>(a);

    Press(kA);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button.CurrentTint(), button.pressedTint);
    Move(kA + vec2(20, 5));
    // The same point again: a move by nothing gives no drag, so three moves log only two.
    Move(kA + vec2(20, 5));
    Move(vec2(500, 900));
    Release(vec2(500, 900));
    EXPECT_THAT(log, ElementsAre("Surface drag", "Surface drag", "Surface up"));
    ASSERT_EQ(dragger.events.size(), 3u);
    EXPECT_EQ(dragger.events[0].delta, vec2(20, 5));
    EXPECT_EQ(dragger.events[0].position, kA + vec2(20, 5));
    // Measured from the previous position, not from the press: (500, 900) - (120, 80) = (380,
    // 820).
    EXPECT_EQ(dragger.events[1].delta, vec2(500, 900) - kA - vec2(20, 5));
    EXPECT_EQ(dragger.events[1].pressPosition, kA);
    EXPECT_EQ(dragger.events[1].pressed, &a);
    EXPECT_EQ(button.CurrentTint(), button.normalTint);
    EXPECT_EQ(clicksA, 0);

    log.clear();
    Tap(kA);
    // The surface gets the up as the drag target of the press although nothing was dragged, while
    // the click goes to A.
    EXPECT_THAT(log, ElementsAre("Surface up"));
    EXPECT_EQ(clicksA, 1);

    log.clear();
    Tap(vec2(500, 150));
    EXPECT_THAT(log, ElementsAre("Surface up")) << "a press on the bare surface drags it too";
}

TEST_F(PointerRoutingTest, EveryHandlerOnTheTargetGetsTheEvent) {
    // Recorders hear an event in the order they were added, and one event reaches them all before
    // the next begins. A3 is disabled and stays silent.
    a.AddComponent<Recorder>(log, "A2");
    a.AddComponent<Recorder>(log, "A3").SetEnabled(false);
    Tap(kA);
    EXPECT_THAT(log, ElementsAre("A down", "A2 down", "A up", "A2 up", "A click", "A2 click"));
    EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerRoutingTest, ATargetThatGoesAwayMidPressGetsNothing) {
    Press(kA);
    a.SetActive(false);
    Release(kA);
    a.SetActive(true);
    EXPECT_THAT(log, ElementsAre("A down"));
    auto& button = ComponentOf<engine::Button>(a);
    EXPECT_EQ(button.CurrentTint(), button.normalTint) << "the lost release does not leave it looking pressed";

    log.clear();
    Press(kA);
    canvasObject.SetActive(false);
    Release(kA);
    canvasObject.SetActive(true);
    EXPECT_THAT(log, ElementsAre("A down")) << "an inactive ancestor counts too";
    EXPECT_EQ(engine.Events().PressedObject(), nullptr);

    log.clear();
    Tap(kA);
    EXPECT_THAT(log, ElementsAre("A down", "A up", "A click")) << "after a lost press the next one works";

    // Destroyed during the press: nothing until the end of the frame, forgotten after it.
    log.clear();
    Press(kB);
    scene.Destroy(b);
    // Routed directly, without a frame, so the move arrives while b is marked for destruction but
    // not yet gone. It must not log a drag.
    engine.Events().Route({PointerChange::Kind::Move, kA});
    // The end of this frame destroys b, so the reference must not be used from here on.
    engine.RunFrame();
    EXPECT_EQ(engine.Events().PressedObject(), nullptr);
    Release(kB);
    EXPECT_THAT(log, ElementsAre("B down"));
    EXPECT_EQ(clicksB, 0);
}

}  // namespace
