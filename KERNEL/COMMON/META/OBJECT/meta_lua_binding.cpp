#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>

namespace
{
const char OBJECT_TABLE_NAME[] = "_objects";

// The binding list, built on first use so that no binding entered by a static initialiser is
// lost, whatever the order of the static initialisers. Entry 0 is META_OBJECT's binding.
struct LUA_BINDING_LIST
{
    LUA_BINDING_LIST() : Count(1) { BindingArray[0] = &META_OBJECT::GetLuaBinding(); }

    const META_LUA_BINDING *BindingArray[META_LUA_BINDING_CAPACITY];
    INT32 Count;
};

LUA_BINDING_LIST &GetBindingList()
{
    static LUA_BINDING_LIST list;
    return list;
}

// Pushes the field of the name of the table at the stack index, without metamethods.
void PushRawField(lua_State *state, INT32 index, const char *name)
{
    lua_pushstring(state, name);
    lua_rawget(state, index < 0 ? index - 1 : index);
}

// The registry keys of the state's "_objects" table and of its cache of class tables by the
// address of their names, kept where a script's private globals cannot hide them and found
// without a text's hash.
char ObjectTableKey;
char ClassTableCacheKey;

// Pushes the registry's value under the key.
void PushRegistryValue(lua_State *state, char &key)
{
    lua_pushlightuserdata(state, &key);
    lua_rawget(state, LUA_REGISTRYINDEX);
}

// Pushes the "_objects" of the state, or the global of that name in a state the library did not
// open; nil when there is none.
void PushAnyObjectTable(lua_State *state)
{
    PushRegistryValue(state, ObjectTableKey);
    if (lua_type(state, -1) == LUA_TTABLE)
        return;
    lua_pop(state, 1);
    lua_getfield(state, LUA_GLOBALSINDEX, OBJECT_TABLE_NAME);
}

// Pushes "_objects"; raises a Lua error when there is none.
void PushObjectTable(lua_State *state)
{
    PushAnyObjectTable(state);
    if (lua_type(state, -1) != LUA_TTABLE)
        luaL_error(state, "the table %s is missing", OBJECT_TABLE_NAME);
}

// Finds or creates the global table of the name and leaves it on the stack; a part of the
// name holding another value raises the name conflict.
void FindClassTable(lua_State *state, const char *name, INT32 size_hint)
{
    if (luaL_findtable(state, LUA_GLOBALSINDEX, name, size_hint) != nullptr)
        luaL_error(state, "name conflict for module '%s'", name);
}

// The block of a class's userdata: the address it holds and the release function of its class,
// read when the block is made, so that a method tells its own objects without a look-up; the
// class name as the push passed it, by which a class knows the objects its own push made; and
// the bytes of room that follow the block in the userdata, where a value may live in place.
struct LUA_BLOCK
{
    void *Address;
    META_LUA_FUNCTION ReleaseFunction;
    const char *ClassName;
    size_t RoomByteCount;
};

// The block of the value at the stack index; null when it is none. Only the block pushes make
// userdata of these sizes: scripts make none with contents.
LUA_BLOCK *FindLuaBlock(lua_State *state, INT32 index)
{
    if (lua_type(state, index) != LUA_TUSERDATA)
        return nullptr;
    const size_t byte_count = lua_objlen(state, index);
    if (byte_count < sizeof(LUA_BLOCK))
        return nullptr;
    LUA_BLOCK *block = static_cast<LUA_BLOCK *>(lua_touserdata(state, index));
    return byte_count - sizeof(LUA_BLOCK) == block->RoomByteCount ? block : nullptr;
}

// "__newindex": fields of engine objects are not assigned from scripts.
int IgnoreLuaAssignment(lua_State *)
{
    return 0;
}

// Calls the class method of the name with both operands and returns its result. Without such a
// method two different objects are unequal and have no order.
int CompareLuaObjects(lua_State *state, const char *method_name, bool it_is_equality)
{
    lua_getfield(state, 1, method_name);
    if (lua_type(state, -1) == LUA_TFUNCTION)
    {
        lua_pushvalue(state, 1);
        lua_pushvalue(state, 2);
        lua_call(state, 2, 1);
        return 1;
    }
    if (it_is_equality)
    {
        lua_pushboolean(state, 0);
        return 1;
    }
    const char *class_name = GetLuaClassName(state, 1);
    return luaL_error(state, "no method %s to order %s values", method_name,
                      class_name != nullptr ? class_name : luaL_typename(state, 1));
}

int CompareLuaLessThan(lua_State *state)
{
    return CompareLuaObjects(state, ".LessThan", false);
}

int CompareLuaLessEqual(lua_State *state)
{
    return CompareLuaObjects(state, ".LessEqual", false);
}

int CompareLuaEqual(lua_State *state)
{
    return CompareLuaObjects(state, ".Equal", true);
}

// Declares the class of every binding of the list; run inside a protected call.
int RegisterLuaBindings(lua_State *state)
{
    const LUA_BINDING_LIST &list = GetBindingList();
    const INT32 count = list.Count;
    for (INT32 index = 0; index < count; ++index)
        list.BindingArray[index]->Register(state);
    return 0;
}

// Tells whether the value at the stack index is a userdata of a class whose "__gc" is the
// release function.
bool IsUserdataReleasedBy(lua_State *state, INT32 index, META_LUA_FUNCTION release_function)
{
    const LUA_BLOCK *block = FindLuaBlock(state, index);
    return block != nullptr && block->ReleaseFunction == release_function;
}

// Leaves the class table of the name on the stack and returns the class's release function
// ("__gc"), or raises "no Lua class". The registry's cache keeps, under the address of the name,
// the class table, the name and the release function found, so that the next pushes of the class
// hash no text; an entry whose name is no longer the text at that address is made again.
META_LUA_FUNCTION PushClassTable(lua_State *state, const char *class_name)
{
    PushRegistryValue(state, ClassTableCacheKey);
    const bool it_has_cache = lua_type(state, -1) == LUA_TTABLE;
    if (it_has_cache)
    {
        lua_pushlightuserdata(state, const_cast<char *>(class_name));
        lua_rawget(state, -2);
        if (lua_type(state, -1) == LUA_TTABLE)
        {
            lua_rawgeti(state, -1, 2);
            const char *cached_name = lua_tostring(state, -1);
            if (cached_name != nullptr && std::strcmp(cached_name, class_name) == 0)
            {
                lua_rawgeti(state, -2, 3);
                const META_LUA_FUNCTION release_function = lua_tocfunction(state, -1);
                lua_rawgeti(state, -3, 1);
                // The cache, the entry, the name, the function, the class: the class stays.
                lua_replace(state, -5);
                lua_settop(state, -4);
                return release_function;
            }
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
    }
    lua_getfield(state, LUA_GLOBALSINDEX, class_name);
    // Only a declared class table is its own metatable.
    if (lua_type(state, -1) != LUA_TTABLE || lua_getmetatable(state, -1) == 0)
        luaL_error(state, "no Lua class '%s'", class_name);
    lua_remove(state, -2);
    PushRawField(state, -1, "__gc");
    const META_LUA_FUNCTION release_function = lua_tocfunction(state, -1);
    if (it_has_cache)
    {
        // The cache, the class, the function.
        lua_pushlightuserdata(state, const_cast<char *>(class_name));
        lua_createtable(state, 3, 0);
        lua_pushvalue(state, -4);
        lua_rawseti(state, -2, 1);
        lua_pushstring(state, class_name);
        lua_rawseti(state, -2, 2);
        lua_pushvalue(state, -3);
        lua_rawseti(state, -2, 3);
        lua_rawset(state, -5);
    }
    lua_pop(state, 1);
    if (it_has_cache)
        lua_remove(state, -2);
    return release_function;
}

// Pushes a new userdata of the named class whose block, holding a null address, is followed by
// the bytes of room, and returns the block.
LUA_BLOCK *PushNewLuaBlock(lua_State *state, const char *class_name, size_t room_byte_count)
{
    const META_LUA_FUNCTION release_function = PushClassTable(state, class_name);
    LUA_BLOCK *block = static_cast<LUA_BLOCK *>(lua_newuserdata(state, sizeof(LUA_BLOCK) + room_byte_count));
    block->Address = nullptr;
    block->ReleaseFunction = release_function;
    block->ClassName = class_name;
    block->RoomByteCount = room_byte_count;
    lua_pushvalue(state, -2);
    lua_setmetatable(state, -2);
    lua_remove(state, -2);
    return block;
}
} // namespace

INT32 RegisterLuaBinding(const META_LUA_BINDING &binding)
{
    LUA_BINDING_LIST &list = GetBindingList();
    for (INT32 index = 0; index < list.Count; ++index)
        if (list.BindingArray[index] == &binding)
            return index;
    if (list.Count == META_LUA_BINDING_CAPACITY)
    {
        REPORT_ERROR("the Lua binding list is full: %s is left out", binding.GetName());
        return NO_INDEX;
    }
    list.BindingArray[list.Count] = &binding;
    return list.Count++;
}

INT32 GetLuaBindingCount()
{
    return GetBindingList().Count;
}

const META_LUA_BINDING &GetLuaBinding(INT32 index)
{
    return *GetBindingList().BindingArray[index];
}

void *ReallocateLuaMemory(void *, void *address, size_t old_byte_count, size_t byte_count)
{
    if (byte_count == 0)
    {
        FreeMemory(address, 0);
        return nullptr;
    }
    if (address == nullptr)
        return AllocateMemory(byte_count, 0);
    // Lua counts on a shrink never failing: the block stays where it is.
    if (byte_count <= GetBlockByteCount(address))
        return address;
    void *new_address = AllocateMemory(byte_count, 0);
    if (new_address == nullptr)
        return nullptr;
    std::memcpy(new_address, address, std::min(old_byte_count, byte_count));
    FreeMemory(address, 0);
    return new_address;
}

lua_State *CreateLuaState()
{
    return lua_newstate(ReallocateLuaMemory, nullptr);
}

bool OpenMetaLuaLibrary(lua_State *state)
{
    lua_createtable(state, 0, 0);
    lua_createtable(state, 0, 0);
    lua_pushstring(state, "v");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    lua_pushlightuserdata(state, &ObjectTableKey);
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
    lua_setfield(state, LUA_GLOBALSINDEX, OBJECT_TABLE_NAME);
    lua_pushlightuserdata(state, &ClassTableCacheKey);
    lua_createtable(state, 0, 0);
    lua_rawset(state, LUA_REGISTRYINDEX);

    lua_pushcclosure(state, RegisterLuaBindings, 0);
    if (lua_pcall(state, 0, 0, 0) == 0)
        return true;
    const char *message = lua_tostring(state, -1);
    RAISE_ERROR(PRIMITIVE_ERROR, message != nullptr ? message : "a Lua class could not be declared");
    lua_pop(state, 1);
    return false;
}

void OpenLuaClass(lua_State *state, META_LUA_FUNCTION release_function, const char *name)
{
    FindClassTable(state, name, 2);
    lua_pushvalue(state, -1);
    lua_pushcclosure(state, IgnoreLuaAssignment, 0);
    lua_setfield(state, -2, "__newindex");
    lua_pushcclosure(state, CompareLuaLessThan, 0);
    lua_setfield(state, -2, "__lt");
    lua_pushcclosure(state, CompareLuaLessEqual, 0);
    lua_setfield(state, -2, "__le");
    lua_pushcclosure(state, CompareLuaEqual, 0);
    lua_setfield(state, -2, "__eq");
    lua_pushcclosure(state, release_function, 0);
    lua_setfield(state, -2, "__gc");
    lua_createtable(state, 0, 0);
}

void RegisterLuaFunction(lua_State *state, META_LUA_FUNCTION function, const char *name)
{
    lua_pushcclosure(state, function, 0);
    lua_setfield(state, -2, name);
}

void DeclareLuaClass(lua_State *state, const char *name, const char *base_name)
{
    if (base_name != nullptr && base_name[0] != '"')
    {
        FindClassTable(state, base_name, 1);
        lua_setmetatable(state, -2);
    }
    // The method table is the index itself: a method is found without a call.
    lua_pushvalue(state, -1);
    lua_setfield(state, -3, "__index");
    lua_setfield(state, -2, "__class");
    lua_pushstring(state, name);
    lua_setfield(state, -2, "__class_name");
    lua_setmetatable(state, -2);
    lua_pop(state, 1);
}

void PushLuaObject(lua_State *state, META_OBJECT *object, const char *class_name)
{
    if (object == nullptr)
    {
        lua_pushnil(state);
        return;
    }
    PushObjectTable(state);
    lua_pushlightuserdata(state, object);
    lua_rawget(state, -2);
    if (!lua_isnil(state, -1))
    {
        lua_remove(state, -2);
        return;
    }
    lua_pop(state, 2);
    // The reference is taken once the userdata exists, so a failed allocation takes none.
    void **block = PushLuaBlock(state, class_name);
    *block = object;
    object->AddReference();
    EnterLuaBlock(state);
}

int ReleaseLuaObject(lua_State *state)
{
    META_OBJECT *object = static_cast<META_OBJECT *>(TakeLuaBlockAddress(state, ReleaseLuaObject));
    if (object != nullptr)
        object->Release();
    return 0;
}

META_OBJECT *GetLuaObject(lua_State *state, INT32 index)
{
    META_OBJECT *object =
        static_cast<META_OBJECT *>(GetLuaBlockAddressReleasedBy(state, index, ReleaseLuaObject));
    return META_COUNTED_OBJECT::IsNullOrDead(object) ? nullptr : object;
}

META_OBJECT *GetLuaObjectPushedAs(lua_State *state, INT32 index, const char *class_name)
{
    const LUA_BLOCK *block = FindLuaBlock(state, index);
    if (block == nullptr || block->ReleaseFunction != ReleaseLuaObject || block->ClassName != class_name)
        return nullptr;
    META_OBJECT *object = static_cast<META_OBJECT *>(block->Address);
    return META_COUNTED_OBJECT::IsNullOrDead(object) ? nullptr : object;
}

META_OBJECT *GetOptionalLuaObject(lua_State *state, INT32 index)
{
    if (lua_isnoneornil(state, index))
        return nullptr;
    if (!IsUserdataReleasedBy(state, index, ReleaseLuaObject))
        luaL_error(state, "bad argument #%d (object expected)", int(index));
    return GetLuaObject(state, index);
}

void **PushLuaBlock(lua_State *state, const char *class_name)
{
    return &PushNewLuaBlock(state, class_name, 0)->Address;
}

void *PushLuaBlockWithRoom(lua_State *state, const char *class_name, size_t byte_count)
{
    LUA_BLOCK *block = PushNewLuaBlock(state, class_name, byte_count);
    block->Address = block + 1;
    return block->Address;
}

void EnterLuaBlock(lua_State *state)
{
    void *address = static_cast<LUA_BLOCK *>(lua_touserdata(state, -1))->Address;
    if (address == nullptr)
        return;
    PushObjectTable(state);
    lua_pushlightuserdata(state, address);
    lua_pushvalue(state, -3);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

const char *GetLuaClassName(lua_State *state, INT32 index)
{
    if (lua_type(state, index) != LUA_TUSERDATA || lua_getmetatable(state, index) == 0)
        return nullptr;
    PushRawField(state, -1, "__class_name");
    const char *class_name = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : nullptr;
    // The class table keeps the string alive.
    lua_pop(state, 2);
    return class_name;
}

void *GetLuaBlockAddress(lua_State *state, INT32 index)
{
    const LUA_BLOCK *block = FindLuaBlock(state, index);
    return block != nullptr ? block->Address : nullptr;
}

void *GetLuaBlockAddressReleasedBy(lua_State *state, INT32 index, META_LUA_FUNCTION release_function)
{
    const LUA_BLOCK *block = FindLuaBlock(state, index);
    return block != nullptr && block->ReleaseFunction == release_function ? block->Address : nullptr;
}

void *TakeLuaBlockAddress(lua_State *state, META_LUA_FUNCTION release_function)
{
    // A script may call a "__gc" by hand, with any value: only the userdata of the function's
    // own classes is released.
    if (!IsUserdataReleasedBy(state, 1, release_function))
        return nullptr;
    LUA_BLOCK *block = static_cast<LUA_BLOCK *>(lua_touserdata(state, 1));
    void *address = block->Address;
    if (address == nullptr)
        return nullptr;
    block->Address = nullptr;
    PushAnyObjectTable(state);
    if (lua_type(state, -1) == LUA_TTABLE)
    {
        lua_pushlightuserdata(state, address);
        lua_rawget(state, -2);
        if (lua_rawequal(state, -1, 1))
        {
            lua_pushlightuserdata(state, address);
            lua_pushnil(state);
            lua_rawset(state, -4);
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return address;
}
