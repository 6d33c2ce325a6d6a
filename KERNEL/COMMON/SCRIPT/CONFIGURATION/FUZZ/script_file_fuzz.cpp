/*
 * Runs arbitrary bytes through the script preprocessor and then through a script configuration.
 * One run writes two files to a shared folder, preprocesses the input on its own, reads it again
 * as a configuration and queries the result, then cuts back the global property set table. The
 * seeds are small scripts and configuration files for the fuzzer to start from, and the macro at
 * the end binds the run and the seeds to one target name.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>

namespace
{
// Built at the first call and shared by later runs, so a run writes its files anew and unmounts
// the folder at its end.
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("script_file");
    return folder;
}

// Runs the input through the preprocessor, comments cut, beside an included file of the folder;
// then reads it as the file of a configuration that holds a value set by code, and reads back its
// values, sections and sources.
void ReadScriptFile(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteFile("common.cfg", "#define SHARED 7\nset Shared = SHARED\n");
    folder.WriteInput("main.cfg", bytes, byte_count);
    const PRIMITIVE_TEXT path = folder.GetLogicalPath("main.cfg");
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    // Sets made by the input are added behind those already there, so cutting the table back to
    // this count gives the next run the same start.
    const INT32 set_count = set_table->GetTableCount();
    {
        COUNTED_REF_TO_<SCRIPT_PREPROCESSOR> preprocessor(new SCRIPT_PREPROCESSOR);
        preprocessor->SetItRemovesComments(true);
        PRIMITIVE_TEXT result;
        preprocessor->PreprocessFileToText(result, path);
        // Malformed input may well leave an error, which must not be pending when the
        // configuration starts reading.
        ClearPendingError();
    }
    {
        COUNTED_REF_TO_<SCRIPT_CONFIGURATION> configuration(new SCRIPT_CONFIGURATION);
        configuration->SetValue(PRIMITIVE_TEXT("Title"), SCRIPT_EXPRESSION_VALUE("kept"));
        configuration->ReadFile(path);
        ClearPendingError();
        // A lookup may fail, and its result is ignored on purpose: GetText then runs on a value
        // that was just default-constructed.
        for (const char *key : {"Speed", "Title", "Menu\\Width", "Shared"})
        {
            SCRIPT_EXPRESSION_VALUE value;
            configuration->FindValueCopy(value, PRIMITIVE_TEXT(key));
            value.GetText();
        }
        PRIMITIVE_TEXT_ROPE texts;
        configuration->GetTextsWithPrefix(texts, PRIMITIVE_TEXT());
        configuration->GetSectionNames(texts, PRIMITIVE_TEXT(), true);
        for (INT32 entry_number = 0; entry_number < configuration->GetEntryCount(); ++entry_number)
            configuration->GetEntrySourcePath(entry_number);
    }
    set_table->RemoveTablesFrom(set_count);
    folder.Unmount();
}

void WriteScriptFileSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array, "#define SPEED 4\n#define TWICE( x ) ( x ) * 2\nset Speed = TWICE( SPEED )\n"
                               "#if SPEED > 2\nset Fast = true\n#else\nset Fast = false\n#endif\n");
    AppendSeedText(seed_array, "    #include \"common.cfg\"\nset Title = \"judo\"\nset Count = Shared + 1\n"
                               "tag Menu\nset Menu\\Width = 640\n");
    AppendSeedText(seed_array,
                   "declare FUZZ_SCRIPT_TYPE\n    INT32 Count\n    REAL32 Speed\n"
                   "create FUZZ_SCRIPT_TYPE item\ninitialize item\n    Count = 2\n    Speed = 0.5\n");
    // LOOP names itself twice in its own body, so unlimited expansion would double it at each
    // pass: 1, 2, 4, 8.
    AppendSeedText(seed_array, "#define LOOP LOOP LOOP\nset Value = LOOP\n#log \"done\"\n");
    AppendSeedText(seed_array,
                   "declare FUZZ_NAMED : META_OBJECT\n    Label : PRIMITIVE_TEXT\n    Count : INT\n"
                   "create first : FUZZ_NAMED\ninitialize first\n    Label = \"judo\"\n"
                   "execute first.Label = \"mat\"\n#define SIDE( a ) a\n    + 1\n"
                   "define\n    Menu\n        Width = SIDE( 640 )\n        Title = first.Label\n");
    AppendSeedFile(seed_array, "DATA/CONFIG/common_settings.txt");
    AppendSeedFile(seed_array, "DATA/CONFIG/stamina_configuration.txt");
}
} // namespace

FUZZ_TARGET(script_file, ReadScriptFile, WriteScriptFileSeeds);
