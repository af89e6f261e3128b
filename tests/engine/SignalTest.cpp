/*
 * Checks signals, which call their connected listeners in order, and the Connection objects that
 * decide how long a listener stays attached. Dropping, overwriting or disconnecting a connection
 * removes its listener, so a test keeps the connection for as long as it wants to hear. The cases
 * cover changes made while a call is under way, answers combined into one verdict, and signals,
 * connections and components destroyed in different orders.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Connection;
using engine::Signal;
using engine::Verdict;

TEST(SignalTest, ListenersHearInOrderUntilTheirConnectionGoes) {
    Signal<void(int)> signal;
    std::vector<std::string> heard;
    Connection first = signal.Connect([&](int n) { heard.push_back("a" + std::to_string(n)); });
    // Held in an optional so that reset can destroy the connection, which alone must detach the
    // listener.
    std::optional<Connection> second = signal.Connect([&](int n) { heard.push_back("b" + std::to_string(n)); });
    signal.Emit(1);
    second.reset();
    signal.Emit(2);
    first.Disconnect();
    signal.Emit(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_TRUE(signal.Empty());
    EXPECT_FALSE(first.Connected());
}

TEST(SignalTest, AMovedConnectionKeepsListeningAndAnOverwrittenOneLetsGo) {
    Signal<void()> signal;
    int a = 0;
    int b = 0;
    Connection kept = signal.Connect([&] { ++a; });
    Connection moved = std::move(kept);
    signal.Emit();
    // Assigning over the connection releases the first listener, so the second call reaches only
    // the new one and both counts end at 1.
    moved = signal.Connect([&] { ++b; });
    signal.Emit();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(SignalTest, ChangesDuringACallTakeEffectAtTheRightMoment) {
    Signal<void()> signal;
    std::vector<std::string> heard;
    std::vector<Connection> added;
    // Declared before the first listener, which captures it, and filled in only after that
    // listener is connected.
    Connection later;
    // The first listener connects a new one and cuts the third: the new one waits for the next call, the third
    // is not called even in this one.
    Connection first = signal.Connect([&] {
        heard.push_back("first");
        if (added.empty()) {
            added.push_back(signal.Connect([&] { heard.push_back("added"); }));
            later.Disconnect();
        }
    });
    Connection self;
    // Assigned separately from its declaration because the listener captures the variable it is
    // stored in.
    self = signal.Connect([&] {
        heard.push_back("self");
        self.Disconnect();  // a listener may let itself go while it runs
    });
    later = signal.Connect([&] { heard.push_back("later"); });
    signal.Emit();
    signal.Emit();
    // The first call gives "first" and "self", with "later" cut before its turn; the second gives
    // "first" and "added".
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "self", "first", "added"}));
}

TEST(SignalTest, AVerdictStopsWhenAnyListenerSaysSoAndEveryListenerIsAsked) {
    struct Case {
        std::vector<Verdict> answers;
        Verdict expected;
    };
    const std::vector<Case> cases = {
        {{}, Verdict::Proceed},
        {{Verdict::Proceed, Verdict::Proceed}, Verdict::Proceed},
        {{Verdict::Stop, Verdict::Proceed}, Verdict::Stop},
        {{Verdict::Proceed, Verdict::Stop}, Verdict::Stop},
    };
    for (const auto& c : cases) {
        Signal<Verdict(int)> signal;
        int asked = 0;
        std::vector<Connection> connections;
        // The connections go into the vector because a discarded one would detach its listener
        // before the call.
        for (const Verdict answer : c.answers) {
            connections.push_back(signal.Connect([&asked, answer](int) {
                ++asked;
                return answer;
            }));
        }
        EXPECT_EQ(signal.Emit(7), c.expected);
        // In the case of Stop followed by Proceed the count is still 2: a Stop does not cut the
        // round short.
        EXPECT_EQ(asked, static_cast<int>(c.answers.size()));
    }
}

TEST(SignalTest, AConnectionOutlivingItsSignalOrASignalOutlivingItsOwnerIsHarmless) {
    Connection orphan;
    {
        Signal<void()> signal;
        orphan = signal.Connect([] {});
        EXPECT_TRUE(orphan.Connected());
    }
    EXPECT_FALSE(orphan.Connected());
    // Disconnecting after the signal has gone does nothing.
    orphan.Disconnect();

    // A listener that destroys the signal while it is being called.
    auto owned = std::make_unique<Signal<void()>>();
    int calls = 0;
    Connection a = owned->Connect([&] {
        ++calls;
        // This destroys the signal in the middle of its own call, yet the second listener is still
        // called, which makes the count 2.
        owned.reset();
    });
    Connection b = owned->Connect([&] { ++calls; });
    owned->Emit();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(owned, nullptr);
}

// Counts what it hears from a signal through Component::Listen.
class Hearer : public engine::Component {
public:
    Hearer(Signal<void(int)>& signal, int& total) {
        // Listen leaves no connection to store here; the listening ends with the component. The
        // total is captured by reference and must outlive it.
        Listen(signal, [&total](int n) { total += n; });
    }
};

TEST(SignalTest, AComponentStopsHearingWhenItsObjectIsDestroyed) {
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    engine::Scene& scene = engine.GetScene();
    Signal<void(int)> signal;
    int total = 0;
    engine::GameObject& object = scene.CreateObject("hearer");
    object.AddComponent<Hearer>(signal, total);
    signal.Emit(2);
    scene.Destroy(object);
    // The destroyed object is gone once this frame has run, so the 5 sent afterwards is not added
    // to the 2.
    engine.RunFrame();
    signal.Emit(5);
    EXPECT_EQ(total, 2);
    EXPECT_TRUE(signal.Empty());
}

}  // namespace
