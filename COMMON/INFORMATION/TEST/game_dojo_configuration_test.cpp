/*
 * Checks the floor geometry of a dojo and the labels made from dojo numbers. Each geometry test
 * builds a new default dojo, whose outer area reaches from -6 to 6 in x and z, and runs positions
 * through it. Containment, clamping and border distance work on x and z alone, so a height does
 * not affect their results.
 */
#include "COMMON/INFORMATION/game_dojo_configuration.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
COUNTED_REF_TO_<GAME_DOJO_CONFIGURATION> MakeDojo()
{
    return COUNTED_REF_TO_<GAME_DOJO_CONFIGURATION>(new GAME_DOJO_CONFIGURATION);
}
} // namespace

TEST(GameDojoConfiguration, TheAreasTestOnlyXAndZ)
{
    const COUNTED_REF_TO_<GAME_DOJO_CONFIGURATION> dojo = MakeDojo();
    EXPECT_FALSE(dojo->GetOuterArea().ItIsEmpty);
    EXPECT_FALSE(dojo->GetInnerArea().ItIsEmpty);
    // The border itself belongs to the area: 6.0 is inside and 6.01 is not. With the margin, 5.0
    // still counts as inside and 5.5 no longer does.
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Position;
        bool ItIsInsideOuterArea;
        bool ItIsInsideWithMargin;
    } cases[] = {
        {"origin", {0.0f, 0.0f, 0.0f}, true, true},
        {"outer corner", {6.0f, 3.0f, -6.0f}, true, false},
        {"beyond x", {6.01f, 0.0f, 0.0f}, false, false},
        {"beyond -z", {0.0f, 0.0f, -6.01f}, false, false},
        {"inside the margin", {5.0f, 0.0f, -5.0f}, true, true},
        {"in the margin", {5.5f, 0.0f, 0.0f}, true, false},
        {"high above the origin", {0.0f, 1000.0f, 0.0f}, true, true},
    };
    for (const CASE &test_case : cases)
    {
        EXPECT_EQ(dojo->IsInsideOuterArea(test_case.Position), test_case.ItIsInsideOuterArea)
            << test_case.Name;
        EXPECT_EQ(dojo->IsInsideOuterAreaWithMargin(test_case.Position), test_case.ItIsInsideWithMargin)
            << test_case.Name;
    }
}

