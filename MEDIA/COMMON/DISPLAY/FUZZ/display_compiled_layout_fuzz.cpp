#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("display_compiled_layout");
    return folder;
}

// Reads the input as a compiled layout, then lists the texture names of what it read.
void ReadCompiledLayout(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz_gui.bin", bytes, byte_count);
    DISPLAY_USER_INTERFACE_REF user_interface =
        LoadCompiledUserInterface(folder.GetLogicalPath("fuzz_gui.bin"));
    if (!user_interface.IsNull())
    {
        PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> names;
        user_interface->GetTextureNameTable(names);
    }
    ClearPendingError();
    folder.Unmount();
}

// Sets the text entry of the table.
void SetText(SCRIPT_PROPERTY_TABLE &table, const char *path, const char *text)
{
    table.SetValue(path, SCRIPT_EXPRESSION_VALUE(text));
}

// Sets the number entry of the table.
void SetNumber(SCRIPT_PROPERTY_TABLE &table, const char *path, INT32 number)
{
    table.SetValue(path, SCRIPT_EXPRESSION_VALUE(number));
}

// Interfaces of no control and of a panel holding a list of items and a button, with and
// without tags, each written by the meta stream.
void WriteCompiledLayoutSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    const COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> table(new SCRIPT_PROPERTY_TABLE);
    for (INT32 seed_index = 0; seed_index < 3; ++seed_index)
    {
        if (seed_index == 1)
        {
            SetText(*table, "GUI\\PANEL_BACK\\Parent", "");
            SetText(*table, "GUI\\PANEL_BACK\\section", "GUI\\PANEL_BACK\\POSITION\\");
            for (const char *edge : {"Left", "Right", "Top", "Bottom"})
                SetNumber(*table, (std::string("GUI\\PANEL_BACK\\POSITION\\") + edge).c_str(), 100);
            SetText(*table, "GUI\\PANEL_BACK\\Texture", "back");
            SetText(*table, "GUI\\BUTTON_OK\\Parent", "PANEL_BACK");
            SetText(*table, "GUI\\BUTTON_OK\\section", "GUI\\BUTTON_OK\\POSITION\\");
            for (const char *edge : {"Left", "Right", "Top", "Bottom"})
                SetNumber(*table, (std::string("GUI\\BUTTON_OK\\POSITION\\") + edge).c_str(), 10);
            SetText(*table, "GUI\\BUTTON_OK\\Texture", "ok");
        }
        DISPLAY_USER_INTERFACE_REF user_interface = BuildUserInterface(*table);
        user_interface->InterfaceName = "fuzz";
        user_interface->EnablePointer(seed_index == 2);
        PERSISTENT_MEMORY_STREAM stream;
        stream.OpenMetaOutput(seed_index == 2);
        DISPLAY_USER_INTERFACE_REF::GetStaticMetaType()->Serialize(&user_interface, stream);
        stream.Close();
        seed_array.push_back(GetFuzzStreamBytes(stream));
    }
}
} // namespace

FUZZ_TARGET(display_compiled_layout, ReadCompiledLayout, WriteCompiledLayoutSeeds);
