#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// A particle system on a moved emitter, on the fixed 60 Hz clock, with a seeded random source.
class ParticleLifecycle : public testing::Test {
protected:
    headless::HeadlessBackend backend;
    Engine engine{backend};
    GameObject& emitter = engine.GetScene().CreateObject("Sparks");
    ParticleSystem& sparks = emitter.AddComponent<ParticleSystem>();

    void SetUp() override {
        Random::Seed(11);
        emitter.GetTransform().SetPosition({100, -50, 20});
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
};

// A rate of 13 per second never lands a particle exactly on a 60 Hz frame boundary within these runs, so
// each one has a definite frame: the k-th comes in the first frame with 60 k / 13 <= frame, i.e. frames
// 5, 10, 14, 19, 24, 28, 33, 37, 42, 47, 51, 56. A lifetime of 1.0025 s ends 61 frames after birth.
TEST_F(ParticleLifecycle, OneCycleEmitsBurstAndRateThenFadesOut) {
    sparks.burst = 5;
    sparks.rate = 13.0f;
    sparks.duration = 0.51f;  // 6 from the rate, the last in frame 28
    sparks.lifetime = 1.0025f;
    EXPECT_FALSE(sparks.IsPlaying());

    sparks.Play();
    EXPECT_EQ(sparks.Particles().size(), 5u);
    EXPECT_TRUE(sparks.IsPlaying());
    Frames(15);
    EXPECT_EQ(sparks.Particles().size(), 5u + 3u);
    Frames(45);  // frame 60: the cycle is over
    EXPECT_EQ(sparks.Particles().size(), 11u);
    Frames(1);  // frame 61: the burst has died
    EXPECT_EQ(sparks.Particles().size(), 6u);
    Frames(27);  // frame 88: only the one from frame 28 is left
    EXPECT_EQ(sparks.Particles().size(), 1u);
    EXPECT_TRUE(sparks.IsPlaying());
    Frames(1);
    EXPECT_TRUE(sparks.Particles().empty());
    EXPECT_FALSE(sparks.IsPlaying());
}

TEST_F(ParticleLifecycle, LoopingRepeatsTheCycleUntilStopped) {
    sparks.loop = true;
    sparks.burst = 2;
    sparks.rate = 20.0f;
    sparks.duration = 0.5f;
    sparks.lifetime = 100.0f;
    sparks.Play();
    Frames(80);  // 1.333 s: bursts at 0, 0.5 and 1 s, and 26 from the rate
    EXPECT_EQ(sparks.Particles().size(), 32u);
    sparks.Stop();
    Frames(120);
    EXPECT_EQ(sparks.Particles().size(), 32u);
    EXPECT_TRUE(sparks.IsPlaying());
    sparks.Clear();
    EXPECT_FALSE(sparks.IsPlaying());
}

TEST_F(ParticleLifecycle, StopEndsEmissionAndLiveParticlesRunOut) {
    sparks.rate = 13.0f;
    sparks.duration = 5.0f;
    sparks.lifetime = 0.505f;  // 31 frames
    sparks.Play();
    Frames(59);  // 12 emitted; those from frames 33 to 56 are alive
    EXPECT_EQ(sparks.Particles().size(), 6u);
    sparks.Stop();
    Frames(27);  // frame 86: the one from frame 56 is left
    EXPECT_EQ(sparks.Particles().size(), 1u);
    EXPECT_TRUE(sparks.IsPlaying());
    Frames(1);
    EXPECT_FALSE(sparks.IsPlaying());
}

TEST_F(ParticleLifecycle, ParticlesStartInTheSphereAtSpeedAndFall) {
    sparks.burst = 300;
    sparks.rate = 0.0f;
    sparks.radius = 10.0f;
    sparks.speed = 120.0f;
    sparks.gravity = {0, -200, 0};
    sparks.lifetime = 1.0f;
    sparks.startColor = {1, 1, 1, 1};
    sparks.endColor = {0, 0, 1, 0};
    sparks.Play();
    const glm::vec3 origin = emitter.GetTransform().Position();
    float farthest = 0.0f;
    for (const auto& p : sparks.Particles()) {
        EXPECT_LE(glm::distance(p.position, origin), 10.0f);
        EXPECT_NEAR(glm::length(p.velocity), 120.0f, 1e-3f);
        farthest = std::max(farthest, glm::distance(p.position, origin));
    }
    EXPECT_GT(farthest, 8.0f);  // the whole sphere is used, not only its centre
    const auto born = sparks.Particles();

    Frames(30);
    ASSERT_EQ(sparks.Particles().size(), born.size());
    for (std::size_t i = 0; i < born.size(); ++i) {
        const auto& p = sparks.Particles()[i];
        // Half a second of free fall from the start point and velocity; stepping frame by frame may differ
        // from the exact curve by at most gravity * time * frame length.
        const glm::vec3 expected = born[i].position + born[i].velocity * 0.5f + glm::vec3(0, -100 * 0.25f, 0);
        EXPECT_LT(glm::distance(p.position, expected), 200.0f * 0.5f / 60.0f);
        EXPECT_NEAR(p.color.x, 0.5f, 1e-3f);
        EXPECT_NEAR(p.color.z, 1.0f, 1e-3f);
        EXPECT_NEAR(p.color.w, 0.5f, 1e-3f);
        EXPECT_NEAR(p.age, 0.5f, 1e-4f);
    }
}

TEST_F(ParticleLifecycle, ChildrenFollowOnlyWhenAsked) {
    GameObject& childObject = engine.GetScene().CreateObject("Trail", &emitter.GetTransform());
    GameObject& grandchildObject = engine.GetScene().CreateObject("Embers", &childObject.GetTransform());
    ParticleSystem& trail = childObject.AddComponent<ParticleSystem>();
    ParticleSystem& embers = grandchildObject.AddComponent<ParticleSystem>();
    for (ParticleSystem* s : {&sparks, &trail, &embers}) {
        s->burst = 3;
        s->duration = 10.0f;
    }

    sparks.Play(false);
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_FALSE(trail.IsPlaying());
    EXPECT_FALSE(embers.IsPlaying());

    sparks.Play(true);
    EXPECT_TRUE(trail.IsPlaying());
    EXPECT_EQ(embers.Particles().size(), 3u);

    sparks.Stop(false);
    trail.Clear();
    sparks.Clear();
    Frames(60);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_FALSE(trail.Particles().empty());  // still emitting

    sparks.Stop(true);
    for (ParticleSystem* s : {&sparks, &trail, &embers}) s->Clear();
    Frames(60);
    EXPECT_FALSE(trail.IsPlaying());
    EXPECT_FALSE(embers.IsPlaying());
}

}  // namespace
}  // namespace engine
