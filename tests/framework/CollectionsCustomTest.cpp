/*
 * Checks helpers that test containers for missing content, turn flat key-value lists into tables
 * and build lists of pointers. Missing input is mostly answered with a null result, while a bad
 * key throws. The builders differ in ownership: some return a new container, others change the
 * caller's container and hand back a pointer to it.
 */
#include <gtest/gtest.h>

#include "framework/CollectionsCustom.h"
#include "platform/Log.h"

using Morva::CollectionsCustom;
using Morva::Hashtable;
using Morva::OptionalText;
using Morva::TextDictionary;

TEST(CollectionsCustom, Tests) {
    std::vector<int> empty, one{1};
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(static_cast<std::vector<int>*>(nullptr)));
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(&empty));
    EXPECT_FALSE(CollectionsCustom::IsNullOrEmpty(&one));
    // A nested container counts as empty when all its rows are empty; a single filled row is
    // enough to change the answer.
    std::vector<std::vector<int>> grid{{}, {}}, filled{{}, {2}};
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(&grid));
    EXPECT_FALSE(CollectionsCustom::IsNullOrEmpty(&filled));
    int x = 1;
    std::vector<int*> ptrs{&x, nullptr};
    EXPECT_FALSE(CollectionsCustom::IsNullOrEmpty(&ptrs, 0));
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(&ptrs, 1));
    // Index 2 is past the end of a two-element vector and reads as empty, like the null slot at
    // index 1.
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(&ptrs, 2));
    EXPECT_TRUE(CollectionsCustom::IsNullOrExist(&ptrs, 1));
    EXPECT_FALSE(CollectionsCustom::IsNullOrEmpty(&one, 0));
}

TEST(CollectionsCustom, PairTables) {
    // Items alternate between key and value, so indexes 0 and 1 make a = 1. The keys are wrapped
    // in std::string because std::any would store a bare literal as const char*, which does not
    // match the lookup type.
    std::vector<std::any> values{std::string("a"), 1, std::string("b"), 2};
    auto table = CollectionsCustom::CollectionToHashtable(&values);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(std::any_cast<int>(table->at(std::string("a"))), 1);
    EXPECT_EQ(std::any_cast<int>(table->at(std::string("b"))), 2);

    Platform::LogCapture log;
    std::vector<std::any> odd{std::string("a"), 1, std::string("b")};
    EXPECT_FALSE(CollectionsCustom::CollectionToHashtable(&odd));
    EXPECT_EQ(log.Count("Hash requires an even number of arguments!"), 1);
    EXPECT_FALSE(CollectionsCustom::CollectionToHashtable(static_cast<std::vector<std::any>*>(nullptr)));

    std::vector<OptionalText> withNull{"k", std::nullopt};
    auto t2 = CollectionsCustom::CollectionToHashtable(&withNull);
    ASSERT_TRUE(t2);
    // A key stored with a null value gives the same answer as a key that is absent.
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(t2.get(), std::string("k")));
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(t2.get(), std::string("missing")));

    // A repeated key is an error and does not overwrite the first value.
    std::vector<std::any> dup{std::string("a"), 1, std::string("a"), 2};
    EXPECT_THROW(CollectionsCustom::CollectionToHashtable(&dup), std::invalid_argument);
    std::vector<std::any> nullKey{std::any(), 1};
    EXPECT_THROW(CollectionsCustom::CollectionToHashtable(&nullKey), std::invalid_argument);

    std::unique_ptr<TextDictionary> dict;
    std::vector<OptionalText> oddTexts{"a", "1", "b"};
    EXPECT_EQ(CollectionsCustom::CollectionToDictionary(dict, &oddTexts), nullptr);
    ASSERT_TRUE(dict);  // made, and left empty
    EXPECT_TRUE(dict->empty());
    std::vector<OptionalText> pairs{"a", "1", "b", std::nullopt};
    // The dictionary made by the failed call is filled here, and the returned pointer is the one
    // dict still owns.
    EXPECT_EQ(CollectionsCustom::CollectionToDictionary(dict, &pairs), dict.get());
    EXPECT_EQ(dict->at("a"), OptionalText("1"));
    EXPECT_TRUE(CollectionsCustom::IsNullOrEmpty(dict.get(), "b"));
    auto fresh = CollectionsCustom::CollectionToDictionary(&pairs);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->size(), 2u);
}

TEST(CollectionsCustom, ListBuilders) {
    std::string a = "x", b = "y";
    std::vector<std::string*> array{&a, nullptr, &b};
    // A null list makes a new one, and null entries are skipped. The element type is spelled out
    // because nullptr gives the compiler nothing to deduce it from.
    auto list = CollectionsCustom::AddCollection<std::string*>(nullptr, &array);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<std::string*>{&a, &b}));
    std::vector<std::string*> none;
    auto* before = list.get();
    list = CollectionsCustom::AddCollection(std::move(list), &none);
    EXPECT_EQ(list.get(), before);

    std::vector<std::string*> emptyList;
    EXPECT_EQ(CollectionsCustom::RemoveAtNull(&emptyList), nullptr);
    std::vector<std::string*> holes{nullptr, &a, nullptr, &b};
    EXPECT_EQ(CollectionsCustom::RemoveAtNull(&holes), &holes);
    EXPECT_EQ(holes, (std::vector<std::string*>{&a, &b}));

    std::vector<std::string*> two{nullptr, &a};
    // Unlike RemoveAtNull, the copy keeps the null entry, hence two elements.
    auto copy = CollectionsCustom::ToList(&two);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->size(), 2u);
    EXPECT_FALSE(CollectionsCustom::ToList(&emptyList));
    EXPECT_EQ(CollectionsCustom::ToCollection(&two), &two);
}
