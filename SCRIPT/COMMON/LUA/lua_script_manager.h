#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "SCRIPT/COMMON/LUA/lua_script.h"

#include <cstddef>

// The allocation function of every Lua state the manager makes: the kernel's Lua allocator,
// with the check "can't validate new_pointer != 0" when the engine allocator has no block.
void *LuaAllocate(void *user_data, void *block, size_t old_byte_count, size_t byte_count);

// The shared Lua state of the engine, the scripts made on it and the compiled chunks of the
// files they ran. The state opens only the base (with coroutine), math and "Script"
// libraries and the classes of reflected objects, then runs the built-in prelude.
class LUA_SCRIPT_MANAGER : public META_OBJECT
{
public:
    typedef PRIMITIVE_COUNTED_ARRAY_OF_<LUA_SCRIPT_REF> SCRIPT_ARRAY;
    typedef PRIMITIVE_HASH_OF_<PRIMITIVE_UINT8_ARRAY, PRIMITIVE_TEXT> CHUNK_HASH;

    // Makes the shared state, opens its libraries and runs the prelude; without a state
    // (no memory), every operation that needs one fails.
    LUA_SCRIPT_MANAGER();
    // Empties the script table, closes the shared state and empties the chunk cache.
    ~LUA_SCRIPT_MANAGER() override;

    // Makes a script and appends it to the script table; null without a state.
    LUA_SCRIPT_REF CreateScript();
    // Makes a script that the table does not hold; null without a state.
    LUA_SCRIPT_REF MakeScript();
    // Removes the script from the table; nothing when it is absent.
    void RemoveScript(const LUA_SCRIPT *script);
    // Full collections until the memory in use stays the same; answers its kilobytes, or -1.
    INT32 CollectGarbage();
    // Runs the built-in prelude in the shared state under the chunk name "common"; a failure
    // logs "Error: LUA_SCRIPT_MANAGER::ExecuteCommon %s\n".
    void ExecuteCommon();
    // Updates every script of the table with the step, in table order, in one pass.
    void Update(const PRIMITIVE_TIME &step);

    // Compiles the text of the length into a binary chunk (with its debug information) in
    // the bytes, on a private state of its own; a failure logs "Error: %s %s\n" with the
    // message and the chunk name and leaves the bytes empty.
    static bool CompileChunk(PRIMITIVE_UINT8_ARRAY &bytes, const char *text, INT32 length,
                             const char *chunk_name);
    // Reads the file's text through the file system and compiles it with the file name as
    // chunk name.
    bool CompileFileChunk(PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &file_name);
    // Answers the chunk cached for the file name, compiling and caching it on the first
    // request; a file that fails keeps an empty chunk and is not compiled again.
    const PRIMITIVE_UINT8_ARRAY &GetFileChunk(const PRIMITIVE_TEXT &file_name);

    // Queries.
    lua_State *GetState() const { return State; }
    INT32 GetScriptCount() const { return ScriptTable.GetItemCount(); }
    LUA_SCRIPT *GetScript(INT32 index) const { return ScriptTable[index].Get(); }
    const CHUNK_HASH &GetChunkCache() const { return ChunkCache; }

    META_DECLARE_CLASS()

private:
    lua_State *State;
    SCRIPT_ARRAY ScriptTable;
    CHUNK_HASH ChunkCache;
    // The number of scripts removed from the table so far: an update that sees it unchanged
    // knows that every script it set out to update is still in the table.
    UINT32 RemovalCount = 0;
};

typedef COUNTED_REF_TO_<LUA_SCRIPT_MANAGER> LUA_SCRIPT_MANAGER_REF;
