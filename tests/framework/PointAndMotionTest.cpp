/*
 * Checks small value and motion helpers: integer points, single-component changes to transforms,
 * speed ranges, a curve player and closed-form trajectories. The point, speed and trajectory tests
 * are plain arithmetic, while transforms and curves need the engine fixture because they live on
 * GameObjects. Several helpers exist as twins in two namespaces. Points and transform helpers also
 * write to static scratch values, which the next call overwrites.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/AnimationCurveCustom.h"
#include "framework/Point.h"
#include "framework/SpeedPerTime.h"
#include "framework/TrajectoryCalculate.h"
#include "framework/TransformCustom.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
void ExpectVec(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}
} // namespace

TEST(Point, FloatSetsTruncateTowardZero) {
    struct Case {
        float x, y;
        int wantX, wantY;
    };
    // Truncation differs from rounding down for negatives: -2.9 becomes -2, where floor would give
    // -3.
    for (const Case& c : std::vector<Case>{{2.9f, -2.9f, 2, -2}, {-0.5f, 0.5f, 0, 0}, {7.0f, -7.0f, 7, -7}}) {
        Morva::Point p;
        p.Set(c.x, c.y);
        EXPECT_EQ(p, Morva::Point(c.wantX, c.wantY)) << c.x << "," << c.y;
        VQ::Point q;
        q.Set(Vector2{c.x, c.y});
        EXPECT_EQ(q, VQ::Point(c.wantX, c.wantY));
    }
}

TEST(Point, EqualityHashAndText) {
    Morva::Point a(1, 2);
    EXPECT_TRUE(a == Morva::Point(1, 2));
    EXPECT_FALSE(a != Morva::Point(1, 2));
    EXPECT_TRUE(a != Morva::Point(2, 1));
    EXPECT_TRUE(a.Equals(Morva::Point(1, 2)));
    // The twin type with the same coordinates, and an absent point, are not equal.
    EXPECT_FALSE(a.Equals(VQ::Point(1, 2)));
    EXPECT_FALSE(a.Equals(static_cast<const Morva::Point*>(nullptr)));

    // The expected values fit (x + y) ^ (x - y): for (3, 1) that is 4 ^ 2 = 6. In the case at the
    // maximum, plain int addition would overflow, which C++ leaves undefined.
    EXPECT_EQ(Morva::Point(3, 1).GetHashCode(), 6);
    EXPECT_EQ(Morva::Point(0, 0).GetHashCode(), 0);
    // Wraps at the edges: (max + 1) is the minimum, (max - 1) stays.
    const int big = std::numeric_limits<int>::max();
    EXPECT_EQ(Morva::Point(big, 1).GetHashCode(), std::numeric_limits<int>::min() ^ (big - 1));

    EXPECT_EQ(Morva::Point(3, -4).ToString(), "(3, -4)");
}

TEST(Point, OneAndZeroOverwriteTheScratchPointAndHandOutCopies) {
    Morva::Point one = Morva::Point::One();
    EXPECT_EQ(Morva::Point::temporary, Morva::Point(1, 1));
    // Changing the returned point must not reach the shared scratch point, so a caller can keep
    // its copy across later calls.
    one.Set(5, 5);
    EXPECT_EQ(Morva::Point::temporary, Morva::Point(1, 1));
    EXPECT_EQ(Morva::Point::Zero(), Morva::Point(0, 0));
    EXPECT_EQ(Morva::Point::temporary, Morva::Point(0, 0));
    // Each type has its own scratch point.
    VQ::Point::One();
    EXPECT_EQ(Morva::Point::temporary, Morva::Point(0, 0));
    Morva::Point c = one.Clone();
    c.Set(Morva::Point(9, 8));
    EXPECT_EQ(one, Morva::Point(5, 5));
    EXPECT_EQ(c, Morva::Point(9, 8));
}

class TransformOps : public vqtest::EngineTest {};

TEST_F(TransformOps, SetOneKeepsTheOthersAndAddOneGrowsOnlyItsComponent) {
    GameObject* parent = GameObject::Create("parent");
    // The parent is only shifted by 10 in x, so a world x of 1 is a local x of -9. World setters
    // have to convert back into local values, while the local ones skip the parent.
    parent->transform().localPosition = {10, 0, 0};
    GameObject* o = GameObject::Create("o", parent);
    Transform& t = o->transform();
    t.SetPosition({1, 2, 3});

    Morva::TransformCustom::SetPositionY(t, 5);
    ExpectVec(t.Position(), {1, 5, 3});
    ExpectVec(t.localPosition, {-9, 5, 3});
    Morva::TransformCustom::AddPositionX(t, 2);
    ExpectVec(t.Position(), {3, 5, 3});
    Morva::TransformCustom::AddLocalPosition(t, 1, 1, 1);
    ExpectVec(t.localPosition, {-6, 6, 4});
    Morva::TransformCustom::SetLocalPositionZ(t, 0);
    ExpectVec(t.localPosition, {-6, 6, 0});

    Morva::TransformCustom::AddLocalScaleX(t, 0.5f);
    ExpectVec(t.localScale, {1.5f, 1, 1});
    VQ::TransformExtensions::SetLocalScale(t, 2, 3, 4);
    ExpectVec(t.localScale, {2, 3, 4});
    VQ::TransformExtensions::AddLocalScaleZ(t, -1);
    ExpectVec(t.localScale, {2, 3, 3});
    // The static vector is left holding the last value written through these helpers.
    EXPECT_EQ(VQ::TransformExtensions::vector3, (Vector3{2, 3, 3}));
}

TEST_F(TransformOps, WorldAngleSettersKeepTheChildsOtherWorldAngles) {
    GameObject* parent = GameObject::Create("parent");
    // World angles are the sums of parent and child per component: 10 + 1, 20 + 2 and 30 + 3.
    // Setting world z to 90 therefore stores 90 - 30 = 60 locally, and the later world y of 30 is
    // a local 10.
    parent->transform().localEulerAngles = {10, 20, 30};
    GameObject* child = GameObject::Create("child", parent);
    Transform& t = child->transform();
    t.localEulerAngles = {1, 2, 3};

    Morva::TransformCustom::SetEulerAnglesZ(t, 90);
    ExpectVec(t.EulerAngles(), {11, 22, 90});
    ExpectVec(t.localEulerAngles, {1, 2, 60});
    Morva::TransformCustom::AddEulerAnglesY(t, 8);
    ExpectVec(t.EulerAngles(), {11, 30, 90});
    Morva::TransformCustom::AddLocalEulerAnglesX(t, 4);
    ExpectVec(t.localEulerAngles, {5, 10, 60});
    Morva::TransformCustom::SetLocalEulerAngles(t, 0, 0, 0);
    ExpectVec(t.EulerAngles(), {10, 20, 30});
}

TEST(SpeedPerTime, StepsAndRanges) {
    // The arguments are a time and a distance: 10 units in 2 seconds give 5 per second, so 0.5 s
    // moves 2.5. They also set the ranges -2 to 2 and -10 to 10, whose ends count as inside unless
    // false is passed.
    Morva::SpeedPerTime s(2, 10);
    EXPECT_FLOAT_EQ(s.Speed(0.5f), 2.5f);
    EXPECT_FALSE(s.RangeDistance(10, false));
    EXPECT_TRUE(s.RangeDistance(10));
    EXPECT_TRUE(s.RangeDistance(-10));
    EXPECT_FALSE(s.RangeDistance(10.5f));
    EXPECT_TRUE(s.RangeTime(-2));
    EXPECT_FALSE(s.RangeTime(2.1f));
    // Negative arguments lose their sign, so the top of a range is not below its bottom.
    Morva::SpeedPerTime negative(-3, -6);
    EXPECT_EQ(negative.topDistance, 6);
    EXPECT_EQ(negative.bottomTime, -3);
}

TEST(SpeedPerTime, AnEmptyRangeIsSetByTheFirstNonZeroArgument) {
    // A default object starts with empty ranges, and time and distance are filled independently of
    // each other.
    Morva::SpeedPerTime s;
    EXPECT_TRUE(s.RangeTime(0));  // 0 sets nothing: the range is the point 0
    EXPECT_EQ(s.topTime, 0);
    EXPECT_TRUE(s.RangeTime(-2));
    EXPECT_EQ(s.topTime, 2);
    EXPECT_EQ(s.bottomTime, -2);
    EXPECT_FALSE(s.RangeTime(3));  // the range stays at 2
    // The range is set even though this call answers false.
    EXPECT_FALSE(s.RangeDistance(-4, false));  // set to +-4, then -4 is not strictly inside
    EXPECT_TRUE(s.RangeDistance(3.9f, false));
}

class CurvePlayer : public vqtest::EngineTest {
protected:
    // The curve returns ten times the elapsed time, so an update value shows directly how far
    // playback has come. The finish value is separate from the curve, which lets the tests tell
    // the two callbacks apart.
    Morva::AnimationCurveCustom* Make(float endTime, float finishValue) {
        auto* c = GameObject::Create("curve")->AddComponent<Morva::AnimationCurveCustom>();
        c->animationCurve = [](float t) { return t * 10; };
        c->finish = {endTime, finishValue};
        return c;
    }
    std::vector<float> updates, finishes;
};

TEST_F(CurvePlayer, AZeroEndTimeStopsOnTheFirstFrame) {
    auto* c = Make(0, 0);
    // Play itself sends the value at time 0, before any Step. The first Step then sends 0.1 * 10 =
    // 1 and ends playback, because 0.1 is already past the end time of 0. The finish callback gets
    // the configured value, not the curve's.
    c->Play([&](float v) { updates.push_back(v); }, [&](float v) { finishes.push_back(v); });
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], 0);
    Step(1, 0.1f);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_NEAR(updates[1], 1.0f, 1e-4f);
    EXPECT_EQ(finishes, std::vector<float>{0});
    EXPECT_FALSE(c->DeltaTime.has_value());
    Step(3, 0.1f);
    EXPECT_EQ(updates.size(), 2u);
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(CurvePlayer, RunsUntilTheEndTimeAndStopsQuietlyWhenClearedFromOutside) {
    auto* c = Make(0.35f, 7);
    c->Play([&](float v) { updates.push_back(v); }, [&](float v) { finishes.push_back(v); });
    Step(3, 0.1f);
    EXPECT_TRUE(finishes.empty());
    Step(1, 0.1f);  // 0.4 >= 0.35
    EXPECT_EQ(finishes, std::vector<float>{7});
    // The last update is not clamped to the end time: it is the curve at 0.4, not 3.5 from 0.35.
    // The wider tolerance allows for error from adding up 0.1f steps.
    EXPECT_NEAR(updates.back(), 4.0f, 1e-3f);

    // A restart from 0, then an idle state set from outside: no finish call.
    c->Play([&](float v) { updates.push_back(v); }, [&](float v) { finishes.push_back(v); });
    EXPECT_EQ(updates.back(), 0);
    // An empty DeltaTime marks the player as idle, so later frames send neither callback.
    c->DeltaTime.reset();
    Step(10, 0.1f);
    EXPECT_EQ(finishes.size(), 1u);
}

TEST(Trajectory, ClosedFormPositions) {
    // The result is start + velocity * time + gravity * scale * time * time / 2. With a time of 2,
    // x is 1 * 2 = 2 and y is -10 * 4 / 2 = -20. The second case halves gravity: 1 + 2 - 2.5 =
    // 0.5.
    ExpectVec(Harrowmill::TrajectoryCalculate::Velocity({0, 0, 0}, {1, 0, 0}, {0, -10, 0}, 1, 2), {2, -20, 0});
    ExpectVec(Harrowmill::TrajectoryCalculate::Velocity({1, 1, 1}, {0, 2, 0}, {0, -10, 0}, 0.5f, 1), {1, 0.5f, 1});
    // A force of 100 on a mass of 2 for one 0.02 s step gives 1 unit per second.
    ExpectVec(Harrowmill::TrajectoryCalculate::Force({0, 0, 0}, {100, 0, 0}, 2, {0, -10, 0}, 1, 3), {3, -45, 0});
}
