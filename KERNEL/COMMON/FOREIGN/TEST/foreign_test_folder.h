#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"

#include <random>
#include <string>
#include <vector>

// A fresh folder under the test's working folder, removed with its content when the object
// goes. Its files are reached by physical paths (".\folder\name"), or by their names once the
// folder is mounted in the file system.
class FOREIGN_TEST_FOLDER : public TEST_FOLDER
{
public:
    explicit FOREIGN_TEST_FOLDER(const std::string &name)
        : TEST_FOLDER("foreign_test_" + name + "_" + std::to_string(std::random_device()()))
    {
    }
    ~FOREIGN_TEST_FOLDER()
    {
        if (ItIsMounted)
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));
    }

    // Mounts the folder, as it is now, first in the file system until the object goes.
    void Mount()
    {
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(LOGICAL_DIRECTORY, GetPhysicalPath(""), false,
                                                             true, false, true, false);
        ItIsMounted = true;
    }
    // The absolute path of a file below the folder.
    std::string Get(const std::string &name) const { return GetPosixPath(name).string(); }
    // Writes the UTF-16 text as a little-endian file, after the byte-order mark when asked.
    void WriteText(const std::string &name, const std::u16string &text, bool it_has_mark = true) const
    {
        WriteBytes(name, GetFileBytes(text, it_has_mark));
    }
    // The little-endian bytes of the text, after the byte-order mark when asked.
    static std::vector<UINT8> GetFileBytes(const std::u16string &text, bool it_has_mark = true)
    {
        std::vector<UINT8> bytes;
        if (it_has_mark)
            bytes = {0xFF, 0xFE};
        for (char16_t unit : text)
        {
            bytes.push_back(UINT8(unit & 0xFF));
            bytes.push_back(UINT8(unit >> 8));
        }
        return bytes;
    }

private:
    static constexpr const char *LOGICAL_DIRECTORY = "FOREIGN_TEST\\";

    bool ItIsMounted = false;
};

// The units of a UTF-16 literal as the engine's 16-bit units.
inline const UINT16 *GetUnits(const char16_t *characters)
{
    return reinterpret_cast<const UINT16 *>(characters);
}

// The text of a UTF-16 literal.
inline FOREIGN_TEXT MakeForeignText(const char16_t *characters)
{
    return FOREIGN_TEXT(GetUnits(characters));
}

// The units of the text as a UTF-16 string, for comparisons.
inline std::u16string GetString(const FOREIGN_TEXT &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.GetCharacters()),
                          size_t(text.GetCharacterCount()));
}
