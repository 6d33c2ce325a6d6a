/*
 * Keeps loaded fonts in one list and finds them by name and pixel size, reading font files on
 * demand. A request tries the exact font in the list, then its file, then another loaded size of
 * the same name, and last the files of other sizes. Reading a file takes the name and size from
 * the file name, checks the glyph table and adds an entry holding a reference to the font. Errors
 * are left pending, and the steps test for them before going on. The pool itself is a counted
 * singleton made at first use and released by the module shutdown.
 */
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_file_path_array.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"

#include <cstdio>

namespace
{
// Null before first use, the destroyed mark after shutdown, otherwise a pool on which one
// reference is held.
GRAPHIC_FONT_POOL *FontPool = nullptr;

// The singleton's value once the module table has shut it down.
GRAPHIC_FONT_POOL *GetDestroyedMark()
{
    // An address with every bit set, meant for comparison and not to be dereferenced.
    return reinterpret_cast<GRAPHIC_FONT_POOL *>(~uintptr_t(0));
}

// The decimal integer at the start of the characters: blanks, an optional sign, then digits up
// to the first other character; 0 without digits. Saturates instead of overflowing.
INT32 ReadDecimalInteger(const char *characters)
{
    while (*characters == ' ' || *characters == '\t')
        ++characters;
    bool it_is_negative = false;
    if (*characters == '+' || *characters == '-')
        it_is_negative = *characters++ == '-';
    INT64 value = 0;
    for (; *characters >= '0' && *characters <= '9'; ++characters)
    {
        // Digits stop counting once the value reaches 2^31, so it stays below about 2.2 * 10^10
        // and cannot overflow 64 bits. The remaining digits are still passed over, and the limits
        // below cut the result to 32 bits.
        if (value < INT64(INT32_MAX) + 1)
            value = value * 10 + (*characters - '0');
    }
    if (it_is_negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return INT32(value);
}
} // namespace

GRAPHIC_FONT_POOL::GRAPHIC_FONT_POOL()
{
    CheckFirstConstruction(this);
}

GRAPHIC_FONT_POOL &GRAPHIC_FONT_POOL::GetInstance()
{
    // The pool must not be asked for after shutdown; without this check the mark would be returned
    // as if it were a pool.
    VALIDATE(FontPool != GetDestroyedMark());
    if (FontPool == nullptr)
        SetInstance(new GRAPHIC_FONT_POOL());
    return *FontPool;
}

void GRAPHIC_FONT_POOL::SetInstance(GRAPHIC_FONT_POOL *pool)
{
    // The new pool is referenced before the former one is released, so setting the same pool again
    // cannot destroy it.
    if (pool != nullptr)
        pool->AddReference();
    GRAPHIC_FONT_POOL *former = FontPool;
    FontPool = pool;
    if (former != nullptr && former != GetDestroyedMark())
        former->Release();
}

bool GRAPHIC_FONT_POOL::HasInstance()
{
    return FontPool != nullptr && FontPool != GetDestroyedMark();
}

void GRAPHIC_FONT_POOL::ReleaseInstance()
{
    GRAPHIC_FONT_POOL *former = FontPool;
    // The mark is in place before the release, so HasInstance already says no while the pool is
    // being destroyed. A second call finds the mark and releases nothing.
    FontPool = GetDestroyedMark();
    if (former != nullptr && former != GetDestroyedMark())
        former->Release();
}

REGISTER_MODULE_SHUTDOWN(GRAPHIC_FONT_POOL::ReleaseInstance, "GRAPHIC_FONT_POOL", "MEMORY", "QOR_MEDIA");

GRAPHIC_FONT_REF GRAPHIC_FONT_POOL::GetFont(const PRIMITIVE_TEXT &name, INT32 size)
{
    GRAPHIC_FONT_REF font = FindFont(name, size);
    if (!font.IsNull() || IsErrorPending())
        return font;
    // LoadFont gives false both for a missing file and for a failed read; the pending error tells
    // them apart, and with one pending no substitute is looked for.
    if (LoadFont(name, size))
        return FindFont(name, size);
    if (IsErrorPending())
        return GRAPHIC_FONT_REF();
    // With sizes 12 and 20 loaded and no file for 16, this gives the font of size 12. The file
    // search below is thus reached when no font of that name is loaded.
    font = FindNearestFont(name, size);
    if (!font.IsNull())
        return font;
    return SearchFontFiles(name, size);
}

void GRAPHIC_FONT_POOL::LoadFolder(const PRIMITIVE_TEXT &folder)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    PERSISTENT_FILE_PATH_ARRAY file_name_array;
    system.GetInputFilePathArray(file_name_array, folder, false);
    for (INT32 index = 0; index < file_name_array.GetItemCount() && !IsErrorPending(); ++index)
    {
        // No separator is put between the folder and the file name here.
        PRIMITIVE_TEXT path = folder;
        path.Append(*file_name_array.GetItem(index));
        // The logical names are folded to lower case: the extension is the one on the disk for a
        // file of a folder; an archive entry (served by the archive's file) has only its logical
        // name.
        PRIMITIVE_TEXT physical_path;
        // A path without a physical file is passed over, and the loop goes on with the next one.
        if (!system.FindPhysicalFilePath(physical_path, path))
            continue;
        const bool it_is_a_file_of_its_own =
            IsEqualIgnoringCase(PERSISTENT_FILE_PATH::GetFileName(physical_path).GetCharacters(),
                                file_name_array.GetItem(index)->GetCharacters());
        if (PERSISTENT_FILE_PATH::GetExtension(it_is_a_file_of_its_own ? physical_path : path) !=
            PRIMITIVE_TEXT(".fnt"))
            continue;
        // Fonts already in the list under this path are not read again, so loading a folder twice
        // adds no second entries for them.
        if (FindFontByFilePath(path).IsNull())
            LoadFontFile(path);
    }
}

