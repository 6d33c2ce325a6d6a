/*
 * Lets a Lua script call a C++ method through its reflection data. CallMetaMethod checks the
 * method, the argument count and the result type first, then fills an array of words in the order
 * result slot, object, parameters, and hands it over in one call. Apart from the object's, the
 * words are addresses of locals of CallMetaMethod, so they hold only until it returns.
 */
#include "SCRIPT/COMMON/LUA/lua_meta_method.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <lua.hpp>

#include <cstring>

namespace
{
// Where a result by value is written: wide enough for every result type answered.
union RESULT_SLOT
{
    REAL32 Real;
    INT32 Integer;
    UINT32 Natural;
    bool Flag;
    // PushResult does not read this member; it widens the slot to 64 bits whichever result is
    // written.
    UINT64 Word;
};

// Tells whether the type answers as a Lua value.
bool IsAnsweredType(const META_TYPE *type)
{
    return type == GetStaticMetaTypeOf<REAL32>() || type == GetStaticMetaTypeOf<INT32>() ||
           type == GetStaticMetaTypeOf<UINT32>() || type == GetStaticMetaTypeOf<bool>();
}

// Pushes the result written in the slot.
void PushResult(lua_State *state, const META_TYPE *type, const RESULT_SLOT &slot)
{
    // The last branch takes whatever is left as bool, so the type must have passed IsAnsweredType
    // before.
    if (type == GetStaticMetaTypeOf<REAL32>())
        lua_pushnumber(state, lua_Number(slot.Real));
    else if (type == GetStaticMetaTypeOf<INT32>())
        lua_pushnumber(state, lua_Number(slot.Integer));
    else if (type == GetStaticMetaTypeOf<UINT32>())
        lua_pushnumber(state, lua_Number(slot.Natural));
    else
        lua_pushboolean(state, slot.Flag ? 1 : 0);
}

// The address the parameter receives from the argument at the index, null when it cannot.
const void *ReadPointer(lua_State *state, INT32 index, const META_QUALIFIED_TYPE &parameter)
{
    const char *class_name = GetLuaClassName(state, index);
    const META_TYPE *type = parameter.GetType();
    // The names must be equal in full, with no walk up to a base class. Null makes the caller log
    // a wrong type.
    if (class_name == nullptr || type == nullptr ||
        std::strcmp(class_name, type->GetName().GetCharacters()) != 0)
        return nullptr;
    return GetLuaBlockAddress(state, index);
}
} // namespace

int CallMetaMethod(lua_State *state)
{
    const META_METHOD *method = static_cast<const META_METHOD *>(lua_touserdata(state, 1));
    // A full userdata also has an address, so the Lua type is tested as well. luaL_argerror raises
    // a Lua error and does not come back, so the method is not null below.
    if (lua_type(state, 1) != LUA_TLIGHTUSERDATA || method == nullptr)
        return luaL_argerror(state, 1, "method expected");
    const char *name = method->GetName().GetCharacters();
    const INT32 parameter_count = method->GetParameterCount();
    // The method and the object take two places: 3 parameters need a top of 5. A static method
    // still needs a filler, such as nil, in the object's place. The capacity test keeps the arrays
    // below within their bounds.
    if (lua_gettop(state) - 2 != parameter_count || parameter_count > LUA_META_METHOD_PARAMETER_CAPACITY)
    {
        LogFormat("Wrong parameters numbers in function %s, expected %i parameter(s)\n", name,
                  parameter_count);
        return 0;
    }
    const bool it_has_result = method->HasResult();
    const META_TYPE *result_type = it_has_result ? method->GetResult().GetType() : nullptr;
    // Refused before the call, because the method writes its result straight into the slot and a
    // wider type would overrun it.
    if (it_has_result && (method->GetResult().ItIsPointer() || method->GetResult().ItIsReference() ||
                          !IsAnsweredType(result_type)))
    {
        LogFormat("Wrong result type in function %s\n", name);
        return 0;
    }
    RESULT_SLOT result = {};
    // Two words more than the parameters, for the result and the object.
    META_METHOD_WORD word_array[LUA_META_METHOD_PARAMETER_CAPACITY + 2];
    INT32 word_count = 0;
    // An absent result or object leaves no gap: parameters start at word 0 for a static method
    // without result, at word 2 for an object's method with one.
    if (it_has_result)
        word_array[word_count++] = META_METHOD_WORD(&result);
    if (!method->ItIsStatic())
    {
        void *object = GetLuaBlockAddress(state, 2);
        if (object == nullptr)
        {
            LogFormat("Wrong object in function %s\n", name);
            return 0;
        }
        word_array[word_count++] = META_METHOD_WORD(object);
    }
    // The words point at the elements of these arrays, so each converted value needs a place that
    // lasts until Call.
    REAL32 real_array[LUA_META_METHOD_PARAMETER_CAPACITY];
    const void *pointer_array[LUA_META_METHOD_PARAMETER_CAPACITY];
    for (INT32 index = 0; index < parameter_count; ++index)
    {
        const META_QUALIFIED_TYPE &parameter = method->GetParameter(index);
        const INT32 argument_index = index + 3;
        if (parameter.ItIsPointer())
        {
            // A null address falls through to the log below, so the method never receives null for
            // a pointer parameter.
            pointer_array[index] = ReadPointer(state, argument_index, parameter);
            if (pointer_array[index] != nullptr)
            {
                word_array[word_count++] = META_METHOD_WORD(&pointer_array[index]);
                continue;
            }
        }
        else if (parameter.GetType() == GetStaticMetaTypeOf<REAL32>() && !parameter.ItIsReference() &&
                 lua_isnumber(state, argument_index))
        {
            // lua_isnumber also accepts a text that reads as a number, so "2.5" arrives as 2.5.
            real_array[index] = REAL32(lua_tonumber(state, argument_index));
            word_array[word_count++] = META_METHOD_WORD(&real_array[index]);
            continue;
        }
        LogFormat("Wrong type for parameter %i in function %s, expected %s\n", index, name,
                  parameter.GetText().GetCharacters());
        return 0;
    }
    method->Call(word_array);
    if (!it_has_result)
        return 0;
    PushResult(state, result_type, result);
    return 1;
}
