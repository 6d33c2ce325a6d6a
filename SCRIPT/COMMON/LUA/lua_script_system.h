#pragma once

#include "SCRIPT/COMMON/LUA/lua_script_manager.h"

// The one Lua script system: it owns the manager of the shared Lua state. Made with its
// manager on first use; its module entry releases it at shutdown, after which no second
// system is made.
class LUA_SCRIPT_SYSTEM : public META_OBJECT
{
public:
    // Makes the manager.
    LUA_SCRIPT_SYSTEM();

    // Returns the system, made on first use; null once it has been shut down.
    static LUA_SCRIPT_SYSTEM *GetInstance();
    // Makes the system when none exists (the module's init function).
    static void CreateInstance();
    // Releases the system and marks it as gone (the module's shutdown function).
    static void RemoveInstance();

    // Returns the manager.
    LUA_SCRIPT_MANAGER &GetManager() const { return *Manager; }

    META_DECLARE_CLASS()

private:
    LUA_SCRIPT_MANAGER_REF Manager;
};
