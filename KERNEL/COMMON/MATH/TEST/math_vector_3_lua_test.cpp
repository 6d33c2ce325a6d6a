/*
 * Exercises the Lua side of MATH_VECTOR_3 by running script text in the fixture's Lua state. Value
 * checks compare the number or truth value a chunk returns, while error checks search the message
 * that Run hands back, which is empty on success. The lifetime test works from both sides: it
 * pushes a C++ vector, changes one copy from script and counts object entries around a collection.
 */
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"

#include <gtest/gtest.h>

class MathVector3LuaTest : public META_LUA_TEST_STATE
{
};

TEST_F(MathVector3LuaTest, VectorsAreMadeReadAndChanged)
{
    // Called with a dot, new needs a placeholder first argument, the place the colon form fills
    // with the class table.
    EXPECT_EQ(EvaluateNumber("return MATH_VECTOR_3.new(_, 1, 2, 3):GetY()"), 2.0);
    EXPECT_EQ(EvaluateNumber("return MATH_VECTOR_3:new(1, 2, '3.5'):GetZ()"), 3.5);
    // A string that reads as a number is converted, as with '3.5' above, but one that doesn't
    // gives 0 instead of an error.
    EXPECT_EQ(EvaluateNumber("return MATH_VECTOR_3:new(1, 2, 'three'):GetZ()"), 0.0);
    EXPECT_EQ(EvaluateNumber("return MATH_VECTOR_3:new(3, 4, 0):GetLength()"), 5.0);
    EXPECT_EQ(EvaluateNumber("local v = MATH_VECTOR_3:new(1, 2, 3) v:SetX(7) return v:GetX()"), 7.0);
    EXPECT_EQ(EvaluateNumber("local v = MATH_VECTOR_3:new(1, 2, 3) v:Set(4, 5, 6) return v:GetZ()"), 6.0);
    EXPECT_EQ(EvaluateNumber("local v = MATH_VECTOR_3:new(1, 2, 3) v:SetZero() return v:GetLength()"), 0.0);
    EXPECT_EQ(EvaluateNumber("return MATH_VECTOR_3.GetZero():GetLength()"), 0.0);
    // A fractional index is cut, not rounded: 1.9 selects axis 1, so Y is 1.
    EXPECT_EQ(EvaluateNumber("return MATH_VECTOR_3:new(0, 0, 0):GetAxisAtIndex(1.9):GetY()"), 1.0);
    EXPECT_EQ(EvaluateNumber("return MATH_VECTOR_3:new(0, 0, 0):GetAxisAtIndex(2):GetZ()"), 1.0);
}

TEST_F(MathVector3LuaTest, ComparisonsAndTests)
{
    struct CASE
    {
        const char *Code;
        bool Expected;
    };
    // Ordering needs every component to satisfy it: (0, 0, 0) < (1, 1, 0) fails on Z, where 0 < 0
    // is false, while <= holds. The rough tests bracket their tolerance between 1e-7 and 1e-5.
    const CASE case_array[] = {
        {"return MATH_VECTOR_3:new(0, 0, 0) < MATH_VECTOR_3:new(1, 1, 0)", false},
        {"return MATH_VECTOR_3:new(0, 0, 0) <= MATH_VECTOR_3:new(1, 1, 0)", true},
        {"return MATH_VECTOR_3:new(0, 0, -1) < MATH_VECTOR_3:new(1, 1, 0)", true},
        {"return MATH_VECTOR_3:new(1, 2, 3) == MATH_VECTOR_3:new(1, 2, 3)", true},
        {"return MATH_VECTOR_3:new(1, 2, 3) == MATH_VECTOR_3:new(1, 2, 4)", false},
        {"return MATH_VECTOR_3:new(0, 0, 1e-7):IsZero()", false},
        {"return MATH_VECTOR_3:new(0, 0, 1e-7):IsRoughlyZero()", true},
        {"return MATH_VECTOR_3:new(0, 0, 1e-5):IsRoughlyZero()", false},
        {"return MATH_VECTOR_3:new(1, 2, 3):IsRoughlyEqual(MATH_VECTOR_3:new(1, 2, 3.0000005))", true},
        {"return MATH_VECTOR_3:new(0.6, 0.8, 0):HasRoughlyUnitLength()", true},
        {"return MATH_VECTOR_3:new(0.6, 0.8, 0.1):HasRoughlyUnitLength()", false},
        {"return MATH_VECTOR_3:new(0, 1e-7, 0):HasRoughlyZeroLength()", true},
        {"return MATH_VECTOR_3:new(0, 1e-5, 0):HasRoughlyZeroLength()", false},
    };
    for (const CASE &test_case : case_array)
    {
        Evaluate(test_case.Code);
        EXPECT_EQ(lua_toboolean(State, -1) != 0, test_case.Expected) << test_case.Code;
        // Evaluate leaves its result on the stack, so each round pops it to keep the stack level.
        lua_pop(State, 1);
    }
}

TEST_F(MathVector3LuaTest, EachPushIsANewCopy)
{
    MATH_VECTOR_3 vector(1.0f, 2.0f, 3.0f);
    // Counts are compared with this starting value, so entries that already exist don't matter.
    const INT32 entry_count = CountObjectEntries();
    vector.PushLuaObject(State);
    SetGlobal("first");
    vector.PushLuaObject(State);
    SetGlobal("second");
    EXPECT_EQ(CountObjectEntries(), entry_count + 2);
    EXPECT_EQ(Run("assert(not rawequal(first, second)) first:SetX(9)"), "");
    EXPECT_EQ(EvaluateNumber("return second:GetX()"), 1.0);
    EXPECT_EQ(EvaluateNumber("return first:GetX()"), 9.0);
    EXPECT_EQ(vector.X, 1.0f);
    // Collection frees the copies and their entries.
    EXPECT_EQ(Run("first = nil second = nil"), "");
    // The globals had to be cleared first, since a copy still reachable from script would survive
    // the collection.
    Collect();
    EXPECT_EQ(CountObjectEntries(), entry_count);
}

TEST_F(MathVector3LuaTest, ArgumentsThatAreNoVectorsAreLuaErrors)
{
    EXPECT_NE(Run("MATH_VECTOR_3.GetX(42)").find("MATH_VECTOR_3 expected"), std::string::npos);
    EXPECT_NE(Run("MATH_VECTOR_3.GetX({})").find("MATH_VECTOR_3 expected"), std::string::npos);
    EXPECT_NE(Run("return MATH_VECTOR_3['.LessThan'](MATH_VECTOR_3:new(1, 2, 3), 5)")
                  .find("MATH_VECTOR_3 expected"),
              std::string::npos);
    EXPECT_NE(Run("MATH_VECTOR_3:new(1, 2, 3):IsRoughlyEqual(nil)").find("MATH_VECTOR_3 expected"),
              std::string::npos);
    // Valid indices are 0 to 2, so 3 and -1 test just outside both ends.
    EXPECT_NE(Run("MATH_VECTOR_3:new(0, 0, 0):GetAxisAtIndex(3)").find("bad axis index"), std::string::npos);
    EXPECT_NE(Run("MATH_VECTOR_3:new(0, 0, 0):GetAxisAtIndex(-1)").find("bad axis index"), std::string::npos);
}
