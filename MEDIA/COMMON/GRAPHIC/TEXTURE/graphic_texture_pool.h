#pragma once

#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_pool_of_.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

class META_STREAM;

// The one place where textures are shared: a table of textures under their keys. Textures are
// asked for by name and made from the DDS file of that name on the first request; the table
// drops the textures nobody else holds, re-creates its two-dimensional textures on the device,
// and is written to and read from a texture pool file (".txp": states and source names, no
// pixels).
class GRAPHIC_TEXTURE_POOL : public GRAPHIC_POOL_OF_<GRAPHIC_TEXTURE_REF, GRAPHIC_TEXTURE_POOL_KEY>
{
public:
    typedef GRAPHIC_POOL_OF_<GRAPHIC_TEXTURE_REF, GRAPHIC_TEXTURE_POOL_KEY> POOL;

    // An empty table and group name.
    GRAPHIC_TEXTURE_POOL() = default;

    // The pool, made on first use; null once removed.
    static GRAPHIC_TEXTURE_POOL *GetInstance();
    // The address of the pool, for scripts; 0 once removed.
    static UINT64 GetInstanceAddress();
    // Releases the pool and marks it removed.
    static void RemoveInstance();
    // Makes the pool the singleton, holding one reference on it, and releases the former one.
    static void SetInstance(GRAPHIC_TEXTURE_POOL *pool);
    // Tells whether a pool is held (a removed one is not).
    static bool HasInstance();
    // Empties the held pool's table; nothing without a pool.
    static void EmptyInstanceTable();
    // Makes the screen's first start empty the pool's table.
    static void ConnectToScreen();
    // Undoes ConnectToScreen, then releases the pool.
    static void DisconnectFromScreen();

    // The 2D texture whose name is the name (same bytes), else a new one of the DDS file of the
    // name filed under "runtime/<name>"; not created on the device.
    GRAPHIC_TEXTURE_REF GetTexture(const PRIMITIVE_TEXT &name);
    // The texture of the key in the pool, the key's group loaded on a miss; null without a
    // pool or an entry.
    static GRAPHIC_TEXTURE_REF FetchTexture(const GRAPHIC_TEXTURE_POOL_KEY &key);
    // Files the texture in the pool under the key unless the key is there.
    static void AddTexture(const GRAPHIC_TEXTURE_POOL_KEY &key, GRAPHIC_TEXTURE *texture);
    // Drops the pool's entry of the texture when only the pool and the caller hold it.
    static void HandBackTexture(GRAPHIC_TEXTURE *texture);

    // Removes the entries whose texture only the pool holds.
    void RemoveUnused();
    // Releases and creates again every 2D texture, then forgets the cached device states; the
    // flag is not used.
    void ReloadAllTextures(const bool it_is_forced);
    // The same for the 2D textures whose source path is the name.
    void ReloadTexture(const PRIMITIVE_TEXT &name);
    // Writes the pool file folder + group name + ".txp".
    void Save(const PRIMITIVE_TEXT &folder) override;
    // Writes the entry count and every entry, key then texture, into the open meta output.
    void WriteEntries(META_STREAM &stream);
    // Merges the pool file name + ".txp": keys the pool lacks are added with their textures
    // created; a missing file changes nothing, a bad one adds the entries read before the fault.
    void Load(const PRIMITIVE_TEXT &name) override;
    // Logs "TEXTURE POOL" and the key of every entry.
    void Dump() const;
    // Writes the entries' list into a memory stream that is dropped.
    void SendTextureList();

    META_DECLARE_CLASS()
    // Registers the script methods.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Releases and creates again the 2D textures the test accepts, then forgets the cached device
    // states.
    template <typename TEST> void ReloadTexturesWhere(const TEST &test);
};
