/*
 * Checks the helper layer piece by piece: cycling lists, containers, maths and flags, colours,
 * random vectors, hierarchy searches, tweens, the camera registry, haptics and debug drawing.
 * Tests that depend on chance seed the engine's shared generator first, so a run can be repeated.
 * Those that create objects or tweens own a World, which is declared before anything that needs
 * it. The haptics tests put a recorder in place of the real service and read back what was played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/utilities/CameraHelpers.h"
#include "framework/utilities/ColorHelpers.h"
#include "framework/utilities/CrossPlatformHaptics.h"
#include "framework/utilities/CyclicList.h"
#include "framework/utilities/DebugDrawing.h"
#include "framework/utilities/DictionaryExtensions.h"
#include "framework/utilities/HapticType.h"
#include "framework/utilities/HapticsRecorder.h"
#include "framework/utilities/ListExtensions.h"
#include "framework/utilities/MathExtensions.h"
#include "framework/utilities/RandomUtility.h"
#include "framework/utilities/TransformExtensions.h"
#include "framework/utilities/TweenExtensions.h"
#include "framework/utilities/UnsortedExtensions.h"

using namespace Engine;
using namespace AppCore;

// ----- CyclicList -----

TEST(CyclicList, NeedsAtLeastTwoElements) {
    // The message is part of what is checked, so the exception is caught by hand instead of with
    // EXPECT_THROW.
    for (const std::vector<int>& few : {std::vector<int>{}, std::vector<int>{7}}) {
        try {
            CyclicList<int> list(few);
            FAIL() << "accepted " << few.size() << " elements";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Received list contains <2 elements.");
        }
    }
    std::array<int, 2> pair{1, 2};
    CyclicList<int> fromArray(pair);
    EXPECT_EQ(fromArray.Count(), 2);
    // Nothing is left in a new list because the constructor starts no cycle; the first Get fills
    // it.
    EXPECT_EQ(fromArray.CountLeft(), 0);
}

TEST(CyclicList, EveryElementOncePerCycleInEveryMode) {
    Random::InitState(11);
    const std::vector<int> elements{1, 2, 3, 4, 5};
    for (bool random : {false, true}) {
        for (bool shuffle : {false, true}) {
            CyclicList<int> list(elements);
            for (int cycle = 0; cycle < 4; ++cycle) {
                std::vector<int> got;
                for (size_t i = 0; i < elements.size(); ++i) {
                    got.push_back(list.Get(random, shuffle));
                    // With five elements this runs 4, 3, 2, 1, 0. At 0 the next Get has to refill
                    // before it takes, which is why the following cycle starts at 4 again and not
                    // at 5.
                    EXPECT_EQ(list.CountLeft(), static_cast<int>(elements.size() - i - 1));
                }
                // Sorting drops the order, which differs between the modes, and leaves the rule
                // they share: no element missing and none given twice within a cycle.
                std::sort(got.begin(), got.end());
                EXPECT_EQ(got, elements)
                    << "random " << random << " shuffle " << shuffle << " cycle " << cycle;
            }
        }
    }
}

TEST(CyclicList, TheRandomFlagTakesTheLastLeftAndItsAbsenceARandomOne) {
    Random::InitState(3);
    CyclicList<int> ordered(std::vector<int>{1, 2, 3, 4});
    std::vector<int> got;
    // With the first argument true and no shuffle, Get takes from the back of what is left, so the
    // order is predictable. The tests below rely on this to know which element comes next.
    for (int i = 0; i < 4; ++i) got.push_back(ordered.Get(true, false));
    EXPECT_EQ(got, (std::vector<int>{4, 3, 2, 1}));

    CyclicList<int> random(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8});
    std::set<std::vector<int>> orders;
    for (int cycle = 0; cycle < 20; ++cycle) {
        std::vector<int> order;
        for (int i = 0; i < 8; ++i) order.push_back(random.Get(false, false));
        orders.insert(order);
    }
    // Eight elements have 40320 orders, so 20 cycles should nearly all differ. Asking for more
    // than 10 distinct ones leaves room for chance and still catches a fixed order.
    EXPECT_GT(orders.size(), 10u) << "random picks must not repeat one order";
}

TEST(CyclicList, AddAndRemove) {
    CyclicList<int> list(std::vector<int>{1, 2, 3});
    EXPECT_EQ(list.Get(true, false), 3);  // starts a cycle: 1, 2 left
    // Add reaches both the full list and the running cycle: 1, 2, 3, 9 in all and 1, 2, 9 left.
    list.Add(9);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.CountLeft(), 3);
    // This takes 2 out of the running cycle alone, leaving 1 and 9. The full list keeps it, so 2
    // comes back in the next cycle.
    list.RemoveFromElementsLeft(2);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(true, false), 9);
    EXPECT_EQ(list.Get(true, false), 1);
    EXPECT_EQ(list.CountLeft(), 0);

    list.RemoveImmediately(9);
    EXPECT_EQ(list.Count(), 3);
    list.RemoveFromEntireList(1);
    EXPECT_EQ(list.Count(), 2);
    // Only 2 and 3 remain, the minimum the constructor also insists on. The refused removal must
    // leave both in place, as the next cycle shows.
    try {
        list.RemoveFromEntireList(2);
        FAIL() << "went below two elements";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Can't remove elements from list.");
    }
    EXPECT_EQ(list.Count(), 2);
    // A braced list evaluates its elements from left to right, so the two Get calls happen in the
    // order they are written.
    std::vector<int> cycle{list.Get(true, false), list.Get(true, false)};
    EXPECT_EQ(cycle, (std::vector<int>{3, 2}));
}

// ----- list and dictionary operations -----

TEST(ListExtensions, IndexesAndTakingElements) {
    EXPECT_EQ(ListExtensions::ToArrayOfIndexes(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(ListExtensions::ToArrayOfIndexes(0).empty());

    std::vector<std::string> list{"a", "b", "c", "d"};
    EXPECT_EQ(ListExtensions::GetAndRemove(list, 1), "b");
    EXPECT_EQ(ListExtensions::GetLastAndRemove(list), "d");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
    Random::InitState(5);
    std::string picked = ListExtensions::GetRandomAndRemove(list);
    // Either element may be picked, so the test pins down just that it came from the list and that
    // one is left.
    EXPECT_TRUE(picked == "a" || picked == "c");
    EXPECT_EQ(list.size(), 1u);
}

TEST(ListExtensions, TakingOutsideTheListThrowsAndKeepsIt) {
    std::vector<int> list{1, 2};
    EXPECT_THROW(ListExtensions::GetAndRemove(list, 2), std::out_of_range);
    // A negative index has to be refused as such, and a failed call must not have removed anything
    // before it throws.
    EXPECT_THROW(ListExtensions::GetAndRemove(list, -1), std::out_of_range);
    EXPECT_EQ(list.size(), 2u);
    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::GetLastAndRemove(empty), std::out_of_range);
    EXPECT_THROW(ListExtensions::GetRandomAndRemove(empty), std::out_of_range);
}

TEST(ListExtensions, ShuffleIsAUniformPermutation) {
    Random::InitState(42);
    const int n = 4, runs = 8000;
    int counts[n][n] = {};
    for (int run = 0; run < runs; ++run) {
        std::vector<int> list{0, 1, 2, 3};
        ListExtensions::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        // This must be an ASSERT: the values are used as indexes into counts just below, so a
        // wrong one has to end the test first.
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        for (int pos = 0; pos < n; ++pos) ++counts[list[static_cast<size_t>(pos)]][pos];
    }
    // Each value should land on each position 8000 / 4 = 2000 times, give or take 200. The
    // standard deviation is about 39, so the tolerance is roughly five of them and a biased
    // shuffle stands out.
    for (int value = 0; value < n; ++value)
        for (int pos = 0; pos < n; ++pos)
            EXPECT_NEAR(counts[value][pos], runs / n, runs / n / 10) << value << " at " << pos;

    std::vector<int> empty, one{7};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListExtensions, CyclicIndexWithOffset) {
    // Only the size matters here, so the elements stay zero. The offsets go past either end by
    // more than one lap: 2 - 7 = -5 gives 0, and 0 - 11 = -11 gives 4, where the plain C++
    // remainder would be -1.
    const std::vector<int> five(5);
    struct Case {
        int origin, offset, expected;
    };
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 1}, {4, 1, 0}, {0, -1, 4}, {2, -7, 0}, {3, 12, 0}, {1, -5, 1}, {0, -11, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListExtensions::GetCyclicIndexWithOffset(five, c.origin, c.offset), c.expected)
            << c.origin << " + " << c.offset;
    // An empty list has no valid index, and a remainder by its size would divide by zero, so it is
    // refused.
    EXPECT_THROW(ListExtensions::GetCyclicIndexWithOffset(std::vector<int>{}, 0, 1), std::invalid_argument);
}

TEST(DictionaryExtensions, DefaultAndCreate) {
    std::map<std::string, int> dict{{"a", 1}};
    EXPECT_EQ(DictionaryExtensions::GetValueOrDefault(dict, "a", 5), 1);
    EXPECT_EQ(DictionaryExtensions::GetValueOrDefault(dict, "b", 5), 5);
    EXPECT_EQ(dict.size(), 1u) << "the default is not stored";

    std::unordered_map<int, std::vector<int>> lists;
    // The result is a reference to the stored value: the first call creates an empty vector and
    // puts 8 in it, and the second finds that same vector and appends 9.
    DictionaryExtensions::GetValueOrCreate(lists, 3).push_back(8);
    DictionaryExtensions::GetValueOrCreate(lists, 3).push_back(9);
    EXPECT_EQ(lists.at(3), (std::vector<int>{8, 9}));
}

// ----- maths, flags -----

TEST(MathExtensions, FractionalPartAndCycled) {
    // The fraction keeps the sign of its number: -1.25 gives -0.25, not the 0.75 that subtracting
    // the floor would give.
    struct Fraction {
        float val, expected;
    };
    for (const auto& c :
         {Fraction{1.25f, 0.25f}, Fraction{-1.25f, -0.25f}, Fraction{3.0f, 0.0f}, Fraction{0.5f, 0.5f}})
        EXPECT_FLOAT_EQ(MathExtensions::GetFractionalPart(c.val), c.expected) << c.val;

    struct Cycle {
        float value, min, max, expected;
    };
    // The range includes min but not max: 3 in 0..3 wraps to 0, 5 becomes 2, and -1 comes in from
    // the top as 2. The last case has no width, so there is nothing to wrap by and the result is
    // min.
    const Cycle cycles[] = {
        {1.5f, 1.0f, 2.0f, 1.5f},      {5.0f, 0.0f, 3.0f, 2.0f},  {3.0f, 0.0f, 3.0f, 0.0f},
        {370.0f, 0.0f, 360.0f, 10.0f}, {-1.0f, 0.0f, 3.0f, 2.0f}, {-90.0f, 0.0f, 360.0f, 270.0f},
        {7.0f, 2.0f, 2.0f, 2.0f},
    };
    for (const auto& c : cycles)
        EXPECT_NEAR(MathExtensions::Cycled(c.value, c.min, c.max), c.expected, 1e-4)
            << c.value << " in " << c.min << ".." << c.max;
}

TEST(UnsortedExtensions, BoolsIntsAndFlags) {
    EXPECT_EQ(UnsortedExtensions::ToInt(true), 1);
    EXPECT_EQ(UnsortedExtensions::ToInt(false), 0);
    EXPECT_TRUE(UnsortedExtensions::ToBool(-3));
    EXPECT_FALSE(UnsortedExtensions::ToBool(0));

    using UnsortedExtensions::HasFlag;
    EXPECT_TRUE(HasFlag<int8_t>(int8_t(0b0110), 0b0100));
    // 0110 and 0101 share one bit, 0100. That is not the whole of what was asked for, so sharing
    // some bit is not enough.
    EXPECT_FALSE(HasFlag<int8_t>(int8_t(0b0110), 0b0101)) << "every bit asked for must be set";
    EXPECT_TRUE(HasFlag<int16_t>(int16_t(-1), int16_t(0x4001)));
    // The flag is the sign bit, which makes the masked value negative. A test for "greater than
    // zero" would miss it, so the result has to be compared with the flag itself or with zero for
    // inequality.
    EXPECT_TRUE(HasFlag(int32_t(0x80000001), int32_t(0x80000000)));
    EXPECT_FALSE(HasFlag(int32_t(1), int32_t(0x80000000)));
    // Bit 40 lies outside 32 bits, so this fails if the value is narrowed to an int on the way.
    EXPECT_TRUE(HasFlag(int64_t(1) << 40 | 2, int64_t(1) << 40));
    EXPECT_FALSE(HasFlag(int64_t(2), int64_t(1) << 40));
    EXPECT_TRUE(HasFlag(5, 0)) << "no bits asked for";

    EXPECT_EQ(UnsortedExtensions::GetEnumElementsCount<HapticType>(), 7);
    EXPECT_EQ(UnsortedExtensions::GetEnumElementsCount(HapticType::ImpactMedium), 7);
}

// ----- colours -----

TEST(ColorHelpers, Alpha) {
    Color c(0.1f, 0.2f, 0.3f, 1.0f);
    EXPECT_EQ(ColorHelpers::GetWithAlpha(c, 0.5f), Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(c.a, 1.0f) << "GetWithAlpha leaves the colour as it is";
    ColorHelpers::ApplyAlpha(c, 0.25f);
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST(ColorHelpers, ToHex) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Color color;
        const char* hex;
    };
    // Channels are rounded, not cut: 0.5 * 255 = 127.5 becomes 128, or 80, and 0.25 * 255 = 63.75
    // becomes 64, or 40. Alpha is not written, so the 0.2 of the first colour leaves no trace.
    const Case cases[] = {
        {Color(1, 0, 0, 0.2f), "FF0000"},
        {Color(0.5f, 0.25f, 1, 1), "8040FF"},
        {Color::FromBytes(18, 171, 205), "12ABCD"},
        {Color(-1, 2, nan, 1), "00FF00"},  // clamped; NaN reads as 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorHelpers::ColorToHex(c.color), c.hex);
        EXPECT_EQ(ColorHelpers::ToHex(c.color), c.hex);
    }
}

TEST(ColorHelpers, HexToColor) {
    struct Case {
        const char* hex;
        int r, g, b, a;
    };
    // A "#" is dropped wherever it stands, and so is a "0x" before the digits. Exactly eight
    // digits carry alpha in the last two, so 80 gives 128. With seven or nine digits the first six
    // are used, the rest is ignored and alpha is 255.
    const Case cases[] = {
        {"FF8000", 255, 128, 0, 255},   {"#12abCD", 18, 171, 205, 255}, {"0x12ABCD80", 18, 171, 205, 128},
        {"#0x00000000", 0, 0, 0, 0},    {"1234567", 18, 52, 86, 255},   {"#12#34#56", 18, 52, 86, 255},
        {"123456789", 18, 52, 86, 255},
    };
    for (const auto& c : cases) {
        Color expected = Color::FromBytes(c.r, c.g, c.b, c.a);
        EXPECT_EQ(ColorHelpers::HexToColor(c.hex), expected) << c.hex;
        EXPECT_EQ(ColorHelpers::ToColor(c.hex), expected) << c.hex;
    }
    // These are refused for having fewer than six digits once the prefix is gone, or for a
    // character that is no hex digit. The three-digit short form is not expanded, and "123456zz"
    // fails on its alpha pair alone.
    for (const char* bad : {"", "#", "FFF", "12345", "GG0000", "12 456", "123456zz", "0x"})
        EXPECT_THROW(ColorHelpers::HexToColor(bad), std::invalid_argument) << '"' << bad << '"';

    Color c = Color::FromBytes(1, 2, 3);
    // The round trip holds because the colour is opaque: the text has no alpha, and reading six
    // digits fills in 255.
    EXPECT_EQ(ColorHelpers::HexToColor(ColorHelpers::ToHex(c)), c);
}

// ----- random -----

TEST(RandomUtility, EachComponentWithinItsOwnRange) {
    Random::InitState(9);
    // The y range has no width, so y must be exactly 5 in each draw, whatever the generator
    // returns.
    const Vector3 min{-1, 5, 10}, max{1, 5, 20};
    bool sawNegativeX = false, sawPositiveX = false, sawHighZ = false;
    for (int i = 0; i < 500; ++i) {
        Vector3 v = RandomUtility::Range(min, max);
        EXPECT_GE(v.x, -1.0f);
        EXPECT_LE(v.x, 1.0f);
        EXPECT_EQ(v.y, 5.0f);
        EXPECT_GE(v.z, 10.0f);
        EXPECT_LE(v.z, 20.0f);
        sawNegativeX |= v.x < 0;
        sawPositiveX |= v.x > 0;
        sawHighZ |= v.z > 15;
    }
    EXPECT_TRUE(sawNegativeX && sawPositiveX && sawHighZ) << "components are drawn independently";

    // Drawn x, then y, then z from the engine's generator, so a seed replays a course.
    Random::InitState(4);
    // Declarators are initialised in the order written, so these three draws are sure to be x, y,
    // z. As arguments of one constructor call in parentheses their order would be unspecified.
    float x = Random::Range(0.0f, 1.0f), y = Random::Range(0.0f, 2.0f), z = Random::Range(0.0f, 3.0f);
    Random::InitState(4);
    Vector3 v = RandomUtility::Range({0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

// ----- hierarchy -----

namespace {
class Mark : public Component {};

class HierarchyTest : public ::testing::Test {
protected:
    // Objects and tweens made in a test belong to this world, which is why the tween and camera
    // tests use the fixture too.
    World world;
};
}  // namespace

TEST_F(HierarchyTest, ParentsChildrenAndRecursiveSearch) {
    // root(M) -> a(M) -> a1(M), a2; root -> b(M, inactive) -> b1(M)
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* a2 = GameObject::Create("a2", a->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* b1 = GameObject::Create("b1", b->transform());
    Mark* mRoot = root->AddComponent<Mark>();
    Mark* mA = a->AddComponent<Mark>();
    Mark* mA1 = a1->AddComponent<Mark>();
    a1->AddComponent<Mark>();  // only the first of an object counts
    Mark* mB = b->AddComponent<Mark>();
    Mark* mB1 = b1->AddComponent<Mark>();
    b->SetActive(false);

    EXPECT_EQ(TransformExtensions::GetBaseParent(a2->transform()), root->transform());
    EXPECT_EQ(TransformExtensions::GetBaseParent(root->transform()), root->transform());
    EXPECT_EQ(TransformExtensions::ChildrenToArray(a->transform()),
              (std::vector<Transform*>{a1->transform(), a2->transform()}));
    EXPECT_TRUE(TransformExtensions::ChildrenToArray(a2->transform()).empty());

    // The flag decides whether the Mark on the starting object is included; it then comes first,
    // ahead of the descendants. Below it a branch is finished before its own object is added: a1,
    // then a, then b1, then b. An object without a Mark adds nothing.
    EXPECT_EQ(TransformExtensions::GetComponentsInChildrenRecursively<Mark>(root->transform(), true),
              (std::vector<Mark*>{mRoot, mA1, mA, mB1, mB}))
        << "descendants before their parent, inactive ones included";
    EXPECT_EQ(TransformExtensions::GetComponentsInChildrenRecursively<Mark>(root->transform(), false),
              (std::vector<Mark*>{mA1, mA, mB1, mB}));
    EXPECT_TRUE(TransformExtensions::GetComponentsInChildrenRecursively<Mark>(a2->transform(), true).empty());
}

// ----- tweens -----

TEST_F(HierarchyTest, KillIfPlayingOnlyKillsPlayingTweens) {
    // A default Tween refers to no tween at all, and asking to kill it must be harmless.
    EXPECT_FALSE(TweenExtensions::KillIfPlaying(Tween()));

    float value = 0;
    int completed = 0;
    // The captures are references, so the tweens made here drive the same value and count into the
    // same counter. That is why completed can be compared across the steps below.
    auto make = [&] {
        return Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
            .OnComplete([&] { ++completed; });
    };

    Tween plain = make();
    world.RunFrames(2);
    // Two frames are a small part of the one-second tween, so it is killed on its way: no
    // completion callback, and value stays short of 10.
    EXPECT_TRUE(TweenExtensions::KillIfPlaying(plain));
    EXPECT_FALSE(plain.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_LT(value, 10.0f);
    EXPECT_FALSE(TweenExtensions::KillIfPlaying(plain)) << "a killed tween is not playing";

    Tween completing = make();
    world.RunFrames(2);
    // With the second argument true the tween jumps to its end value and runs its callback before
    // it goes.
    EXPECT_TRUE(TweenExtensions::KillIfPlaying(completing, true));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 10.0f);

    Tween paused = make();
    paused.Pause();
    EXPECT_FALSE(TweenExtensions::KillIfPlaying(paused));
    EXPECT_TRUE(paused.IsActive()) << "a paused tween is left alone";

    Tween finished = make();
    // Eighty frames outlast the one-second tween, so it ends by itself. Its handle stays usable
    // but inactive, and there is nothing left to kill or complete.
    world.RunFrames(80);
    EXPECT_FALSE(finished.IsActive());
    EXPECT_FALSE(TweenExtensions::KillIfPlaying(finished, true));
}

// ----- camera registry -----

namespace {
GameObject* MakeCamera(const std::string& name, const std::string& tag) {
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    go->AddComponent<Camera>();
    // CameraHelpers goes on last because it registers as soon as it is added, with no frame run;
    // by then the name, the tag and the Camera must be in place.
    go->AddComponent<CameraHelpers>();
    return go;
}
}  // namespace

TEST_F(HierarchyTest, CameraRegistryFollowsEnableDisableAndDestroy) {
    GameObject* main = MakeCamera("MainCam", "MainCamera");
    GameObject* shop = MakeCamera("ShopCam", "Untagged");
    ASSERT_NE(CameraHelpers::LastAdded(), nullptr);
    EXPECT_EQ(CameraHelpers::LastAdded()->name, "ShopCam");
    EXPECT_EQ(CameraHelpers::LastActivated()->name, "ShopCam");

    const CameraInfo* found = CameraHelpers::GetActiveByTag("MainCamera");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "MainCam");
    EXPECT_EQ(found->link.get(), main->GetComponent<Camera>());
    EXPECT_EQ(CameraHelpers::GetActiveByName("ShopCam")->link.get(), shop->GetComponent<Camera>());
    EXPECT_EQ(CameraHelpers::GetActiveByName("Nobody"), nullptr);

    // This disables the helper, not the Camera. The lookups among active cameras lose the entry,
    // while the general ones keep it.
    shop->GetComponent<CameraHelpers>()->setEnabled(false);
    EXPECT_EQ(CameraHelpers::GetActiveByName("ShopCam"), nullptr);
    EXPECT_NE(CameraHelpers::GetByName("ShopCam"), nullptr) << "still registered while disabled";
    EXPECT_EQ(CameraHelpers::LastActivated()->name, "ShopCam") << "remembered, not tracked";

    // Switching the object off and on counts as a new activation, so the camera added first
    // becomes the last activated one.
    main->SetActive(false);
    main->SetActive(true);
    EXPECT_EQ(CameraHelpers::LastActivated()->name, "MainCam");

    // DestroyImmediate takes effect without a frame, so the lookups must already come back empty
    // on the next line. The last-activated record outlives its camera: the name stays, the link
    // turns empty.
    Object::DestroyImmediate(main);
    EXPECT_EQ(CameraHelpers::GetActiveByTag("MainCamera"), nullptr);
    EXPECT_EQ(CameraHelpers::GetByTag("MainCamera"), nullptr);
    ASSERT_NE(CameraHelpers::LastActivated(), nullptr);
    EXPECT_EQ(CameraHelpers::LastActivated()->name, "MainCam");
    EXPECT_FALSE(CameraHelpers::LastActivated()->link) << "a destroyed camera reads as none";
}

// ----- haptics -----

namespace {
class HapticsTest : public ::testing::Test {
protected:
    // The recorder is declared first so that it exists before it is registered and is still there
    // when the registration ends.
    HapticsRecorder recorder;
    AppCore::ScopedService<IHapticsService, NullHapticsService> registration{IHapticsService::Instance,
                                                                             recorder};
};
}  // namespace

TEST_F(HapticsTest, CallPlaysTheFeedbackOfItsType) {
    const HapticType all[] = {HapticType::ImpactLight,
                              HapticType::ImpactMedium,
                              HapticType::ImpactHeavy,
                              HapticType::NotificationSuccess,
                              HapticType::NotificationWarning,
                              HapticType::NotificationError,
                              HapticType::Selection};
    for (HapticType type : all) {
        recorder.Clear();
        CrossPlatformHaptics::Call(type);
        EXPECT_EQ(recorder.Played(), std::vector<HapticType>{type}) << ToString(type);
    }
    recorder.Clear();
    CrossPlatformHaptics::Call(static_cast<HapticType>(7));
    CrossPlatformHaptics::Call(static_cast<HapticType>(-1));
    EXPECT_TRUE(recorder.Played().empty()) << "a value that is no type does nothing";
    EXPECT_STREQ(ToString(static_cast<HapticType>(7)), "");
}

TEST_F(HapticsTest, WrappersForwardAndNoServiceMeansNoFeedback) {
    CrossPlatformHaptics::Impact(ImpactFeedback::Heavy);
    CrossPlatformHaptics::Notification(NotificationFeedback::Warning);
    CrossPlatformHaptics::Selection();
    EXPECT_EQ(recorder.Played(),
              (std::vector<HapticType>{HapticType::ImpactHeavy, HapticType::NotificationWarning,
                                       HapticType::Selection}));
    // The recorder is taken out by hand while the fixture's registration still stands. Later calls
    // must do nothing, so the count stays at the three from above.
    IHapticsService::Instance.Unregister(recorder);
    CrossPlatformHaptics::Call(HapticType::ImpactHeavy);
    CrossPlatformHaptics::Selection();
    EXPECT_EQ(recorder.Played().size(), 3u);
}

// ----- debug drawing -----

TEST(DebugDrawing, DrawsInTheAskedColourForOneFrameAndPutsThePreviousColourBack) {
    Engine::World world;
    Engine::NullRenderer renderer(&world);
    const Engine::Color blue(0, 0, 1, 1), red(1, 0, 0, 1), green(0, 1, 0, 0.5f);
    Engine::DebugDraw::setColor(blue);
    Engine::Color inside;
    // The action runs before the call returns, so inside is already set when it is read below.
    DebugDrawing::ActionInRequiredColor(red, [&] { inside = Engine::DebugDraw::color(); });
    EXPECT_EQ(inside, red);
    EXPECT_EQ(Engine::DebugDraw::color(), blue) << "restored";
    DebugDrawing::DrawSphere({0, 0, 10}, 2, green);
    EXPECT_EQ(Engine::DebugDraw::color(), blue);
    // The sphere is counted as soon as it is asked for, before a frame runs. The next frame clears
    // it, so a lasting shape has to be drawn again in each one.
    EXPECT_EQ(renderer.debugSphereCount(), 1u);
    world.RunFrame();
    EXPECT_EQ(renderer.debugSphereCount(), 0u) << "kept for the frame it was asked in";
}
