/*
 * Takes a script from source text to a running Lua script. CreateScriptForFile asks CompileFile
 * for the chunk, which reads the file and passes its text to CompileText; there it is prepared,
 * translated and compiled into a cache entry made by FindOrAddEntry. Later requests for the same
 * file name stop at the cache, failed ones included. A single manager sits in Instance, which is
 * null before first use, then holds the manager, and finally holds a mark that prevents it from
 * being made again.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_script_manager.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_block_preparation.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_script_translator.h"
#include "SCRIPT/COMMON/LUA/lua_script_system.h"

#include <cstdint>

namespace
{
// The slot of the manager.
CRYSTAL_SCRIPT_MANAGER *Instance = nullptr;

// The slot's mark once the manager is shut down.
CRYSTAL_SCRIPT_MANAGER *GetDeadInstance()
{
    // The mark is only compared with the slot and never dereferenced.
    return reinterpret_cast<CRYSTAL_SCRIPT_MANAGER *>(std::uintptr_t(0xFFFFFFFFu));
}
} // namespace

REGISTER_MODULE_SHUTDOWN(CRYSTAL_SCRIPT_MANAGER::RemoveInstance, "CRYSTAL_SCRIPT_MANAGER", "MEMORY",
                         "QOR_SCRIPT");

CRYSTAL_SCRIPT_MANAGER::CRYSTAL_SCRIPT_MANAGER() = default;

CRYSTAL_SCRIPT_MANAGER *CRYSTAL_SCRIPT_MANAGER::GetInstance()
{
    VALIDATE(Instance != GetDeadInstance());
    // Tested again after VALIDATE, so that the mark is not handed out as a manager even where
    // execution continues past the check.
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        CRYSTAL_SCRIPT_MANAGER *manager = new CRYSTAL_SCRIPT_MANAGER;
        // The slot is a plain pointer, so its share of ownership is counted by hand; the Release
        // in RemoveInstance gives it back.
        manager->AddReference();
        Instance = manager;
    }
    return Instance;
}

void CRYSTAL_SCRIPT_MANAGER::RemoveInstance()
{
    CRYSTAL_SCRIPT_MANAGER *old_instance = Instance;
    // The slot is marked before the release, so a GetInstance call made during the manager's
    // destruction does not reach the dying object. A second RemoveInstance finds the mark and
    // releases nothing.
    Instance = GetDeadInstance();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

const PRIMITIVE_UINT8_ARRAY &CRYSTAL_SCRIPT_MANAGER::CompileText(const PRIMITIVE_TEXT &source_text,
                                                                 const PRIMITIVE_TEXT &file_name)
{
    bool it_is_new;
    PRIMITIVE_UINT8_ARRAY &chunk = FindOrAddEntry(it_is_new, file_name);
    // The file name alone is the key: calling again with the same name and a different text
    // answers the first chunk, without looking at the new text.
    if (!it_is_new)
        return chunk;
    PRIMITIVE_TEXT prepared_text;
    PrepareText(prepared_text, source_text);
    PRIMITIVE_TEXT lua_text;
    // The compiler runs only after a successful translation, so a text that fails earlier leaves
    // the chunk empty, as FindOrAddEntry made it.
    if (!TranslateText(lua_text, prepared_text) ||
        !LUA_SCRIPT_MANAGER::CompileChunk(chunk, lua_text.GetCharacters(), lua_text.GetCharacterCount(),
                                          file_name.GetCharacters()))
        LogFormat("Error: while compiling crystal script %s\n", file_name.GetCharacters());
    return chunk;
}

const PRIMITIVE_UINT8_ARRAY &CRYSTAL_SCRIPT_MANAGER::CompileFile(const PRIMITIVE_TEXT &file_name)
{
    CHUNK_HASH::NODE_REF node;
    // The cache is searched before the file is read, so a change to the file on disk has no effect
    // once its name has an entry.
    if (ChunkCache.FindNode(file_name, node))
        return node->Value;
    PRIMITIVE_TEXT source_text;
    if (!PERSISTENT_SYSTEM::GetInstance().ReadTextFile(source_text, file_name))
    {
        bool it_is_new;
        // Adds the empty entry, so the next request for this name does not try to read the file
        // again. The flag is needed only for the call.
        return FindOrAddEntry(it_is_new, file_name);
    }
    return CompileText(source_text, file_name);
}

LUA_SCRIPT_REF CRYSTAL_SCRIPT_MANAGER::CreateScriptForFile(const PRIMITIVE_TEXT &file_name)
{
    LUA_SCRIPT_SYSTEM *system = LUA_SCRIPT_SYSTEM::GetInstance();
    if (system == nullptr)
        return LUA_SCRIPT_REF();
    // Every call makes its own script, while the chunk is shared through the cache: two
    // controllers with the same file compile it once and run it twice, each on its own script.
    LUA_SCRIPT_REF script = system->GetManager().MakeScript();
    if (!script.IsNull())
        script->ExecuteBinary(CompileFile(file_name), file_name.GetCharacters());
    return script;
}

bool CRYSTAL_SCRIPT_MANAGER::TranslateText(PRIMITIVE_TEXT &lua_text,
                                           const PRIMITIVE_TEXT &prepared_text) const
{
    // Emptied first, so a text that does not parse leaves no earlier content in the output.
    lua_text.SetItemCount(0);
    COUNTED_REF_TO_<PARSED_NODE> tree;
    if (!Grammar.ParseScriptLine(tree, prepared_text))
        return false;
    CRYSTAL_SCRIPT_TRANSLATOR translator(Grammar, lua_text);
    // An empty text parses to no tree: it translates to no Lua.
    const bool it_is_translated = tree.IsNull() || translator.TranslateStatementList(*tree);
    tree.Reset();
    return it_is_translated;
}

bool CRYSTAL_SCRIPT_MANAGER::PrepareText(PRIMITIVE_TEXT &prepared_text,
                                         const PRIMITIVE_TEXT &source_text) const
{
    Preprocessor.PreprocessText(prepared_text, source_text);
    // The preprocessor's errors are reported and the text goes on as it produced it.
    if (IsErrorPending())
    {
        LogError(GetPendingError()->GetMessage());
        // Cleared so that a later check for a pending error does not take this one, already
        // logged, for its own.
        ClearPendingError();
    }
    return PrepareBlocks(prepared_text);
}

// Stops before parsing and does not touch the chunk cache, so it reads the file anew on each call,
// even for a file already compiled.
bool CRYSTAL_SCRIPT_MANAGER::PrepareFile(PRIMITIVE_TEXT &prepared_text, const PRIMITIVE_TEXT &file_name) const
{
    PRIMITIVE_TEXT source_text;
    if (!PERSISTENT_SYSTEM::GetInstance().ReadTextFile(source_text, file_name))
        return false;
    return PrepareText(prepared_text, source_text);
}

// The result refers to the value inside the node, not to a copy, so writing to it changes the
// cache. It outlives the local node reference because the cache keeps the inserted node, and
// nothing in this class removes entries.
PRIMITIVE_UINT8_ARRAY &CRYSTAL_SCRIPT_MANAGER::FindOrAddEntry(bool &it_is_new,
                                                              const PRIMITIVE_TEXT &file_name)
{
    CHUNK_HASH::NODE_REF node;
    it_is_new = !ChunkCache.FindNode(file_name, node);
    if (it_is_new)
    {
        // The value comes first and the key second.
        node = new CHUNK_HASH::NODE_TYPE(PRIMITIVE_UINT8_ARRAY(), file_name);
        ChunkCache.Insert(node.Get());
    }
    return node->Value;
}

META_DEFINE_NAMED_CLASS(CRYSTAL_SCRIPT_MANAGER, "CRYSTAL_SCRIPT_MANAGER")
