#include "SCRIPT/COMMON/LUA/lua_script_manager.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "SCRIPT/COMMON/LUA/lua_script_library.h"
#include "SCRIPT/COMMON/LUA/lua_script_prelude.h"

#include <lua.hpp>

namespace
{
// Opens a library of the Lua distribution: its opener is called as a Lua function.
void OpenLibrary(lua_State *state, lua_CFunction opener, const char *name)
{
    lua_pushcfunction(state, opener);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

// Opens the libraries of the shared state; run inside a protected call.
int OpenSharedLibraries(lua_State *state)
{
    OpenLibrary(state, luaopen_base, "");
    OpenLibrary(state, luaopen_math, LUA_MATHLIBNAME);
    OpenLuaScriptLibrary(state);
    return 0;
}

// The message on top of the state, "Unknown" when it is no text.
const char *GetTopMessage(lua_State *state)
{
    const char *message = lua_isstring(state, -1) ? lua_tostring(state, -1) : nullptr;
    return message != nullptr ? message : "Unknown";
}

// The dump writer: appends each block to the byte array, making room for twice its bytes
// whenever it is full, since a dump comes in many small blocks.
int AppendChunkBytes(lua_State *, const void *block, size_t byte_count, void *bytes)
{
    PRIMITIVE_UINT8_ARRAY &array = *static_cast<PRIMITIVE_UINT8_ARRAY *>(bytes);
    const INT32 needed_count = array.GetItemCount() + INT32(byte_count);
    if (needed_count > array.GetCurrentCapacity())
        array.Reserve(2 * needed_count);
    array.ReplaceRange(array.GetItemCount(), 0, INT32(byte_count), static_cast<const UINT8 *>(block));
    return 0;
}
} // namespace

void *LuaAllocate(void *user_data, void *block, size_t old_byte_count, size_t byte_count)
{
    void *new_block = ReallocateLuaMemory(user_data, block, old_byte_count, byte_count);
    if (new_block == nullptr && byte_count != 0)
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate new_pointer != 0");
    return new_block;
}

LUA_SCRIPT_MANAGER::LUA_SCRIPT_MANAGER() : State(lua_newstate(LuaAllocate, nullptr))
{
    if (State == nullptr)
        return;
    lua_pushcfunction(State, OpenSharedLibraries);
    if (lua_pcall(State, 0, 0, 0) != 0)
    {
        LogFormat("Error : %s\n", GetTopMessage(State));
        lua_pop(State, 1);
    }
    // A class that cannot be declared leaves its error pending; the others are declared.
    OpenMetaLuaLibrary(State);
    ExecuteCommon();
}

LUA_SCRIPT_MANAGER::~LUA_SCRIPT_MANAGER()
{
    // The scripts leave the table first, then die while the state still lives.
    {
        SCRIPT_ARRAY scripts;
        scripts.CopyFrom(ScriptTable);
        ++RemovalCount;
        ScriptTable.SetItemCount(0);
    }
    // Objects that Lua releases while it closes may hold scripts: they find no state.
    lua_State *state = State;
    State = nullptr;
    if (state != nullptr)
        lua_close(state);
    ChunkCache.RemoveAllItems();
}

LUA_SCRIPT_REF LUA_SCRIPT_MANAGER::CreateScript()
{
    LUA_SCRIPT_REF script = MakeScript();
    if (!script.IsNull())
        ScriptTable.AppendItem(script);
    return script;
}

LUA_SCRIPT_REF LUA_SCRIPT_MANAGER::MakeScript()
{
    if (State == nullptr)
        return LUA_SCRIPT_REF();
    lua_State *thread = lua_newthread(State);
    lua_pushvalue(State, -1);
    const INT32 registry_reference = luaL_ref(State, LUA_REGISTRYINDEX);
    LUA_SCRIPT_REF script(new LUA_SCRIPT(*this, thread, registry_reference));
    // The private global table T: its own metatable, reads fall through "__index" to the
    // shared globals, and it holds the self entry (thread -> script).
    lua_createtable(State, 0, 0);
    lua_pushvalue(State, -1);
    lua_setmetatable(State, -2);
    lua_pushvalue(State, LUA_GLOBALSINDEX);
    lua_setfield(State, -2, "__index");
    lua_pushlightuserdata(State, thread);
    lua_pushlightuserdata(State, script.Get());
    lua_rawset(State, -3);
    lua_setfenv(State, -2);
    lua_pop(State, 1);
    return script;
}

void LUA_SCRIPT_MANAGER::RemoveScript(const LUA_SCRIPT *script)
{
    for (INT32 index = 0; index < ScriptTable.GetItemCount(); ++index)
    {
        if (ScriptTable[index].Get() == script)
        {
            ++RemovalCount;
            ScriptTable.ResizeRange(index, 1, 0);
            return;
        }
    }
}

INT32 LUA_SCRIPT_MANAGER::CollectGarbage()
{
    if (State == nullptr || lua_gc(State, LUA_GCCOUNT, 0) == -1)
        return -1;
    INT32 before_count;
    INT32 after_count;
    do
    {
        before_count = lua_gc(State, LUA_GCCOUNT, 0);
        lua_gc(State, LUA_GCCOLLECT, 0);
        after_count = lua_gc(State, LUA_GCCOUNT, 0);
    } while (before_count != after_count);
    return after_count;
}

void LUA_SCRIPT_MANAGER::ExecuteCommon()
{
    if (State == nullptr)
        return;
    if (luaL_loadbuffer(State, LuaScriptPrelude, size_t(LuaScriptPreludeLength), "common") == 0 &&
        lua_pcall(State, 0, 0, 0) == 0)
        return;
    LogFormat("Error: LUA_SCRIPT_MANAGER::ExecuteCommon %s\n", GetTopMessage(State));
    lua_pop(State, 1);
}

void LUA_SCRIPT_MANAGER::Update(const PRIMITIVE_TIME &step)
{
    // A script may create or remove scripts while it runs: the pass covers the scripts of the
    // table as it stood, less those removed on the way.
    SCRIPT_ARRAY scripts;
    scripts.CopyFrom(ScriptTable);
    const UINT32 removal_count = RemovalCount;
    for (INT32 index = 0; index < scripts.GetItemCount(); ++index)
    {
        LUA_SCRIPT *script = scripts[index].Get();
        // The table is searched only once a script has left it during the pass.
        if (RemovalCount == removal_count || ScriptTable.HasItem(script))
            script->Update(step);
    }
}

bool LUA_SCRIPT_MANAGER::CompileChunk(PRIMITIVE_UINT8_ARRAY &bytes, const char *text, INT32 length,
                                      const char *chunk_name)
{
    bytes.SetItemCount(0);
    lua_State *state = lua_newstate(LuaAllocate, nullptr);
    if (state == nullptr)
    {
        LogFormat("Error: %s %s\n", "not enough memory", chunk_name != nullptr ? chunk_name : "");
        return false;
    }
    const bool it_is_loaded = luaL_loadbuffer(state, text, size_t(length), chunk_name) == 0;
    if (it_is_loaded)
        lua_dump(state, AppendChunkBytes, &bytes);
    else
        LogFormat("Error: %s %s\n", GetTopMessage(state), chunk_name != nullptr ? chunk_name : "");
    lua_close(state);
    return it_is_loaded;
}

bool LUA_SCRIPT_MANAGER::CompileFileChunk(PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &file_name)
{
    bytes.SetItemCount(0);
    PRIMITIVE_TEXT text;
    if (!PERSISTENT_SYSTEM::GetInstance().ReadTextFile(text, file_name))
        return false;
    return CompileChunk(bytes, text.GetCharacters(), text.GetCharacterCount(), file_name.GetCharacters());
}

const PRIMITIVE_UINT8_ARRAY &LUA_SCRIPT_MANAGER::GetFileChunk(const PRIMITIVE_TEXT &file_name)
{
    CHUNK_HASH::NODE_REF node;
    if (!ChunkCache.FindNode(file_name, node))
    {
        node = new CHUNK_HASH::NODE_TYPE(PRIMITIVE_UINT8_ARRAY(), file_name);
        ChunkCache.Insert(node.Get());
        CompileFileChunk(node->Value, file_name);
    }
    return node->Value;
}

META_DEFINE_NAMED_CLASS(LUA_SCRIPT_MANAGER, "LUA_SCRIPT_MANAGER")
