// Placed equipment and decorations: built from the item rows, shown and hidden by type, dragged
// after a hold and found again where they were left; the depth order; the catch effect's flight.
#include "pond/CatchDummyFish.h"
#include "pond/PondDecoration.h"
#include "pond/PondFixture.h"
#include "platform/SpriteAtlas.h"

using namespace Platform;

namespace {

// Tests write item rows first and then call OpenPond, which builds the scene from them. Rows added
// after that call are not part of the scene under test.
class PondDecorations : public vqtest::PondTest {
protected:
    // A decoration's type follows from its item number: 903 - 899 = 4 in category 9, and 3002 -
    // 2999 = 3 for the Ex items in category 30.
    void Row(int id, int category, int itemId, int x, int y, int placed = 1) {
        UserSave::oRMAccess->InsertUserItems(id, category, itemId, "", x, y, placed);
    }
    template <class D>
    std::vector<D*> Of(const std::vector<Ref<D>>& list, int type) {
        // Keeps the order of the manager's list and passes over references whose object is gone,
        // so the pointers are valid at the time of the call.
        std::vector<D*> out;
        for (auto& r : list)
            if (r && r->type == type) out.push_back(r.Get());
        return out;
    }
    // A press on the object, moves to `to` (normalised) after `holdFrames`, and a release.
    void PressDrag(GameObject* o, Vector2 to, int holdFrames, int moveFrames = 20) {
        using K = PointerEvent::Kind;
        // The start is taken once, before the press, because the object itself moves during the
        // drag.
        const Vector2 from = ScreenPoint(o);
        engine->InjectPointer({K::Press, from.x, from.y});
        // At 60 frames a second, 3 frames are 0.05 s and 20 frames are about 0.33 s, which is past
        // the 0.2 s needed to pick something up.
        Step(holdFrames);
        for (int i = 1; i <= moveFrames; ++i) {
            // Runs from 1 / moveFrames up to exactly 1, so the last move already lands on the
            // target and the release adds no further jump.
            const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
            engine->InjectPointer({K::Move, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Step();
        }
        engine->InjectPointer({K::Release, to.x, to.y});
        Step();
    }
    // Reads the database itself, so it shows what was saved and not what the scene holds in
    // memory. It looks up by category and item number, so a test should have just one such row.
    int ItemDb(const char* column, int category, int itemId) {
        return Db(std::string("SELECT ") + column + " FROM tbl_user_items WHERE category_id = " +
                  std::to_string(category) + " AND item_id = " + std::to_string(itemId));
    }
};

TEST_F(PondDecorations, PlacedRowsBuildDecorationsAndOneOutsideTheAreaStandsAtTheCentre) {
    Row(100, 9, 903, 50, 40);     // type 4
    Row(101, 9, 903, -20, -60);   // a second of the same type
    Row(102, 9, 905, 500, 30);    // outside: built at (0, 0)
    Row(103, 9, 906, 10, 10, 0);  // not placed
    Row(104, 30, 3002, -100, 300);  // Ex type 3, above the area
    Row(105, 9, 880, 0, 0);       // a damaged row
    DavoRevoManager* m = OpenPond();
    // Rows 100, 101 and 102 are built. Row 103 is not placed, and item 880 would give type 880 -
    // 899 = -19, so it is skipped with a log line.
    ASSERT_EQ(m->decorationItemList.size(), 3u);
    ASSERT_EQ(m->exDecorationItemList.size(), 1u);
    EXPECT_TRUE(logs->Contains("names decoration 880; skipped"));
    auto fours = Of(m->decorationItemList, 4);
    ASSERT_EQ(fours.size(), 2u);
    EXPECT_FLOAT_EQ(fours[0]->transform().localPosition.x, 50);
    EXPECT_FLOAT_EQ(fours[0]->transform().localPosition.y, 40);
    EXPECT_EQ(fours[0]->uiSprite->spriteName, "decoration_4");
    auto six = Of(m->decorationItemList, 6);
    ASSERT_EQ(six.size(), 1u);
    EXPECT_FLOAT_EQ(six[0]->transform().localPosition.x, 0);
    // The saved y of 30 would fit by itself, but one coordinate outside the area moves the whole
    // item to the centre.
    EXPECT_FLOAT_EQ(six[0]->transform().localPosition.y, 0);
    ExDecorationItem* ex = m->exDecorationItemList[0].Get();
    EXPECT_EQ(ex->type, 3);
    EXPECT_EQ(ex->uiSprite->spriteName, "decoration_ex_3");
    // The saved y of 300 lies above the area's upper edge at 280, so this item also stands at the
    // centre.
    EXPECT_FLOAT_EQ(ex->transform().localPosition.y, 0);
    EXPECT_TRUE(SpriteAtlas::Has(ex->uiSprite->spriteName));

    // Off hides both of a type and keeps them; On shows the same objects where they were.
    fours[1]->transform().localPosition = {-30, -70, fours[1]->transform().localPosition.z};
    m->DecorationItemOff(4);
    EXPECT_FALSE(fours[0]->gameObject()->ActiveSelf());
    EXPECT_FALSE(fours[1]->gameObject()->ActiveSelf());
    EXPECT_TRUE(six[0]->gameObject()->ActiveSelf());
    m->DecorationItemOn(4);
    // Still three: showing the type again must reuse the hidden objects and not build new ones.
    EXPECT_EQ(m->decorationItemList.size(), 3u);
    EXPECT_TRUE(fours[0]->gameObject()->ActiveSelf() && fours[1]->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(fours[1]->transform().localPosition.x, -30);
    // A type never placed in this scene is made at the centre.
    m->ExDecorationItemOn(5);
    ASSERT_EQ(m->exDecorationItemList.size(), 2u);
    EXPECT_FLOAT_EQ(m->exDecorationItemList[1]->transform().localPosition.x, 0);
    m->ExDecorationItemOff(3);
    EXPECT_FALSE(ex->gameObject()->ActiveSelf());
}

TEST_F(PondDecorations, AHeldDecorationFollowsTheFingerAndIsFoundThereAfterAReload) {
    Row(100, 9, 903, 50, 40);
    DavoRevoManager* m = OpenPond();
    Step(60);
    DecorationItem* d = m->decorationItemList[0].Get();

    // A short press moves nothing but still writes the place.
    UserSave::oRMAccess->dbManager->Execute("UPDATE tbl_user_items SET position_x = 7, item_param01 = 0 WHERE _id = 100");
    // The row was just changed to x = 7 and not placed, behind the scene's back. Three frames of
    // hold and six of movement make 0.15 s, too short to pick up, so finding 50 and 1 in the row
    // proves that the release wrote the unmoved place.
    PressDrag(d->gameObject(), {0.2f, 0.7f}, 3, 6);
    EXPECT_FLOAT_EQ(d->transform().localPosition.x, 50);
    EXPECT_EQ(ItemDb("position_x", 9, 903), 50);
    EXPECT_EQ(ItemDb("item_param01", 9, 903), 1);

    // Held past 0.2 s it follows half transparent, and the release saves truncated pond units.
    using K = PointerEvent::Kind;
    const Vector2 from = ScreenPoint(d->gameObject());
    engine->InjectPointer({K::Press, from.x, from.y});
    // 15 frames are 0.25 s, just past the 0.2 s hold.
    Step(15);
    engine->InjectPointer({K::Move, 0.35f, 0.55f});
    Step(2);
    EXPECT_FLOAT_EQ(d->uiSprite->color.a, 0.5f);
    EXPECT_NE(d->transform().localPosition.x, 50);
    engine->InjectPointer({K::Release, 0.35f, 0.55f});
    Step(2);
    EXPECT_FLOAT_EQ(d->uiSprite->color.a, 1.0f);
    const Vector3 left = d->transform().localPosition;
    // The finger ended left of the middle (0.35) and below it (0.55). Screen y grows downwards
    // while pond y grows upwards, so both pond coordinates are negative.
    EXPECT_LT(left.x, 0);
    EXPECT_LT(left.y, 0);
    EXPECT_EQ(ItemDb("position_x", 9, 903), UserSave::Truncate(left.x));
    EXPECT_EQ(ItemDb("position_y", 9, 903), UserSave::Truncate(left.y));

    // Dragged beyond the top of the area: held on its edge, and saved there.
    PressDrag(d->gameObject(), {0.5f, 0.01f}, 20);
    // 280 is the upper edge of the area; the finger at 0.01 is far above it.
    EXPECT_FLOAT_EQ(d->transform().localPosition.y, 280);
    EXPECT_EQ(ItemDb("position_y", 9, 903), 280);
    // Taken before the reload, because the decoration that d points to does not survive it.
    const int savedX = ItemDb("position_x", 9, 903);

    engine->LoadSceneNow(GameScene::Game);
    Step();
    // The reload builds a new manager, so the old pointer must be replaced before anything is read
    // through it.
    m = M();
    ASSERT_EQ(m->decorationItemList.size(), 1u);
    // The position comes back from the saved whole number, so it is compared with that and not
    // with the fraction the item had while it was dragged.
    EXPECT_FLOAT_EQ(m->decorationItemList[0]->transform().localPosition.x, static_cast<float>(savedX));
    EXPECT_FLOAT_EQ(m->decorationItemList[0]->transform().localPosition.y, 280);
}

TEST_F(PondDecorations, AnExDecorationPicksItselfUpAndSavesInItsOwnCategory) {
    Row(100, 30, 3001, -40, 20);
    DavoRevoManager* m = OpenPond();
    Step(60);
    ExDecorationItem* ex = m->exDecorationItemList[0].Get();
    PressDrag(ex->gameObject(), {0.6f, 0.45f}, 20);
    // The manager still names the item after the release, while the moving and tap flags checked
    // next are already down.
    EXPECT_EQ(m->exDecorationItemMoving.Get(), ex);
    EXPECT_FALSE(m->exDecorationFlg);
    EXPECT_FALSE(ex->tapFlg);
    // It started at -40 and was dropped right of the middle, so a positive x shows that it really
    // moved.
    EXPECT_GT(ex->transform().localPosition.x, 0);
    EXPECT_EQ(ItemDb("position_x", 30, 3001), UserSave::Truncate(ex->transform().localPosition.x));
    // The reference for ordinary decorations must stay empty: an Ex item uses its own.
    EXPECT_FALSE(m->decorationItemMoving);
}

TEST_F(PondDecorations, EquipmentSpritesAndTheFilterDepth) {
    struct Case {
        int house, filter, pump, filterDepth;
    };
    // The filter's type is its item number (the sprite's number less one).
    const Case cases[] = {{1, 1, 1, 27}, {20, 11, 25, 90}, {7, 16, 3, 90}, {12, 10, 14, 27}, {2, 15, 2, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.filter));
        // Takes the equipment already in place out of use. Together with the delete below, this
        // leaves one placed row per category and frees the ids 100 to 102 for the next case.
        UserSave::oRMAccess->dbManager->Execute("UPDATE tbl_user_items SET item_param01 = 0 WHERE category_id IN (6, 7, 8)");
        UserSave::oRMAccess->dbManager->Execute("DELETE FROM tbl_user_items WHERE _id >= 100");
        // The picture number is the item number less 599 for houses, 699 for filters and 799 for
        // pumps, so house 20 is item 619.
        Row(100, 6, 599 + c.house, 0, 0);
        Row(101, 7, 699 + c.filter, 0, 0);
        Row(102, 8, 799 + c.pump, 0, 0);
        DavoRevoManager* m = OpenPond();
        Step();
        EXPECT_EQ(m->placementItemDogHouseUISprite->spriteName, "house_" + std::to_string(c.house));
        EXPECT_EQ(m->placementItemWaterUISprite->spriteName, "clean_water_" + std::to_string(c.filter));
        EXPECT_EQ(m->placementItemPompUISprite->spriteName, "pump_" + std::to_string(c.pump));
        EXPECT_EQ(m->placementItemWaterUISprite->depth, c.filterDepth);
        EXPECT_TRUE(SpriteAtlas::Has(m->placementItemPompUISprite->spriteName));
        for (Fish* f : Fishes()) {
            f->gameObject()->SetActive(false);
            // Stage -1 is the mark of an empty slot. It is set before the Save below, which writes
            // the pond that the next case opens.
            f->fishGrowth = -1;
        }
        m->Save();
    }
}

TEST_F(PondDecorations, DecorationsTakeDepthsFromEightyByHeight) {
    Row(100, 9, 900, 0, 100);
    Row(101, 9, 901, 0, -100);
    Row(102, 30, 3000, 0, 0);
    DavoRevoManager* m = OpenPond();
    m->EggGenerateButton();
    Step();
    // Picks from the Ex list or the ordinary one, as both kinds must sort together in one order.
    auto depth = [&](bool ex, int i) {
        return (ex ? m->exDecorationItemList[i]->uiSprite->depth : m->decorationItemList[i]->uiSprite->depth);
    };
    // The highest stands farthest back; the creatures may sort between them.
    EXPECT_GE(depth(false, 0), 80);
    // The heights are 100, 0 and -100, with the Ex item in the middle, so the order has to run
    // across both lists.
    EXPECT_LT(depth(false, 0), depth(true, 0));
    EXPECT_LT(depth(true, 0), depth(false, 1));
    // At 200 this item is now higher than the one at 100, so the next frame must swap the two.
    m->decorationItemList[1]->transform().localPosition.y = 200;
    Step();
    EXPECT_LT(depth(false, 1), depth(false, 0));
}

TEST_F(PondDecorations, EveryEquipmentDecorationAndItemPictureIsInTheAtlas) {
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) names.push_back("house_" + std::to_string(i));
    for (int i = 1; i <= 21; ++i) names.push_back("clean_water_" + std::to_string(i));
    for (int i = 1; i <= 25; ++i) names.push_back("pump_" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) names.push_back("decoration_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("decoration_ex_" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) names.push_back("item_" + std::to_string(i));
    for (const char* n : {"effect_fever", "effect_rare_fever", "effect_item_haste", "effect_item_super",
                          "effect_item_high_quality", "fever_gauge_fill", "rare_fever_gauge_fill", "btn_item"})
        names.push_back(n);
    // The reset comes before the lookups, so the answers do not rest on what an earlier test left
    // in the atlas.
    SpriteAtlas::Reset();
    // The check does not stop at the first failure, so one run names every missing picture.
    for (const std::string& n : names) EXPECT_TRUE(SpriteAtlas::Has(n)) << n;
}

TEST_F(PondDecorations, TheCatchEffectFollowsAMovingTargetAndIsGoneInItsArrivalFrame) {
    DavoRevoManager* m = OpenPond();
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({100, 100, 0});
    GameObject* fx = m->EffectSpawn(m->catchDummyFish.Get(), {0, 0, 0}, 0);
    auto* c = fx->GetComponent<CatchDummyFish>();
    c->targetObject = target;
    // This reference turns empty once the effect is destroyed. The plain pointers fx and c do not,
    // so they may be read only while it is still set.
    Ref<GameObject> alive(fx);
    int frames = 0;
    // The limit of 60 frames ends the loop if the effect never arrives.
    while (alive && frames < 60) {
        // The target moves 10 units before each step, so the effect has to aim at its present
        // place and not at the one it had at the start.
        target->transform().SetPosition({100.0f + 10.0f * static_cast<float>(frames), 100, 0});
        Step();
        ++frames;
        // On the arrival frame the object is already gone, so the reads below have to be skipped.
        if (!alive) break;
        const float t = c->moMoveTime;
        const Vector3 p = fx->transform().Position();
        // The effect starts at 0, so its x is the target's x times the progress t: with the target
        // at 240 and t at 0.5 it must be at 120. The count was raised after the target moved,
        // hence frames - 1.
        EXPECT_NEAR(p.x, (100.0f + 10.0f * static_cast<float>(frames - 1)) * t, 0.01f) << frames;
        EXPECT_LT(t, 1.0f) << "arrived but still shown, frame " << frames;
    }
    EXPECT_FALSE(alive);
    // 30 frames are half a second of flight at 60 frames a second.
    EXPECT_EQ(frames, 30);
}

} // namespace

namespace {

TEST_F(PondDecorations, RowsBeyondTheMasterTablesAreSkippedWithALogLine) {
    // The filter already in place is taken out of use, so that item 798 is the only one placed in
    // its category.
    UserSave::oRMAccess->dbManager->Execute("UPDATE tbl_user_items SET item_param01 = 0 WHERE category_id = 7");
    Row(100, 9, 899 + 40, 0, 0);     // no such decoration
    Row(101, 30, 2999 + 9, 0, 0);    // no such Ex decoration
    Row(102, 7, 699 + 99, 0, 0);     // no such filter
    // 911 - 899 = 12 is the highest valid type. It must still be built, which shows that the limit
    // does not cut off the last entry.
    Row(103, 9, 899 + 12, 0, 0);     // the last one there is
    DavoRevoManager* m = OpenPond();
    Step();
    ASSERT_EQ(m->decorationItemList.size(), 1u);
    EXPECT_EQ(m->decorationItemList[0]->type, 12);
    EXPECT_TRUE(m->exDecorationItemList.empty());
    EXPECT_TRUE(logs->Contains("names decoration 939; skipped"));
    EXPECT_TRUE(logs->Contains("names decoration 3008; skipped"));
    EXPECT_TRUE(logs->Contains("placed item 798 has no clean_water_ picture"));
    // An unknown filter leaves the sprite on the first picture and not on a name the atlas lacks.
    EXPECT_EQ(m->placementItemWaterUISprite->spriteName, "clean_water_1");
}

} // namespace
