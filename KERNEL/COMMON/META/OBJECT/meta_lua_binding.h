#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <cstddef>

struct lua_State;

// A native function Lua calls: it reads its arguments from the stack, pushes its results and
// returns their number.
typedef int (*META_LUA_FUNCTION)(lua_State *state);

// A static object per Lua-visible class: it declares its class in every Lua state opened
// after it was entered in the binding list.
class META_LUA_BINDING
{
public:
    META_LUA_BINDING() = default;
    virtual ~META_LUA_BINDING() = default;
    META_LUA_BINDING(const META_LUA_BINDING &) = delete;
    META_LUA_BINDING &operator=(const META_LUA_BINDING &) = delete;

    // Returns the class name; the base answers "".
    virtual const char *GetName() const { return ""; }
    // Declares the class in the Lua state: OpenLuaClass, one RegisterLuaFunction per
    // method, DeclareLuaClass. The base declares nothing.
    virtual void Register(lua_State *state) const {}
};

// Room of the binding list.
constexpr INT32 META_LUA_BINDING_CAPACITY = 1025;

// Returns the binding's index in the program-wide binding list, appending it when absent.
// Entry 0 is always the binding of META_OBJECT. A full list reports an error and answers
// NO_INDEX.
INT32 RegisterLuaBinding(const META_LUA_BINDING &binding);
// Returns the number of bindings in the list.
INT32 GetLuaBindingCount();
// Returns the binding at the index of the list.
const META_LUA_BINDING &GetLuaBinding(INT32 index);

// The allocator of every Lua state: Lua's reallocation contract over the engine allocator.
// A byte count of 0 frees the block (null included) and answers null; a null block is
// allocated; a block is kept when it already holds the new byte count, else moved to a new
// one with the first min(old, new) bytes. A failed growth answers null and keeps the block.
void *ReallocateLuaMemory(void *user_data, void *address, size_t old_byte_count, size_t byte_count);
// Creates a Lua state whose memory comes from the engine allocator; null when it can't.
lua_State *CreateLuaState();

// Creates the weak-valued global table "_objects" and declares the class of every binding of
// the list. A Lua error inside a declaration ends the walk and becomes the pending error;
// answers whether every class was declared.
bool OpenMetaLuaLibrary(lua_State *state);
// Finds or creates the global class table of the (possibly dotted) name, installs its
// metamethods with the release function as "__gc", and leaves the class table and a fresh
// method table on the stack. A name taken by a value that is no table raises the Lua error
// "name conflict for module '%s'".
void OpenLuaClass(lua_State *state, META_LUA_FUNCTION release_function, const char *name);
// Stores the native function under the name in the method table on the stack top.
void RegisterLuaFunction(lua_State *state, META_LUA_FUNCTION function, const char *name);
// Finishes the class OpenLuaClass opened: the method table gets the base class table as
// metatable (no base when the base name is null or begins with '"'), the class table gets
// "__class" and "__class_name", and "__index", the method table too, so that an object's key is
// looked up in its class's methods, then in its base classes'; the class table becomes its own
// metatable; both tables leave the stack.
void DeclareLuaClass(lua_State *state, const char *name, const char *base_name);

class META_OBJECT;

// Pushes the userdata of a reflected object of the named class: the one "_objects" holds
// for the object's address, else a new one that takes one reference to the object. A null
// object pushes nil. An undeclared class raises the Lua error "no Lua class '%s'" and takes
// nothing.
void PushLuaObject(lua_State *state, META_OBJECT *object, const char *class_name);
// The release function ("__gc") of the reflected classes: drops the userdata's reference.
int ReleaseLuaObject(lua_State *state);
// Returns the reflected object held by the userdata at the stack index; null when the value is
// no userdata of a class released by ReleaseLuaObject, or its object was released or destroyed.
META_OBJECT *GetLuaObject(lua_State *state, INT32 index);
// Returns the reflected object held by the userdata at the stack index when PushLuaObject made it
// with this very class-name text (the one the class's own PushToLua passes), so that the class may
// cast it statically; null for any other value, or when the object was released or destroyed.
META_OBJECT *GetLuaObjectPushedAs(lua_State *state, INT32 index, const char *class_name);
// Returns the reflected object of an optional argument: null for nil, no value, or an object
// released or destroyed; any value that is no object's userdata raises the Lua error "bad
// argument #n (object expected)".
META_OBJECT *GetOptionalLuaObject(lua_State *state, INT32 index);

// Pushes a new userdata of the named class whose block holds a null address and the class's
// release function ("__gc"), and returns the address's place; the caller stores its heap value
// there and calls EnterLuaBlock. An undeclared class raises the Lua error "no Lua class '%s'".
void **PushLuaBlock(lua_State *state, const char *class_name);
// Pushes a new userdata of the named class whose block holds the address of a room of the byte
// count inside the userdata itself, aligned for any value of alignment 8 or less, and returns
// it; the caller builds its value there and calls EnterLuaBlock, and the class's release
// function destroys the value in place, never frees it. An undeclared class raises as above.
void *PushLuaBlockWithRoom(lua_State *state, const char *class_name, size_t byte_count);
// Enters the userdata on the stack top in "_objects" under the address its block holds.
void EnterLuaBlock(lua_State *state);
// Returns the address held by the userdata at the stack index; null when the value is not a
// userdata of a Lua class or its value was released.
void *GetLuaBlockAddress(lua_State *state, INT32 index);
// The same for a userdata of a class released by the function (its "__gc" when the userdata was
// made); null for any other value.
void *GetLuaBlockAddressReleasedBy(lua_State *state, INT32 index, META_LUA_FUNCTION release_function);
// Returns the class name of the userdata at the stack index, null when it has no Lua class.
const char *GetLuaClassName(lua_State *state, INT32 index);
// For the release function of a class: takes the address out of the userdata of argument 1,
// so that it reads as released from now on, and removes its entry from "_objects" when that
// still is this userdata. Returns the address; null when argument 1 is no userdata of a class
// released by this function, or its address was already taken.
void *TakeLuaBlockAddress(lua_State *state, META_LUA_FUNCTION release_function);
