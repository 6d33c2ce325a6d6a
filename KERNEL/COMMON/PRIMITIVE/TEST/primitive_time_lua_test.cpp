/*
 * Runs scripts against the Lua face of PRIMITIVE_TIME and compares what they see with the C++
 * values. The first test follows one time from construction through pushing, reading and garbage
 * collection, and shows that each push gives Lua a separate copy. The second walks a table of
 * getter and setter pairs and proves that scripts and C++ share the same named constants, so each
 * constant must be put back after use.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

namespace
{
class PrimitiveTimeLuaTest : public META_LUA_TEST_STATE
{
};
} // namespace

TEST_F(PrimitiveTimeLuaTest, ScriptsSeeTimesAsSeconds)
{
    EXPECT_DOUBLE_EQ(EvaluateNumber("return PRIMITIVE_TIME:new(1.5)"), 1.5);
    // Lua holds 0.1 as a double, but the time stores a float, so the script reads back 0.1f
    // widened, about 0.1000000015. The 1.5 above has an exact float and comes back unchanged.
    EXPECT_EQ(EvaluateNumber("return PRIMITIVE_TIME:new(0.1)"), double(0.1f))
        << "by way of the engine's float";
    // A plain number is accepted where the method expects a time.
    EXPECT_EQ(EvaluateNumber("return PRIMITIVE_TIME.GetSecondCount(0.1)"), double(0.1f));
    EXPECT_NE(Run("PRIMITIVE_TIME:new('soon')").find("number expected"), std::string::npos);

    const PRIMITIVE_TIME time(2.25f);
    time.PushToLua(State);
    SetGlobal("time");
    EXPECT_EQ(Run("assert(getmetatable(time) == PRIMITIVE_TIME)"), "");
    EXPECT_DOUBLE_EQ(EvaluateNumber("return time:GetSecondCount()"), 2.25);
    EXPECT_DOUBLE_EQ(EvaluateNumber("time:SetSecondCount(5) return time:GetSecondCount()"), 2.25)
        << "no effect visible to scripts";
    time.PushToLua(State);
    SetGlobal("other");
    EXPECT_EQ(Run("assert(not rawequal(time, other))"), "");
    EXPECT_EQ(CountObjectEntries(), 2);
    // The address is noted while the global still holds the copy, since nothing in Lua leads to it
    // after the collection below.
    lua_getfield(State, LUA_GLOBALSINDEX, "time");
    const void *copy = GetLuaBlockAddress(State, -1);
    lua_pop(State, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &time);
    EXPECT_EQ(Run("time = nil other = nil"), "");
    Collect();
    EXPECT_FALSE(IsHeapObject(copy)) << "\"__gc\" freed the copy";
    EXPECT_EQ(CountObjectEntries(), 0);
}

TEST_F(PrimitiveTimeLuaTest, ScriptsReadAndReplaceTheNamedConstants)
{
    struct CONSTANT_CASE
    {
        const char *Name;
        const PRIMITIVE_TIME &(*Get)();
        void (*Set)(const PRIMITIVE_TIME &);
    };
    const CONSTANT_CASE case_array[] = {
        {"Zero", PRIMITIVE_TIME::GetZero, PRIMITIVE_TIME::SetZero},
        {"Microsecond", PRIMITIVE_TIME::GetMicrosecond, PRIMITIVE_TIME::SetMicrosecond},
        {"Millisecond", PRIMITIVE_TIME::GetMillisecond, PRIMITIVE_TIME::SetMillisecond},
        {"Second", PRIMITIVE_TIME::GetSecond, PRIMITIVE_TIME::SetSecond},
        {"Minute", PRIMITIVE_TIME::GetMinute, PRIMITIVE_TIME::SetMinute},
        {"Hour", PRIMITIVE_TIME::GetHour, PRIMITIVE_TIME::SetHour},
        {"Day", PRIMITIVE_TIME::GetDay, PRIMITIVE_TIME::SetDay},
        {"Forever", PRIMITIVE_TIME::GetForever, PRIMITIVE_TIME::SetForever},
    };
    for (const CONSTANT_CASE &constant : case_array)
    {
        // This must be a copy: the getter returns a reference to the constant itself, which would
        // already read 12.5 when the value is put back.
        const PRIMITIVE_TIME saved = constant.Get();
        const std::string get = std::string("return PRIMITIVE_TIME:Get") + constant.Name + "()";
        EXPECT_EQ(EvaluateNumber(get.c_str()), double(saved.GetSecondCount())) << constant.Name;
        EXPECT_EQ(Run((std::string("PRIMITIVE_TIME:Set") + constant.Name + "(12.5)").c_str()), "");
        EXPECT_EQ(constant.Get().GetSecondCount(), 12.5f) << constant.Name << " is replaced program-wide";
        EXPECT_EQ(EvaluateNumber(get.c_str()), 12.5) << constant.Name;
        constant.Set(saved);
    }
    // These run after the loop, so they also confirm that the original values came back.
    EXPECT_EQ(EvaluateNumber("return PRIMITIVE_TIME:GetForever()"), double(3.4028235e38f));
    EXPECT_EQ(EvaluateNumber("return PRIMITIVE_TIME:GetMinute()"), 60.0);
}