// The list is a ring whose last node leads back to the first. Null therefore serves both to start
// a walk and to mark its end.
GRAPHIC_FONT_POOL::FONT_LIST::NODE *GRAPHIC_FONT_POOL::GetNextNode(FONT_LIST::NODE *node) const
{
    if (node == nullptr)
        return FontList.GetFirstNode();
    FONT_LIST::NODE *next_node = node->NextNode.Get();
    return next_node == FontList.GetFirstNode() ? nullptr : next_node;
}

GRAPHIC_FONT_REF GRAPHIC_FONT_POOL::FindFont(const PRIMITIVE_TEXT &name, INT32 size) const
{
    for (FONT_LIST::NODE *node = GetNextNode(nullptr); node != nullptr; node = GetNextNode(node))
    {
        if (node->Item.Size == size && node->Item.Name == name)
            return GRAPHIC_FONT_REF(node->Item.Font.Get());
    }
    return GRAPHIC_FONT_REF();
}

GRAPHIC_FONT_REF GRAPHIC_FONT_POOL::FindNearestFont(const PRIMITIVE_TEXT &name, INT32 size) const
{
    // The largest smaller size wins, and larger ones count when there is no smaller: with 8, 12
    // and 18 loaded, 17 gives 12 although 18 is closer. An equal size is ignored, as GetFont has
    // looked for it already.
    const FONT_POOL_FONT *taken = nullptr;
    for (FONT_LIST::NODE *node = GetNextNode(nullptr); node != nullptr; node = GetNextNode(node))
    {
        const FONT_POOL_FONT &entry = node->Item;
        if (entry.Size < size && entry.Name == name && (taken == nullptr || entry.Size > taken->Size))
            taken = &entry;
    }
    const bool it_is_below = taken != nullptr;
    for (FONT_LIST::NODE *node = GetNextNode(nullptr); node != nullptr && !it_is_below;
         node = GetNextNode(node))
    {
        const FONT_POOL_FONT &entry = node->Item;
        if (entry.Size > size && entry.Name == name && (taken == nullptr || entry.Size < taken->Size))
            taken = &entry;
    }
    return taken == nullptr ? GRAPHIC_FONT_REF() : GRAPHIC_FONT_REF(taken->Font.Get());
}

GRAPHIC_FONT_REF GRAPHIC_FONT_POOL::FindFontByFilePath(const PRIMITIVE_TEXT &path) const
{
    for (FONT_LIST::NODE *node = GetNextNode(nullptr); node != nullptr; node = GetNextNode(node))
    {
        if (node->Item.Font->GetFilePath() == path)
            return GRAPHIC_FONT_REF(node->Item.Font.Get());
    }
    return GRAPHIC_FONT_REF();
}

// The entry copies the name and size, so the font must have its file description by now;
// ReadFontFile sets it before returning.
void GRAPHIC_FONT_POOL::AddFont(GRAPHIC_FONT *font)
{
    FONT_POOL_FONT &entry = FontList.AddNewNode()->Item;
    entry.Font = font;
    entry.Name = font->GetName();
    entry.Size = font->GetSize();
}

bool GRAPHIC_FONT_POOL::LoadFont(const PRIMITIVE_TEXT &name, INT32 size)
{
    char size_text[16];
    // For the name "test" and size 16 the path becomes "test_16.fnt", the form that
    // SplitFontFileName takes apart again.
    std::snprintf(size_text, sizeof(size_text), "_%d.fnt", size);
    PRIMITIVE_TEXT path = name;
    path.AppendCharacters(size_text);
    return LoadFontFile(path);
}

