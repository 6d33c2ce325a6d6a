#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "SCRIPT/COMMON/LUA/lua_script_manager.h"

#include <lua.hpp>

#include <cstring>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("lua_chunk");
    return folder;
}

int AppendDumpedBytes(lua_State *, const void *block, size_t byte_count, void *bytes)
{
    PRIMITIVE_UINT8_ARRAY &array = *static_cast<PRIMITIVE_UINT8_ARRAY *>(bytes);
    array.ReplaceRange(array.GetItemCount(), 0, INT32(byte_count), static_cast<const UINT8 *>(block));
    return 0;
}

// Loads the bytes as a chunk on the script's thread, as running them would, without running
// them; a loaded chunk is dumped and the dump loaded again.
void LoadChunk(LUA_SCRIPT &script, const UINT8 *bytes, INT32 byte_count)
{
    lua_State *thread = script.GetThread();
    if (thread == nullptr || !script.Compile(reinterpret_cast<const char *>(bytes), byte_count, "fuzz"))
        return;
    PRIMITIVE_UINT8_ARRAY dump;
    lua_dump(thread, AppendDumpedBytes, &dump);
    lua_settop(thread, 0);
    if (script.Compile(reinterpret_cast<const char *>(dump.GetItemArray()), dump.GetItemCount(), "dump"))
        lua_settop(thread, 0);
}

// Loads the input as a chunk, text or binary, and as the file chunk of a script file compiled
// through the file system; scripts are never run, since a chunk that loads may loop for ever.
void ReadLuaChunk(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz.lua", bytes, byte_count);
    {
        LUA_SCRIPT_MANAGER_REF manager(new LUA_SCRIPT_MANAGER);
        LUA_SCRIPT_REF script = manager->MakeScript();
        if (!script.IsNull())
        {
            LoadChunk(*script, bytes, INT32(byte_count));
            const PRIMITIVE_UINT8_ARRAY &chunk = manager->GetFileChunk(folder.GetLogicalPath("fuzz.lua"));
            LoadChunk(*script, chunk.GetItemArray(), chunk.GetItemCount());
        }
    }
    ClearPendingError();
    folder.Unmount();
}

// Appends the text and the binary chunk the manager compiles from it.
void AppendChunks(std::vector<FUZZ_INPUT> &seed_array, const char *text)
{
    seed_array.emplace_back(text, text + std::strlen(text));
    PRIMITIVE_UINT8_ARRAY chunk;
    if (LUA_SCRIPT_MANAGER::CompileChunk(chunk, text, INT32(std::strlen(text)), "seed"))
        seed_array.emplace_back(chunk.GetItemArray(), chunk.GetItemArray() + chunk.GetItemCount());
}

void WriteLuaChunkSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendChunks(seed_array,
                 "local t = { 1, 2.5, \"three\", x = true }\nSum = t[1] + t[2]\n"
                 "function Twice(v) return v * 2 end\nfor i = 1, 3 do Sum = Sum + Twice(i) end\n");
    AppendChunks(seed_array,
                 "local function wait(n)\n  while n > 0 do n = n - 1 Script.WaitFrameCount(1) end\nend\n"
                 "local s = 'a' .. 'b'\nif #s == 2 then print(s, math.floor(2.5)) else error('no') end\n"
                 "return function(...) local a, b = ... return a or b, {...} end\n");
}
} // namespace

FUZZ_TARGET(lua_chunk, ReadLuaChunk, WriteLuaChunkSeeds);
