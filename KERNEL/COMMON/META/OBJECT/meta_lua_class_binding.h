#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"

// A method of a Lua class: its name and its native function.
struct META_LUA_METHOD
{
    const char *Name;
    META_LUA_FUNCTION Function;
};

// The binding of a class given as data: its name, its release function, its base class
// ("\"\"" or null for none) and its methods in registration order.
class META_LUA_CLASS_BINDING : public META_LUA_BINDING
{
public:
    // Keeps the given texts and method array: they must outlive the binding.
    META_LUA_CLASS_BINDING(const char *name, META_LUA_FUNCTION release_function, const char *base_name,
                           const META_LUA_METHOD *method_array = nullptr, INT32 method_count = 0)
        : Name(name), ReleaseFunction(release_function), BaseName(base_name), MethodArray(method_array),
          MethodCount(method_count)
    {
    }

    // Returns the class name.
    const char *GetName() const override { return Name; }
    // Opens the class, registers its methods in order and declares it with its base.
    void Register(lua_State *state) const override;

private:
    const char *Name;
    META_LUA_FUNCTION ReleaseFunction;
    const char *BaseName;
    const META_LUA_METHOD *MethodArray;
    INT32 MethodCount;
};
