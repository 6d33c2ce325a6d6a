#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool_key.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_pool_of_.h"

class META_STREAM;

// The one place where shaders are shared: a table of shaders under their keys. A key missing
// from the table loads the pool file of its group (".shp": keyed shaders written as reflected
// objects) the first time it is asked for.
class GRAPHIC_SHADER_POOL : public GRAPHIC_POOL_OF_<GRAPHIC_SHADER_REF, GRAPHIC_SHADER_POOL_KEY>
{
public:
    typedef GRAPHIC_POOL_OF_<GRAPHIC_SHADER_REF, GRAPHIC_SHADER_POOL_KEY> POOL;

    // An empty table and group name.
    GRAPHIC_SHADER_POOL() = default;

    // The pool, made on first use; null once destroyed.
    static GRAPHIC_SHADER_POOL *GetInstance();
    // Makes the pool the singleton, holding one reference on it, and releases the former one.
    static void SetInstance(GRAPHIC_SHADER_POOL *pool);
    // Tells whether a pool is held (a destroyed one is not).
    static bool HasInstance();
    // Releases the pool and marks it destroyed.
    static void DestroyInstance();

    // The shader of the key: null for a key whose first '/' ends it; on a miss the key's group
    // is loaded first. A key without '/', or still missing after the load, answers null and is
    // reported.
    GRAPHIC_SHADER_REF GetShader(const GRAPHIC_SHADER_POOL_KEY &key);
    // Tells whether the table holds the key.
    bool Contains(const GRAPHIC_SHADER_POOL_KEY &key) const { return Table.HasKey(key); }
    // Files the shader under the key, replacing the shader of an existing entry.
    void SetShader(const GRAPHIC_SHADER_POOL_KEY &key, const GRAPHIC_SHADER_REF &shader);
    // Removes the entry of the key; nothing when it is missing.
    void RemoveShader(const GRAPHIC_SHADER_POOL_KEY &key) { Table.RemoveKey(key); }
    // Removes the entry of the shader when only the pool and the caller hold it.
    void ReleaseShader(GRAPHIC_SHADER *shader);
    // Removes every entry whose shader only the pool holds.
    void RemoveUnusedShaders();
    // Writes the pool file folder + group name + ".shp".
    void Save(const PRIMITIVE_TEXT &folder) override;
    // Writes the entry count and every entry, key then shader, into the open meta output.
    void WriteEntries(META_STREAM &stream);
    // Merges the pool file name + ".shp": each entry whose key the table lacks has its device
    // resources created and is added. A missing file adds nothing; a bad one adds the entries
    // read before the fault and reports "<file>: entry <n>: <message>".
    void Load(const PRIMITIVE_TEXT &name) override;
    // Reads the pool file name + ".shp" and lets each pooled shader of a read key copy the
    // read shader's settings.
    void ReloadShaders(const PRIMITIVE_TEXT &name);
    // Prints "SHADERPOOL" and the name of every pooled shader, one a line.
    void Dump() const;

    META_DECLARE_CLASS()

private:
    // Reads the pool file into the table, reporting a fault with the entry it stopped at.
    static void ReadPoolFile(const PRIMITIVE_TEXT &path, TABLE &table);
};
