/*
 * Makes the vector usable from Lua scripts. A script holds a userdata whose block points to a heap
 * copy, so changes made in Lua never reach the C++ vector it was pushed from. The bound functions
 * fetch their vectors through one checking helper, work on the copy in place or push a result, and
 * return the number of results to Lua. The binding gathers these functions in a table and is
 * registered during static initialisation.
 */
#include "KERNEL/COMMON/MATH/math_vector_3.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>

namespace
{
const char CLASS_NAME[] = "MATH_VECTOR_3";
// The unit axes "GetAxisAtIndex" answers, by index.
const MATH_VECTOR_3 AXIS_TABLE[3] = {MATH_VECTOR_3::XAxis, MATH_VECTOR_3::YAxis, MATH_VECTOR_3::ZAxis};

// "__gc": frees the copy.
int ReleaseLuaVector(lua_State *state)
{
    delete static_cast<MATH_VECTOR_3 *>(TakeLuaBlockAddress(state, ReleaseLuaVector));
    return 0;
}

// Returns the vector of the argument; anything but a live vector userdata is a Lua error.
MATH_VECTOR_3 &GetVectorArgument(lua_State *state, INT32 index)
{
    const char *class_name = GetLuaClassName(state, index);
    void *address = GetLuaBlockAddress(state, index);
    // The null test comes before strcmp, which needs a real string. luaL_error does not return, so
    // the cast below is reached only with a non-null address of the right class.
    if (class_name == nullptr || std::strcmp(class_name, CLASS_NAME) != 0 || address == nullptr)
        luaL_error(state, "bad argument #%d (MATH_VECTOR_3 expected)", index);
    return *static_cast<MATH_VECTOR_3 *>(address);
}

// Reads a number argument as the engine's float: a string holding a number converts, anything
// else reads as 0.
REAL32 GetRealArgument(lua_State *state, INT32 index)
{
    return REAL32(lua_tonumber(state, index));
}

// Returns 1, the count of pushed results, so that a bound function can return this call directly.
int PushReal(lua_State *state, REAL32 value)
{
    lua_pushnumber(state, lua_Number(value));
    return 1;
}

int PushBool(lua_State *state, bool value)
{
    lua_pushboolean(state, value ? 1 : 0);
    return 1;
}

// x² + y² + z² in double precision.
REAL64 GetSquareLength(const MATH_VECTOR_3 &vector)
{
    // Widening the first factor makes each product a double: a component of 1e20 squares to 1e40,
    // which a float could not hold.
    return REAL64(vector.X) * vector.X + REAL64(vector.Y) * vector.Y + REAL64(vector.Z) * vector.Z;
}

// The getter and the setter of one component.
template <REAL32 MATH_VECTOR_3::*COMPONENT> int GetLuaComponent(lua_State *state)
{
    return PushReal(state, GetVectorArgument(state, 1).*COMPONENT);
}

// Writes into the heap copy, so every Lua variable that refers to the same userdata sees the
// change.
template <REAL32 MATH_VECTOR_3::*COMPONENT> int SetLuaComponent(lua_State *state)
{
    GetVectorArgument(state, 1).*COMPONENT = GetRealArgument(state, 2);
    return 0;
}

int GetLuaZero(lua_State *state)
{
    // Pushes a fresh copy each time, so a script may change the result without touching the
    // constant.
    MATH_VECTOR_3::Zero.PushLuaObject(state);
    return 1;
}

// "new" (class, x, y, z): the class argument is not read.
int NewLuaVector(lua_State *state)
{
    // The components start at argument 2. Missing ones read as 0, so passing only x = 1 gives (1,
    // 0, 0).
    const MATH_VECTOR_3 vector(GetRealArgument(state, 2), GetRealArgument(state, 3),
                               GetRealArgument(state, 4));
    vector.PushLuaObject(state);
    return 1;
}

// True only if all three components are less, which is not a total order: (1, 5, 0) and (2, 3, 1)
// are not less than each other either way round.
int IsLuaLessThan(lua_State *state)
{
    const MATH_VECTOR_3 &first = GetVectorArgument(state, 1);
    const MATH_VECTOR_3 &second = GetVectorArgument(state, 2);
    return PushBool(state, first.X < second.X && first.Y < second.Y && first.Z < second.Z);
}

// Compares per component as well, so it is not the negation of the reversed less-than test.
int IsLuaLessEqual(lua_State *state)
{
    const MATH_VECTOR_3 &first = GetVectorArgument(state, 1);
    const MATH_VECTOR_3 &second = GetVectorArgument(state, 2);
    return PushBool(state, first.X <= second.X && first.Y <= second.Y && first.Z <= second.Z);
}

int IsLuaEqual(lua_State *state)
{
    return PushBool(state, GetVectorArgument(state, 1) == GetVectorArgument(state, 2));
}

int IsLuaZero(lua_State *state)
{
    return PushBool(state, GetVectorArgument(state, 1) == MATH_VECTOR_3::Zero);
}

// Tells whether every component lies within 1e-6 of the other's.
bool AreRoughlyEqual(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second)
{
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(first[axis] - second[axis]) > 1e-6f)
            return false;
    }
    return true;
}

