#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("script_file");
    return folder;
}

// Runs the input as a configuration script file, preprocessor lines and commands, beside an
// included file of the folder.
void ReadScriptFile(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteFile("common.cfg", "#define SHARED 7\nset Shared = SHARED\n");
    folder.WriteInput("main.cfg", bytes, byte_count);
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    const INT32 set_count = set_table->GetTableCount();
    {
        COUNTED_REF_TO_<SCRIPT_FILE> file(new SCRIPT_FILE);
        file->Open(folder.GetLogicalPath("main.cfg"));
        ClearPendingError();
        file->Execute();
        ClearPendingError();
        file->Close();
        ClearPendingError();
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
    AppendSeedText(seed_array, "#define LOOP LOOP LOOP\nset Value = LOOP\n#log \"done\"\n");
}
} // namespace

FUZZ_TARGET(script_file, ReadScriptFile, WriteScriptFileSeeds);
