#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_grammar.h"
#include "SCRIPT/COMMON/LUA/lua_script.h"

// Turns behaviour scripts (".gem" files) into compiled Lua chunks, cached per file name for
// the life of the manager, and makes the Lua scripts that run them. A text is preprocessed,
// its blocks are closed (PrepareBlocks), it is parsed with the behaviour grammar, translated
// to Lua and compiled.
class CRYSTAL_SCRIPT_MANAGER : public META_OBJECT
{
public:
    typedef PRIMITIVE_HASH_OF_<PRIMITIVE_UINT8_ARRAY, PRIMITIVE_TEXT> CHUNK_HASH;

    // The preprocessor in its default settings, the grammar, an empty cache.
    CRYSTAL_SCRIPT_MANAGER();

    // Returns the manager, made on first use; null once it has been shut down.
    static CRYSTAL_SCRIPT_MANAGER *GetInstance();
    // Releases the manager and marks it as gone (the module's shutdown function).
    static void RemoveInstance();

    // Answers the chunk cached under the file name, else compiles the text into a new entry:
    // a text that does not parse, translate or compile logs "Error: while compiling crystal
    // script %s\n" and keeps an empty chunk, which is answered from then on.
    const PRIMITIVE_UINT8_ARRAY &CompileText(const PRIMITIVE_TEXT &source_text,
                                             const PRIMITIVE_TEXT &file_name);
    // Answers the chunk cached under the file name, else reads the file through the file
    // system and compiles it; a file that cannot be read keeps an empty chunk too.
    const PRIMITIVE_UINT8_ARRAY &CompileFile(const PRIMITIVE_TEXT &file_name);
    // Makes a script of the Lua script system's manager that its table does not hold, and runs
    // the file's chunk on it under the file name; null when the Lua system is gone.
    LUA_SCRIPT_REF CreateScriptForFile(const PRIMITIVE_TEXT &file_name);
    // Parses the prepared text and translates it into the Lua text; a text that does not
    // parse leaves the data error "invalid script line : " pending and answers false.
    bool TranslateText(PRIMITIVE_TEXT &lua_text, const PRIMITIVE_TEXT &prepared_text) const;
    // Preprocesses the source text and prepares its blocks, as the parser receives it.
    bool PrepareText(PRIMITIVE_TEXT &prepared_text, const PRIMITIVE_TEXT &source_text) const;
    // Reads the file through the file system, then PrepareText; false when it cannot be read.
    bool PrepareFile(PRIMITIVE_TEXT &prepared_text, const PRIMITIVE_TEXT &file_name) const;

    // Queries.
    const CRYSTAL_GRAMMAR &GetGrammar() const { return Grammar; }
    const CHUNK_HASH &GetChunkCache() const { return ChunkCache; }

    META_DECLARE_CLASS()

private:
    // The cache entry of the name, added empty when absent; true when it was added.
    PRIMITIVE_UINT8_ARRAY &FindOrAddEntry(bool &it_is_new, const PRIMITIVE_TEXT &file_name);

    CHUNK_HASH ChunkCache;
    SCRIPT_PREPROCESSOR Preprocessor;
    CRYSTAL_GRAMMAR Grammar;
};

typedef COUNTED_REF_TO_<CRYSTAL_SCRIPT_MANAGER> CRYSTAL_SCRIPT_MANAGER_REF;
