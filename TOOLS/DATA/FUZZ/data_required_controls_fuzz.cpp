/*
 * Runs the reader of the required controls on arbitrary bytes, then passes what it read back to
 * the list's own lookups. The results are dropped, as the calls are made for the code they run.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_layout_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_required_controls");
    return folder;
}

// Reads the input as "LAYOUT/required_controls.txt" and looks up every layout, behaviour file and
// kind it read.
void ReadDataRequiredControls(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_LAYOUT_LIST::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    DATA_REPORT report;
    DATA_LAYOUT_LIST list;
    // The result of Read is not tested, so the loop goes over whatever layouts the list holds,
    // even after a failed read. With no layouts it does nothing.
    list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")));
    for (const DATA_REQUIRED_LAYOUT &layout : list.GetLayouts())
    {
        list.FindLayout(layout.FileName);
        DATA_LAYOUT_LIST::GetSpecificsFileName(layout.SpecificsFileName);
        for (const DATA_REQUIRED_CONTROL &control : layout.Controls)
            DATA_LAYOUT_LIST::GetKindTypeName(control.Kind);
    }
    ClearPendingError();
}

void WriteDataRequiredControlsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/LAYOUT/required_controls.txt");
}
} // namespace

FUZZ_TARGET(data_required_controls, ReadDataRequiredControls, WriteDataRequiredControlsSeeds);
