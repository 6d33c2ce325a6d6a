/*
 * Cuts a path into three wild-card patterns with the PERSISTENT_FILE_PATH splitters and later cuts
 * each tested path in the same way, so that pattern and part line up.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_file_filter.h"

#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"

PERSISTENT_FILE_FILTER::PERSISTENT_FILE_FILTER(const PRIMITIVE_TEXT &path)
    : DirectoryText(PERSISTENT_FILE_PATH::GetDirectoryPath(path)),
      DirectoryPattern(PERSISTENT_FILE_PATH::GetDirectoryPath(path)),
      BaseNamePattern(PERSISTENT_FILE_PATH::GetBaseName(path)),
      ExtensionPattern(PERSISTENT_FILE_PATH::GetExtension(path))
{
    // For "DIR\...a.txt" the base name is "...a": it becomes "a" and the directory pattern becomes
    // "DIR\*", while DirectoryText stays "DIR\".
    if (BaseNamePattern.HasPrefixCharacters("..."))
    {
        BaseNamePattern = BaseNamePattern.GetTextFromIndex(3);
        DirectoryPattern.AppendCharacter('*');
    }
}

PRIMITIVE_TEXT PERSISTENT_FILE_FILTER::GetText() const
{
    PRIMITIVE_TEXT text(DirectoryPattern);
    text.Append(BaseNamePattern);
    text.Append(ExtensionPattern);
    return text;
}

bool PERSISTENT_FILE_FILTER::HasWildDirectory() const
{
    return DirectoryPattern.GetCharacterCount() == 0 ||
           DirectoryPattern.HasCharacter(DirectoryPattern.GetAnyRunWildCard());
}

bool PERSISTENT_FILE_FILTER::IsAccepting(const PRIMITIVE_TEXT &path) const
{
    // An empty pattern accepts everything, so a filter built from "a.txt" accepts that name in any
    // directory.
    const auto matches = [](const PRIMITIVE_WILD_CARD &pattern, const PRIMITIVE_TEXT &part)
    { return pattern.GetCharacterCount() == 0 || pattern.IsMatching(part); };
    return matches(DirectoryPattern, PERSISTENT_FILE_PATH::GetDirectoryPath(path)) &&
           matches(BaseNamePattern, PERSISTENT_FILE_PATH::GetBaseName(path)) &&
           matches(ExtensionPattern, PERSISTENT_FILE_PATH::GetExtension(path));
}