bool GRAPHIC_FONT_POOL::LoadFontFile(const PRIMITIVE_TEXT &path)
{
    GRAPHIC_FONT_REF font = ReadFontFile(path);
    if (font.IsNull())
        return false;
    AddFont(font.Get());
    return true;
}

GRAPHIC_FONT_REF GRAPHIC_FONT_POOL::SearchFontFiles(const PRIMITIVE_TEXT &name, INT32 size)
{
    // A size of 16 tries 16 down to 1 and then 17 up to 64. For 0 or a negative size this loop
    // does not run and the next starts at 1; above 64 only this one runs. An error ends either
    // loop, so a damaged file is not skipped in favour of another size.
    for (INT32 tried_size = size; tried_size >= 1 && !IsErrorPending(); --tried_size)
    {
        if (LoadFont(name, tried_size))
            return FindFont(name, tried_size);
    }
    for (INT32 tried_size = size < 0 ? 1 : size + 1; tried_size <= 64 && !IsErrorPending(); ++tried_size)
    {
        if (LoadFont(name, tried_size))
            return FindFont(name, tried_size);
    }
    if (!IsErrorPending())
        LogFormat("Error Cannot find font %s %u\n", name.GetCharacters(), UINT32(size));
    return GRAPHIC_FONT_REF();
}

void GRAPHIC_FONT_POOL::RemoveUnusedFonts()
{
    FONT_LIST::NODE *node = GetNextNode(nullptr);
    while (node != nullptr)
    {
        // The next node is fetched first, because the current one may be removed below.
        FONT_LIST::NODE *next_node = GetNextNode(node);
        // A count of 1 means that the pool's own entry holds the last reference.
        if (node->Item.Font->GetReferenceCount() == 1)
            FontList.RemoveNode(node);
        node = next_node;
    }
}

GRAPHIC_FONT_REF GRAPHIC_FONT_POOL::ReadFontFile(const PRIMITIVE_TEXT &path)
{
    PRIMITIVE_TEXT name;
    INT32 size = 0;
    SplitFontFileName(path, name, size);
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (IsErrorPending())
        return GRAPHIC_FONT_REF();
    // A missing file is logged without raising an error, which lets the callers try other sizes.
    if (!system.HasInputFile(path))
    {
        LogFormat("Error loading %s, is file present ?\n", path.GetCharacters());
        return GRAPHIC_FONT_REF();
    }
    GRAPHIC_FONT_REF font;
    {
        // Each step runs if the one before raised no error. The braces drop the file reference
        // before the result is judged.
        PERSISTENT_FILE_REF file = system.OpenInputFile(path);
        if (!IsErrorPending())
            file->OpenMetaInput();
        if (!IsErrorPending())
            GRAPHIC_FONT_REF::GetStaticMetaType()->Serialize(&font, *file);
        if (!IsErrorPending())
            file->Close();
    }
    // A data error means bad contents and is replaced below by one that names the file. Other
    // errors stay pending as they are.
    const bool it_is_damaged =
        IsErrorPending() && dynamic_cast<PRIMITIVE_DATA_ERROR *>(GetPendingError()) != nullptr;
    if (IsErrorPending() && !it_is_damaged)
        return GRAPHIC_FONT_REF();
    // A font that cannot lay out a line is as damaged as a cut one.
    if (it_is_damaged || font.IsNull() || (!font->FontData.IsNull() && !font->FontData->CanLayOutLines()))
    {
        ClearPendingError();
        PRIMITIVE_TEXT message("bad font file : ");
        message.Append(path);
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
        return GRAPHIC_FONT_REF();
    }
    // Done last, so that a font refused above gets no description.
    font->SetFileDescription(size, name, path);
    return font;
}

// Splits at the last underscore: "big_font_12.fnt" gives "big_font" and 12. An underscore in first
// place does not count as a separator.
void GRAPHIC_FONT_POOL::SplitFontFileName(const PRIMITIVE_TEXT &path, PRIMITIVE_TEXT &name, INT32 &size)
{
    const PRIMITIVE_TEXT base_name = PERSISTENT_FILE_PATH::GetBaseName(path);
    const char *characters = base_name.GetCharacters();
    INT32 index = base_name.GetCharacterCount() - 1;
    while (index >= 1 && characters[index] != '_')
        --index;
    if (index >= 1)
    {
        name = PRIMITIVE_TEXT();
        name.AppendCharacters(characters, index);
        size = ReadDecimalInteger(characters + index + 1);
        return;
    }
    name = PRIMITIVE_TEXT();
    // Without a separator the name is empty and the number is read after the first character:
    // "x12" gives 12 and "font" gives 0.
    size = base_name.GetCharacterCount() > 0 ? ReadDecimalInteger(characters + 1) : 0;
}

META_DEFINE_NAMED_CLASS(GRAPHIC_FONT_POOL, "GRAPHIC_FONT_POOL")
