/*
 * Feeds fuzz input to the reader of the judokas and to the writer of their generated files. One
 * input carries both source files, so a mutation can change the levels and the judokas together.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_judoka_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_judokas");
    return folder;
}

// The separator of the two files in an input.
constexpr char FILE_SEPARATOR = '\f';

// The input is "RULES/levels.txt" and "RULES/judokas.txt" separated by a form feed (a missing
// part is an empty file): reads the judokas and, when they read, writes their files.
void ReadDataJudokas(const UINT8 *bytes, size_t byte_count)
{
    const char *characters = reinterpret_cast<const char *>(bytes);
    const char *end = characters + byte_count;
    // Only the first form feed separates: "A\fB\fC" gives "A" as levels and "B\fC" as judokas.
    // Without one the search answers the end, so the whole input is levels.
    const char *separator = std::find(characters, end, FILE_SEPARATOR);
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteFile(std::string("DATA/") + DATA_JUDOKA_LIST::LEVEL_FILE_PATH,
                     std::string(characters, separator));
    folder.WriteFile(std::string("DATA/") + DATA_JUDOKA_LIST::JUDOKA_FILE_PATH,
                     separator == end ? std::string() : std::string(separator + 1, end));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_JUDOKA_LIST list;
    // Files are written only from a list that was read without fault.
    if (list.Read(report, data_folder))
    {
        DATA_GENERATED_FILE_TABLE generated;
        list.WriteFiles(generated);
    }
    ClearPendingError();
}

void WriteDataJudokasSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // Joins the project's two files in the order in which the reader splits them.
    FUZZ_INPUT input = ReadFuzzSourceFile("DATA/RULES/levels.txt");
    input.push_back(UINT8(FILE_SEPARATOR));
    const FUZZ_INPUT judokas = ReadFuzzSourceFile("DATA/RULES/judokas.txt");
    input.insert(input.end(), judokas.begin(), judokas.end());
    seed_array.push_back(input);
    // A small pair with four levels and one judoka, short enough for mutations to hit its fields
    // often.
    AppendSeedText(seed_array, "1 -1 50 2 0.8 1.6 .4\n2 0 100 1 1 1 1\n3 4 400 1 1 1 1\n4 0 0 1 1 1 1\n"
                               "\fjudoka x\n characteristics 0 0 0 0 0 4\n belt white\n technique O_GOSHI 3\n"
                               " buttons leg arm\n attack_every 9\n timing_skill 0 .5 1 1\n");
}
} // namespace

FUZZ_TARGET(data_judokas, ReadDataJudokas, WriteDataJudokasSeeds);
