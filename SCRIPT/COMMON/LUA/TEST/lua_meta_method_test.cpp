/*
 * Checks CallMetaMethod, the Lua C function that calls a described C++ method, by handing it a
 * method, an object and Lua values and comparing the text that comes back. Call lays these out on
 * the manager's Lua stack, and the test describes three functions by hand: a member function, a
 * static one taking an object, and a static one whose result is refused. Accepted calls come first
 * and leave the log empty; a table of refusals then pairs an empty result with the exact message
 * logged.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "SCRIPT/COMMON/LUA/TEST/lua_script_test.h"
#include "SCRIPT/COMMON/LUA/lua_meta_method.h"

namespace
{
// An object whose member method scales a real by its factor.
class TEST_SCALER : public META_OBJECT
{
public:
    REAL32 Scale(REAL32 value) const { return value * Factor; }

    // Four keeps the products exact in binary, 2.5 giving 10 and 1.5 giving 6, so results can be
    // compared as text.
    REAL32 Factor = 4.0f;
};

// The references the object holds.
INT32 CountReferences(META_OBJECT *object)
{
    return object->GetReferenceCount();
}

// The argument is acceptable, so a call gets past the parameter checks and is refused for its text
// result.
PRIMITIVE_TEXT Describe(REAL32)
{
    return PRIMITIVE_TEXT("text");
}

// Calls CallMetaMethod with the method, the object pushed as a "META_OBJECT" userdata (or nil)
// and the arguments that the code returns; answers the text of its results, "" for none.
class LuaMetaMethodTest : public LUA_SCRIPT_TEST
{
protected:
    std::string Call(const META_METHOD &method, META_OBJECT *object, const char *arguments)
    {
        lua_State *state = Manager->GetState();
        const INT32 top = lua_gettop(state);
        lua_pushcfunction(state, CallMetaMethod);
        lua_pushlightuserdata(state, const_cast<META_METHOD *>(&method));
        PushLuaObject(state, object, "META_OBJECT");
        // The arguments are compiled as a chunk that returns them; running it in place leaves its
        // values right above the object, where the method's arguments belong.
        EXPECT_EQ(luaL_loadstring(state, (std::string("return ") + arguments).c_str()), 0);
        EXPECT_EQ(lua_pcall(state, 0, LUA_MULTRET, 0), 0);
        // Whatever lies above the starting top, except the function itself, is an argument: with
        // "2.5" the stack grew by four, so three are passed.
        EXPECT_EQ(lua_pcall(state, lua_gettop(state) - top - 1, LUA_MULTRET, 0), 0)
            << lua_tostring(state, -1);
        std::string results;
        // Booleans are handled apart because luaL_optstring raises an error on them, outside any
        // protected call here.
        for (INT32 index = top + 1; index <= lua_gettop(state); ++index)
            results += lua_isboolean(state, index) ? (lua_toboolean(state, index) ? "true" : "false")
                                                   : luaL_optstring(state, index, "nil");
        lua_settop(state, top);
        return results;
    }
};

TEST_F(LuaMetaMethodTest, CallsWithNumbersAndObjectsAndRefusesWhatItCannotPass)
{
    META_TYPE *real_type = GetStaticMetaTypeOf<REAL32>();
    META_METHOD_REF scale(new META_METHOD("Scale", META_TEXT()));
    META_METHOD &scale_method = *scale;
    SetMethodFunction<&TEST_SCALER::Scale>(scale_method);
    scale_method.SetResult(META_QUALIFIED_TYPE(real_type, false, false, false));
    scale_method.AddParameter(META_QUALIFIED_TYPE(real_type, false, false, false));

    META_METHOD_REF count(new META_METHOD("CountReferences", META_TEXT()));
    META_METHOD &count_method = *count;
    SetMethodFunction<&CountReferences>(count_method);
    // A static method is called without an object: the null that Scale refuses below is accepted
    // here.
    count_method.SetItIsStatic(true);
    count_method.SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<INT32>(), false, false, false));
    // The second flag makes this a pointer, which the refusals below name "const META_OBJECT*".
    count_method.AddParameter(META_QUALIFIED_TYPE(META_OBJECT::GetStaticMetaType(), false, true, false));

    META_METHOD_REF describe(new META_METHOD("Describe", META_TEXT()));
    META_METHOD &describe_method = *describe;
    SetMethodFunction<&Describe>(describe_method);
    describe_method.SetItIsStatic(true);
    describe_method.SetResult(META_QUALIFIED_TYPE(PRIMITIVE_TEXT::GetStaticMetaType(), false, false, false));
    describe_method.AddParameter(META_QUALIFIED_TYPE(real_type, false, false, false));

    COUNTED_REF_TO_<TEST_SCALER> scaler(new TEST_SCALER);
    EXPECT_EQ(Call(scale_method, scaler.Get(), "2.5"), "10");
    // A string that reads as a number is converted, 1.5 * 4 = 6, whereas 'x' is refused below.
    EXPECT_EQ(Call(scale_method, scaler.Get(), "'1.5'"), "6");
    // The object's own reference, and the userdata's.
    EXPECT_EQ(Call(count_method, nullptr, "_objects[next(_objects)]"), "2");
    EXPECT_EQ(TakeLog(), "");

    const struct
    {
        const META_METHOD *Method;
        META_OBJECT *Object;
        const char *Arguments;
        const char *Log;
    } case_array[] = {
        {&scale_method, scaler.Get(), "1, 2",
         "Wrong parameters numbers in function Scale, expected 1 parameter(s)\n|"},
        {&scale_method, scaler.Get(), "",
         "Wrong parameters numbers in function Scale, expected 1 parameter(s)\n|"},
        {&scale_method, scaler.Get(), "'x'",
         "Wrong type for parameter 0 in function Scale, expected const REAL32\n|"},
        {&scale_method, nullptr, "1", "Wrong object in function Scale\n|"},
        {&count_method, nullptr, "{}",
         "Wrong type for parameter 0 in function CountReferences, expected const META_OBJECT*\n|"},
        {&count_method, nullptr, "5",
         "Wrong type for parameter 0 in function CountReferences, expected const META_OBJECT*\n|"},
        {&describe_method, nullptr, "1", "Wrong result type in function Describe\n|"},
    };
    for (const auto &test_case : case_array)
    {
        EXPECT_EQ(Call(*test_case.Method, test_case.Object, test_case.Arguments), "") << test_case.Log;
        EXPECT_EQ(TakeLog(), test_case.Log);
    }
    // Collecting the userdata gives back its reference, so the count falls from 2 to the one held
    // by scaler.
    Manager->CollectGarbage();
    EXPECT_EQ(scaler->GetReferenceCount(), 1);
}
} // namespace
