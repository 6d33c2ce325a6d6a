#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// The kind of value a configuration key holds, as the script writes it.
enum class DATA_CONFIGURATION_KEY_TYPE
{
    Bool,
    Integer,
    Real,
    Text,
    Vector3,
    Vector4
};

// One key a configuration file defines, with the rules its value follows.
struct DATA_CONFIGURATION_KEY
{
    // The full path, its "%d" replaced by the number ("Dan\Threshold2").
    std::string Path;
    DATA_CONFIGURATION_KEY_TYPE Type = DATA_CONFIGURATION_KEY_TYPE::Integer;
    // The value is above 0: the game divides by it.
    bool ItIsPositive = false;
    // The value is a key code of the keyboard device, 0 (no key) to 255.
    bool ItIsKeyCode = false;
    // The key of the number before on a rising line, whose value this one's must exceed; ""
    // when none.
    std::string PreviousPath;
    // The line of the list that names it.
    INT32 Line = 0;
};

// The keys one configuration file defines, in the order listed.
struct DATA_CONFIGURATION_FILE_KEYS
{
    std::string FileName;
    // The line of the list that names the file.
    INT32 Line = 0;
    std::vector<DATA_CONFIGURATION_KEY> Keys;
};

// The keys each configuration file defines, read from "CONFIG/keys.txt" of the data folder.
// Outside comments ('#' to the end of the line) and blank lines, a line that begins at the
// margin names a configuration file ("stamina_configuration.txt"), and each indented line
// under it one key the file defines:
//     KEY TYPE [N..M] [positive] [rising] [key_code]
// KEY is the backslash path ("StaminaManagement\StaminaDecrement"), TYPE one of bool, integer,
// real, text, vector3, vector4 (a list of three or four reals). A key holding "%d" stands for
// one key per number of the range N..M (0 to 999), and only such a key takes a range;
// "positive" asks a number above 0, "rising" (with a range) each number's value above the one
// before, "key_code" an integer from 0 to 255.
class DATA_CONFIGURATION_KEY_LIST
{
public:
    // The file read, below the data folder.
    static constexpr const char *FILE_PATH = "CONFIG/keys.txt";
    // The largest number of a range.
    static constexpr INT32 MAXIMUM_NUMBER = 999;

    // Reads the list; every error of the file is reported, in line order, before the answer:
    // false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);

    // The files, in the order listed.
    const std::vector<DATA_CONFIGURATION_FILE_KEYS> &GetFiles() const { return Files; }
    // The keys of the file of the name; null when the list does not name it.
    const DATA_CONFIGURATION_FILE_KEYS *FindFile(const std::string &file_name) const;

    // The type's name as the list writes it.
    static const char *GetTypeName(DATA_CONFIGURATION_KEY_TYPE type);

private:
    std::vector<DATA_CONFIGURATION_FILE_KEYS> Files;
};