TEST(GameDojoConfiguration, TheSquareAroundAPositionMayReachBeyondTheInnerArea)
{
    const COUNTED_REF_TO_<GAME_DOJO_CONFIGURATION> dojo = MakeDojo();
    // The square reaches Margin to each side of the position, and one side beyond the inner area
    // is enough for true. At z = -4.8 a margin of 0.2 reaches -5.0 and is still inside, while 0.3
    // reaches -5.1 and is outside.
    struct CASE
    {
        MATH_VECTOR_3 Position;
        REAL32 Margin;
        bool ItIsOutside;
    } cases[] = {
        {{4.5f, 0.0f, 0.0f}, 1.0f, true},  {{4.5f, 0.0f, 0.0f}, 0.4f, false},
        {{-4.5f, 0.0f, 0.0f}, 0.6f, true}, {{0.0f, 0.0f, 4.8f}, 0.3f, true},
        {{0.0f, 0.0f, -4.8f}, 0.3f, true}, {{0.0f, 0.0f, -4.8f}, 0.2f, false},
        {{0.0f, 9.0f, 0.0f}, 4.9f, false}, {{5.5f, 0.0f, 0.0f}, 0.0f, true},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(dojo->IsOutsideInnerArea(test_case.Position, test_case.Margin), test_case.ItIsOutside)
            << test_case.Position.X << " " << test_case.Position.Z << " margin " << test_case.Margin;
}

TEST(GameDojoConfiguration, ClampingKeepsYAndMovesXAndZOntoTheOuterArea)
{
    const COUNTED_REF_TO_<GAME_DOJO_CONFIGURATION> dojo = MakeDojo();
    // The position is changed in place. Each axis is clamped by itself, so 9 becomes 6 and -7
    // becomes -6, and a position already inside stays as it is.
    MATH_VECTOR_3 position(9.0f, 2.5f, -7.0f);
    dojo->ClampToOuterArea(position);
    EXPECT_EQ(position.X, 6.0f);
    EXPECT_EQ(position.Y, 2.5f);
    EXPECT_EQ(position.Z, -6.0f);
    position = MATH_VECTOR_3(-1.5f, 0.0f, 3.0f);
    dojo->ClampToOuterArea(position);
    EXPECT_EQ(position.X, -1.5f);
    EXPECT_EQ(position.Z, 3.0f);
}

TEST(GameDojoConfiguration, TheDistanceToTheBorderRunsAlongTheDirection)
{
    const COUNTED_REF_TO_<GAME_DOJO_CONFIGURATION> dojo = MakeDojo();
    // The direction need not have length 1, and the nearer of the x and z border lines counts. In
    // the steep case z has 2 to go and the direction has a z share of 2 / sqrt(5), which gives
    // 2.236068; the x line would be about 13.4 away. Without a direction the result is 6 - 1 = 5.
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Position;
        MATH_VECTOR_3 Direction;
        REAL32 Distance;
    } cases[] = {
        {"along x", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 6.0f},
        {"diagonal", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, 8.485281f},
        {"along -z, y ignored", {0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, -2.0f}, 6.0f},
        {"along -x from inside", {2.0f, 0.0f, 1.0f}, {-3.0f, 0.0f, 0.0f}, 8.0f},
        {"steep, z first", {0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 2.0f}, 2.236068f},
        {"no direction", {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 5.0f},
    };
    for (const CASE &test_case : cases)
        EXPECT_NEAR(dojo->GetDistanceToOuterBorder(test_case.Position, test_case.Direction),
                    test_case.Distance, 1e-4f)
            << test_case.Name;
}

TEST(GameDojoConfiguration, ALineTheDirectionRunsAlongCountsTenMillion)
{
    const COUNTED_REF_TO_<GAME_DOJO_CONFIGURATION> dojo = MakeDojo();
    // Along z the cosine is within 0.0001 of 0, so the x line counts 10000000; the z line wins.
    EXPECT_NEAR(
        dojo->GetDistanceToOuterBorder(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, 1.0f)),
        6.0f, 1e-4f);
    // Outside the area, along x, the z line is never met: the far x line counts.
    EXPECT_NEAR(
        dojo->GetDistanceToOuterBorder(MATH_VECTOR_3(-20.0f, 0.0f, 9.0f), MATH_VECTOR_3(1.0f, 0.0f, 0.0f)),
        26.0f, 1e-4f);
    // Nearly along z, the x line counts only when |cos| > 0.0001.
    const REAL32 nearly_z = dojo->GetDistanceToOuterBorder(MATH_VECTOR_3(5.99f, 0.0f, -6.0f),
                                                           MATH_VECTOR_3(0.00005f, 0.0f, 1.0f));
    // The z line wins with the full depth of the area, from -6 to 6.
    EXPECT_NEAR(nearly_z, 12.0f, 1e-3f);
    const REAL32 slanting =
        dojo->GetDistanceToOuterBorder(MATH_VECTOR_3(5.99f, 0.0f, -6.0f), MATH_VECTOR_3(0.001f, 0.0f, 1.0f));
    // The x line is 0.01 away and the x share is about 0.001, so it is met after 10, before the z
    // line at 12. Dividing by so small a share enlarges rounding errors, hence the wider
    // tolerance.
    EXPECT_NEAR(slanting, 10.0f, 1e-2f);
}

TEST(GameDojoConfiguration, DojoLabelsAreInternedNames)
{
    EXPECT_STREQ(GetDojoLabel(0).GetNameCharacters(), "DOJO_0");
    EXPECT_STREQ(GetDojoLabel(4).GetNameCharacters(), "DOJO_4");
    // The number is written in decimal with its sign, without a range check.
    EXPECT_STREQ(GetDojoLabel(-3).GetNameCharacters(), "DOJO_-3");
    EXPECT_EQ(GetDojoLabel(12), PRIMITIVE_NAME("DOJO_12"));
}
