#pragma once

struct lua_State;

// The most parameters CallMetaMethod hands to a method.
constexpr int LUA_META_METHOD_PARAMETER_CAPACITY = 16;

// A Lua function that calls a reflected method: argument 1 is the META_METHOD as a light
// userdata, argument 2 the object (the userdata of a Lua class; ignored by a static method),
// then the method's parameters. A REAL32 parameter takes a number; a pointer parameter takes
// the userdata of the Lua class named after its type. A REAL32, INT32, UINT32 or bool result
// is answered; a method without result answers nothing. A wrong argument count logs "Wrong
// parameters numbers in function %s, expected %i parameter(s)\n", a wrong parameter "Wrong type
// for parameter %i in function %s, expected %s\n", a missing object "Wrong object in function
// %s\n", a result of another type "Wrong result type in function %s\n"; the method is then not
// called and nothing is answered. No state opens it for scripts.
int CallMetaMethod(lua_State *state);
