/*
 * Splits, tests and rebuilds path texts purely by looking at their characters; the file system is
 * not asked. GetFileNameIndex and GetExtensionCharacterCount scan from the end and give the two
 * cut points from which the splitting methods take their parts. D, N and E joined give back the
 * full path, which the Replace methods rely on when they swap one part and keep the others.
 * NormalizeCase makes its own walk over the same boundaries and changes letters in place.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
// The character sets, as pairs of inclusive bounds.
constexpr const char *PHYSICAL_DIRECTORY_RANGES = "AZ09az__\\\\::..";
// "az" admits a to z, while a doubled character such as "__" admits just that one. The characters
// must therefore stay in pairs when a set is extended.
constexpr const char *PHYSICAL_FILE_NAME_RANGES = "az09AZ__..";
// The logical sets admit only the case that NormalizeLogicalCase produces: "DATA\a.txt" passes,
// "data\a.txt" does not until it is normalized.
constexpr const char *LOGICAL_DIRECTORY_RANGES = "AZ09__\\\\";
constexpr const char *LOGICAL_FILE_NAME_RANGES = "az09__..";

// The state of the case walk, from the end of the path.
enum CASE_PART
{
    CASE_PART_Extension,
    CASE_PART_BaseName,
    CASE_PART_Directory
};
} // namespace

bool PERSISTENT_FILE_PATH::IsPhysicalPath(const PRIMITIVE_TEXT &path)
{
    return path.HasCharacter(':') || path.HasPrefixCharacters("\\") || path.HasPrefixCharacters(".\\") ||
           path.HasPrefixCharacters("..\\");
}

bool PERSISTENT_FILE_PATH::IsRemotePath(const PRIMITIVE_TEXT &path)
{
    INT32 colon_index;
    // FindCharacter must come first, because colon_index has no value until it succeeds. In
    // "<HOST>:a.txt" the colon is at index 6 and the '>' before it at 5.
    return path.FindCharacter(colon_index, ':') && path.GetCharacterCount() > 0 &&
           path.GetCharacters()[0] == '<' && colon_index > 0 && path.GetCharacters()[colon_index - 1] == '>';
}

bool PERSISTENT_FILE_PATH::IsValidDirectoryPath(const PRIMITIVE_TEXT &path)
{
    return path.ConsistsOfCharacterRanges(IsPhysicalPath(path) ? PHYSICAL_DIRECTORY_RANGES
                                                               : LOGICAL_DIRECTORY_RANGES);
}

bool PERSISTENT_FILE_PATH::IsValidFilePath(const PRIMITIVE_TEXT &path)
{
    // The kind is taken from the whole path, since a file name cut from it, such as "a.txt", would
    // look logical by itself.
    const bool it_is_physical = IsPhysicalPath(path);
    return GetDirectoryPath(path).ConsistsOfCharacterRanges(it_is_physical ? PHYSICAL_DIRECTORY_RANGES
                                                                           : LOGICAL_DIRECTORY_RANGES) &&
           GetFileName(path).ConsistsOfCharacterRanges(it_is_physical ? PHYSICAL_FILE_NAME_RANGES
                                                                      : LOGICAL_FILE_NAME_RANGES);
}

INT32 PERSISTENT_FILE_PATH::GetFileNameIndex(const PRIMITIVE_TEXT &path)
{
    const char *characters = path.GetCharacters();
    for (INT32 index = path.GetCharacterCount() - 1; index >= 0; --index)
    {
        if (IsSeparator(characters[index]))
            return index + 1;
    }
    return 0;
}

INT32 PERSISTENT_FILE_PATH::GetExtensionCharacterCount(const PRIMITIVE_TEXT &path)
{
    const char *characters = path.GetCharacters();
    const INT32 count = path.GetCharacterCount();
    // The first dot met from the end wins: "DIR\a.tar.gz" gives 3 for ".gz". Stopping at a
    // separator keeps a dot in the directory part, as in "..\name", from counting as an extension.
    // A name like ".rec" is all extension, with an empty base name.
    for (INT32 index = count - 1; index >= 0; --index)
    {
        if (characters[index] == '.')
            return count - index;
        if (IsSeparator(characters[index]))
            return 0;
    }
    return 0;
}

PRIMITIVE_TEXT PERSISTENT_FILE_PATH::GetDirectoryPath(const PRIMITIVE_TEXT &path)
{
    return path.GetLeftText(GetFileNameIndex(path));
}

PRIMITIVE_TEXT PERSISTENT_FILE_PATH::GetFileName(const PRIMITIVE_TEXT &path)
{
    return path.GetTextFromIndex(GetFileNameIndex(path));
}

PRIMITIVE_TEXT PERSISTENT_FILE_PATH::GetBaseName(const PRIMITIVE_TEXT &path)
{
    const INT32 start = GetFileNameIndex(path);
    // For "A\b.txt" the start is 2 and the count 7 - 4 - 2 = 1, giving "b". The count cannot be
    // negative, because the extension never reaches back past the last separator.
    return path.GetTextRange(start, path.GetCharacterCount() - GetExtensionCharacterCount(path) - start);
}

PRIMITIVE_TEXT PERSISTENT_FILE_PATH::GetExtension(const PRIMITIVE_TEXT &path)
{
    return path.GetTrailingText(GetExtensionCharacterCount(path));
}

PRIMITIVE_TEXT PERSISTENT_FILE_PATH::GetLowercaseExtension(const PRIMITIVE_TEXT &path)
{
    PRIMITIVE_TEXT extension = GetExtension(path);
    extension.ConvertToLowercase();
    return extension;
}

PRIMITIVE_TEXT PERSISTENT_FILE_PATH::GetUppercaseExtension(const PRIMITIVE_TEXT &path)
{
    PRIMITIVE_TEXT extension = GetExtension(path);
    extension.ConvertToUppercase();
    return extension;
}

void PERSISTENT_FILE_PATH::ReplaceDirectoryPath(PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &directory_path)
{
    // The parts are joined as they are, so the directory must bring its separator: "B" with
    // "a.txt" would give "Ba.txt".
    PRIMITIVE_TEXT new_path(directory_path);
    new_path.Append(GetFileName(path));
    path = new_path;
}

void PERSISTENT_FILE_PATH::ReplaceFileName(PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &file_name)
{
    PRIMITIVE_TEXT new_path = GetDirectoryPath(path);
    new_path.Append(file_name);
    path = new_path;
}

void PERSISTENT_FILE_PATH::ReplaceBaseName(PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &base_name)
{
    PRIMITIVE_TEXT new_path = GetDirectoryPath(path);
    new_path.Append(base_name);
    new_path.Append(GetExtension(path));
    path = new_path;
}

void PERSISTENT_FILE_PATH::ReplaceExtension(PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &extension)
{
    PRIMITIVE_TEXT new_path = path.GetLeftText(path.GetCharacterCount() - GetExtensionCharacterCount(path));
    new_path.Append(extension);
    path = new_path;
}

void PERSISTENT_FILE_PATH::NormalizeCase(PRIMITIVE_TEXT &path, bool it_raises_directories,
                                         bool it_lowers_names, bool it_lowers_extensions)
{
    CASE_PART part = CASE_PART_Extension;
    for (INT32 index = path.GetCharacterCount() - 1; index >= 0; --index)
    {
        char &character = *path.GetItemAddress(index);
        if (character == '.')
        {
            // Only the first dot from the end changes the part, so "Dir\My.File.TXT" with all
            // flags set becomes "DIR\my.file.txt". Later dots, including those in the directory
            // part, leave the part as it is.
            if (part == CASE_PART_Extension)
                part = CASE_PART_BaseName;
            continue;
        }
        if (IsSeparator(character))
        {
            part = CASE_PART_Directory;
            continue;
        }
        if (part == CASE_PART_Directory)
        {
            if (it_raises_directories && character >= 'a' && character <= 'z')
                character = char(character - 'a' + 'A');
        }
        else if (character >= 'A' && character <= 'Z' &&
                 (part == CASE_PART_BaseName ? it_lowers_names : it_lowers_extensions))
            character = char(character - 'A' + 'a');
    }
}

void PERSISTENT_FILE_PATH::NormalizeLogicalCase(PRIMITIVE_TEXT &path)
{
    NormalizeCase(path, true, true, true);
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_FILE_PATH)

void PERSISTENT_FILE_PATH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_FILE_PATH", sizeof(PERSISTENT_FILE_PATH),
                        PRIMITIVE_TEXT::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_DIRECTORY_PATH)

void PERSISTENT_DIRECTORY_PATH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_DIRECTORY_PATH", sizeof(PERSISTENT_DIRECTORY_PATH),
                        PRIMITIVE_TEXT::GetStaticMetaType());
}
