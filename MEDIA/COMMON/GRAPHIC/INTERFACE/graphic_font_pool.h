#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/font_pool_font.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_ref.h"

// The one cache of loaded fonts: each font file ("%s_%d.fnt": name and pixel size) is read once
// and kept, in the order fonts were added, until the module table shuts the pool down. Names
// compare case-sensitively.
class GRAPHIC_FONT_POOL : public META_OBJECT
{
public:
    // An empty pool.
    GRAPHIC_FONT_POOL();
    ~GRAPHIC_FONT_POOL() override = default;

    // The pool, made empty on the first call; asking after the shutdown is a failed check.
    static GRAPHIC_FONT_POOL &GetInstance();
    // Makes the pool the singleton (taking a reference) and releases the former one.
    static void SetInstance(GRAPHIC_FONT_POOL *pool);
    // Tells whether a pool is set.
    static bool HasInstance();
    // Releases the pool and leaves the destroyed mark (all bits set) in its place.
    static void ReleaseInstance();

    // The font of the name closest to the size: the pooled one, else the file of the size, else
    // the nearest pooled size, else the file of the nearest size from 1 to 64; null (and
    // "Error Cannot find font %s %u\n" logged) when none exists. Stops with null at a pending
    // error.
    GRAPHIC_FONT_REF GetFont(const PRIMITIVE_TEXT &name, INT32 size);
    // Loads every ".fnt" file lying directly in the logical folder that is not pooled yet.
    void LoadFolder(const PRIMITIVE_TEXT &folder);
    // The first pooled font of exactly the name and size, null when none.
    GRAPHIC_FONT_REF FindFont(const PRIMITIVE_TEXT &name, INT32 size) const;
    // Among the fonts of the name, the largest size below the size, else the smallest above it;
    // never the size itself; ties keep the first pooled. Null when none.
    GRAPHIC_FONT_REF FindNearestFont(const PRIMITIVE_TEXT &name, INT32 size) const;
    // The first pooled font read from exactly the path, null when none.
    GRAPHIC_FONT_REF FindFontByFilePath(const PRIMITIVE_TEXT &path) const;
    // Appends the font under its name and size.
    void AddFont(GRAPHIC_FONT *font);
    // Reads and pools the file "<name>_<size>.fnt"; true when a font was added.
    bool LoadFont(const PRIMITIVE_TEXT &name, INT32 size);
    // Reads and pools the font file; true when a font was added.
    bool LoadFontFile(const PRIMITIVE_TEXT &path);
    // Loads the files of the name for the sizes size down to 1, then size + 1 up to 64, and
    // answers the first found; null and "Error Cannot find font %s %u\n" logged when none.
    GRAPHIC_FONT_REF SearchFontFiles(const PRIMITIVE_TEXT &name, INT32 size);
    // Removes the fonts only the pool holds.
    void RemoveUnusedFonts();
    // The number of pooled fonts.
    INT32 GetFontCount() const { return FontList.GetItemCount(); }

    // Reads one font file without pooling it, its name, size and path set from the path. A
    // missing file logs "Error loading %s, is file present ?\n" and answers null; a file that
    // holds no font, a damaged one or one whose glyph table cannot lay out a line raises
    // "bad font file : " and the path and answers null; other errors are left pending.
    static GRAPHIC_FONT_REF ReadFontFile(const PRIMITIVE_TEXT &path);
    // Splits the path's base name at its last underscore from the second character on: the
    // name before it, the size read as a decimal integer after it (blanks, a sign, digits; 0
    // without digits). Without such an underscore the name is empty and the size is read from
    // the second character.
    static void SplitFontFileName(const PRIMITIVE_TEXT &path, PRIMITIVE_TEXT &name, INT32 &size);

    META_DECLARE_CLASS()

private:
    typedef PRIMITIVE_LIST_OF_<FONT_POOL_FONT> FONT_LIST;

    // The first node, then each next one until the chain comes back; null after the last.
    FONT_LIST::NODE *GetNextNode(FONT_LIST::NODE *node) const;

    FONT_LIST FontList;
};