int IsLuaRoughlyZero(lua_State *state)
{
    return PushBool(state, AreRoughlyEqual(GetVectorArgument(state, 1), MATH_VECTOR_3::Zero));
}

int IsLuaRoughlyEqual(lua_State *state)
{
    return PushBool(state, AreRoughlyEqual(GetVectorArgument(state, 1), GetVectorArgument(state, 2)));
}

int GetLuaLength(lua_State *state)
{
    // The root is taken in double precision and narrowed afterwards, so (1e20, 0, 0) still gives a
    // finite length.
    return PushReal(state, REAL32(std::sqrt(GetSquareLength(GetVectorArgument(state, 1)))));
}

int HasLuaRoughlyZeroLength(lua_State *state)
{
    const REAL32 square_length = REAL32(GetSquareLength(GetVectorArgument(state, 1)));
    // The bounds apply to the squared length: 1e-12 stands for a length of 1e-6.
    return PushBool(state, square_length >= -1e-12f && square_length <= 1e-12f);
}

int HasLuaRoughlyUnitLength(lua_State *state)
{
    const REAL32 square_length = REAL32(GetSquareLength(GetVectorArgument(state, 1)));
    // Squared bounds again, allowing a length within about 1e-6 of 1.
    return PushBool(state, square_length >= 0.999998f && square_length <= 1.000002f);
}

int SetLuaZero(lua_State *state)
{
    GetVectorArgument(state, 1) = MATH_VECTOR_3::Zero;
    return 0;
}

int SetLuaVector(lua_State *state)
{
    MATH_VECTOR_3 &vector = GetVectorArgument(state, 1);
    vector = MATH_VECTOR_3(GetRealArgument(state, 2), GetRealArgument(state, 3), GetRealArgument(state, 4));
    return 0;
}

// "GetAxisAtIndex" (self, index): the index truncated toward zero; outside 0 to 2 it is a Lua
// error.
int GetLuaAxisAtIndex(lua_State *state)
{
    // Called only for its check that self is a vector; the value plays no part in the answer.
    GetVectorArgument(state, 1);
    const lua_Number number = lua_tonumber(state, 2);
    // Written as a negated range so that NaN fails too. The open bounds match the truncation: -0.5
    // becomes 0 and 2.9 becomes 2, while -1 and 3 are refused. A missing index reads as 0 and
    // gives the X axis.
    if (!(number > -1.0 && number < 3.0))
        return luaL_error(state, "bad axis index %f (0, 1 or 2 expected)", number);
    AXIS_TABLE[INT32(number)].PushLuaObject(state);
    return 1;
}

const META_LUA_METHOD MethodArray[] = {
    {"GetX", GetLuaComponent<&MATH_VECTOR_3::X>},
    {"SetX", SetLuaComponent<&MATH_VECTOR_3::X>},
    {"GetY", GetLuaComponent<&MATH_VECTOR_3::Y>},
    {"SetY", SetLuaComponent<&MATH_VECTOR_3::Y>},
    {"GetZ", GetLuaComponent<&MATH_VECTOR_3::Z>},
    {"SetZ", SetLuaComponent<&MATH_VECTOR_3::Z>},
    {"GetZero", GetLuaZero},
    {"new", NewLuaVector},
    {".LessThan", IsLuaLessThan},
    {".LessEqual", IsLuaLessEqual},
    {".Equal", IsLuaEqual},
    {"IsZero", IsLuaZero},
    {"IsRoughlyZero", IsLuaRoughlyZero},
    {"IsRoughlyEqual", IsLuaRoughlyEqual},
    {"GetLength", GetLuaLength},
    {"HasRoughlyZeroLength", HasLuaRoughlyZeroLength},
    {"HasRoughlyUnitLength", HasLuaRoughlyUnitLength},
    {"SetZero", SetLuaZero},
    {"Set", SetLuaVector},
    {"GetAxisAtIndex", GetLuaAxisAtIndex},
};

// The variable exists for its initialiser, which registers the binding before scripts can need it.
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(MATH_VECTOR_3::GetLuaBinding());
} // namespace

void MATH_VECTOR_3::PushLuaObject(lua_State *state) const
{
    // The slot must hold the copy before EnterLuaBlock, which enters the userdata under that
    // address.
    void **block = PushLuaBlock(state, CLASS_NAME);
    *block = new MATH_VECTOR_3(*this);
    EnterLuaBlock(state);
}

const META_LUA_BINDING &MATH_VECTOR_3::GetLuaBinding()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The count follows from the table, so a new entry there needs no change here.
    static const META_LUA_CLASS_BINDING binding(CLASS_NAME, ReleaseLuaVector, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}
