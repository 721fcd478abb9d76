/*
 * Runs the singleton base classes through real scene loads and frames. One kind ends with its
 * scene, one survives a reload and keeps its state, and one searches for an instance and removes
 * the other copies; UniqueSceneObject does the same for whole objects. Removal takes effect at a
 * frame's end, so the tests call Step() before checking and hold Ref handles, which turn false
 * once their object is gone.
 */
#include <gtest/gtest.h>

#include "framework/Singleton.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
class Plain : public Morva::Singleton<Plain> {
public:
    int value = 0;
    // Lets a test repeat the check on an instance that is already registered.
    bool RunCheckAgain() { return CheckInstance(); }
};
class Kept : public Morva::SingletonDontDestroy<Kept> {
public:
    int value = 0;
};
class Found : public SingletonBehaviour<Found> {};

class Singletons : public vqtest::EngineTest {};
} // namespace

TEST_F(Singletons, PlainInstanceLogsWhenEmptyAndEndsWithItsScene) {
    LogCapture logs;
    EXPECT_EQ(Plain::Instance(), nullptr);
    EXPECT_EQ(logs.Count("Plain is not exist."), 1);
    // The builder runs on every load of "S", so each load creates a new Plain.
    engine->RegisterScene("S", [](Scene&) { GameObject::Create("p")->AddComponent<Plain>(); });
    engine->LoadSceneNow("S");
    Plain* first = Plain::Instance();
    ASSERT_NE(first, nullptr);
    // Running the check again on the live copy says "stop" and changes nothing.
    EXPECT_TRUE(first->RunCheckAgain());
    EXPECT_EQ(Plain::Instance(), first);
    EXPECT_TRUE(first->Enabled());
    // Taken while the object lives; after the reload the raw pointer must not be followed, but the
    // Ref can still be tested.
    Ref<Plain> firstRef(first);
    engine->LoadScene("S");
    Step();
    EXPECT_FALSE(firstRef);                 // ended with its scene
    EXPECT_NE(Plain::Instance(), nullptr);  // the reloaded scene's copy registered
}

TEST_F(Singletons, ReloadKeepsTheFirstPersistentCopyWithItsState) {
    engine->RegisterScene("S", [](Scene&) { GameObject::Create("k")->AddComponent<Kept>(); });
    engine->LoadSceneNow("S");
    Kept* first = Kept::Instance();
    // Marks the first copy, so the final check can tell kept state from a fresh value of 0.
    first->value = 42;
    Step();
    engine->LoadScene("S");
    Step();  // the reload happens at the end of this frame
    // The new copy is disabled at once and freed at the end of the next frame.
    auto copies = engine->AllObjects();
    Kept* other = nullptr;
    for (auto* o : copies)
        if (auto* k = o->GetComponent<Kept>(); k && k != first) other = k;
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->Enabled());
    Ref<Kept> otherRef(other);
    Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(Kept::Instance(), first);
    EXPECT_EQ(first->value, 42);
}

TEST_F(Singletons, SearchingBaseFindsAnInstanceAndRemovesOtherCopies) {
    GameObject* a = GameObject::Create("a");
    // Both copies are added within one build, so the duplicate exists before the first frame runs.
    engine->BeginBuild();
    a->AddComponent<Found>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Found>();
    engine->EndBuild();
    Ref<GameObject> aRef(a), bRef(b);
    Step();
    EXPECT_TRUE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(Found::Instance()->gameObject(), a);
}

// The two objects have different names, so the component alone decides that b is a duplicate; the
// earlier object stays.
TEST_F(Singletons, DuplicateUniqueSceneObjectDisappears) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Morva::UniqueSceneObject>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Morva::UniqueSceneObject>();
    Ref<GameObject> aRef(a), bRef(b);
    Step();
    EXPECT_TRUE(aRef);
    EXPECT_FALSE(bRef);
}
