/*
 * Fills a table of ten weights per combat technique from text files and answers single weights
 * from it. Loading chooses an archive or a plain directory, then preprocesses and parses each
 * statistics file into a temporary configuration, whose technique name decides the row to fill. An
 * error in one file is reported and cleared so that the remaining files still load. Loading does
 * not empty the table first: rows that no file names keep their earlier values unless
 * ClearTechniqueStatistics is called before.
 */
#include "COMMON/INFORMATION/game_technique_statistics.h"

#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_technique_statistics_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"

#include <climits>

namespace
{
// Static storage starts at zero, so every weight reads 0 until it is loaded or set.
INT32 StatisticsTable[GAME_COMBAT_TECHNIQUE_COUNT][GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT];

// The column each characteristic keyword writes, in keyword order; -1 for the dropped ones.
const INT32 CharacteristicColumnTable[GAME_TECHNIQUE_STATISTICS_GRAMMAR::CHARACTERISTIC_COUNT] = {
    0, 1, 2, 3, -1, 4, 4, 2, -1, 5, 6, 7, 8, -1, 9, 9, 7, -1};

// The number of perform columns, the first ones.
constexpr INT32 PERFORM_COLUMN_COUNT = 5;

const char *const TECHNIQUE_ARCHIVE_PATH = "tech.pak";
// Both directories end in a backslash because the file name is appended to them directly.
const char *const ARCHIVED_TECHNIQUE_DIRECTORY = "DIZA\\DATA\\COMMON\\TECHNIQUES\\";
const char *const TECHNIQUE_DIRECTORY = "COMMON\\TECHNIQUES\\";

bool IsTechniqueIndex(INT32 technique_index)
{
    return technique_index >= 0 && technique_index < GAME_COMBAT_TECHNIQUE_COUNT;
}

// The decimal value of the text minus 1, kept within 32 bits.
INT32 GetStoredWeight(const PRIMITIVE_TEXT &value_text)
{
    // Widened to 64 bits so that subtracting 1 from the lowest 32-bit value can't overflow; that
    // value is kept as it is. A file value of 5 is stored as 4.
    const INT64 weight = INT64(value_text.GetInteger(0)) - 1;
    return weight < INT64(INT_MIN) ? INT_MIN : INT32(weight);
}

// Applies one characteristic node (its first child the value node) to the configuration.
void ApplyCharacteristic(GAME_TECHNIQUE_CONFIGURATION &configuration, const PARSED_NODE &characteristic,
                         const GAME_TECHNIQUE_STATISTICS_GRAMMAR &grammar)
{
    const PARSED_NODE *value_node = characteristic.GetFirstChild();
    if (value_node == nullptr)
        return;
    // The index of the matching value rule is also the index into CharacteristicColumnTable.
    // Keywords 5 and 6 both lead to column 4, so the later one in the file wins.
    for (INT32 index = 0; index < GAME_TECHNIQUE_STATISTICS_GRAMMAR::CHARACTERISTIC_COUNT; ++index)
    {
        if (!value_node->IsOfRule(grammar.GetCharacteristicValueRule(index)))
            continue;
        const INT32 weight = GetStoredWeight(value_node->GetText());
        // A dropped keyword is still recognized, but its -1 must not be used as a column, which
        // would write before the weights.
        if (CharacteristicColumnTable[index] >= 0)
            configuration.SetWeight(CharacteristicColumnTable[index], weight);
        return;
    }
}

// Applies every profile of the tree, in order, to the configuration.
void ApplyProfiles(GAME_TECHNIQUE_CONFIGURATION &configuration, const PARSED_NODE &root,
                   const GAME_TECHNIQUE_STATISTICS_GRAMMAR &grammar)
{
    // All profiles of a file go into the same configuration: a later one overrides the name and
    // the weights it gives, and the other weights stay from the earlier ones.
    for (const PARSED_NODE *profile = root.GetFirstChild(); profile != nullptr;
         profile = profile->GetNextSibling())
    {
        if (!profile->IsOfRule(grammar.Profile))
            continue;
        for (const PARSED_NODE *child = profile->GetFirstChild(); child != nullptr;
             child = child->GetNextSibling())
        {
            if (child->IsOfRule(grammar.TechniqueName))
                configuration.SetTechniqueName(child->GetText());
            else if (child->IsOfRule(grammar.Characteristic))
                ApplyCharacteristic(configuration, *child, grammar);
        }
    }
}

// Tells whether the technique's perform weights sum to 0.
bool HasNoPerformWeights(INT32 technique_index)
{
    // Five 32-bit weights can pass the 32-bit range, hence the wider sum.
    INT64 sum = 0;
    for (INT32 column = 0; column < PERFORM_COLUMN_COUNT; ++column)
        sum += StatisticsTable[technique_index][column];
    // As weights are stored less 1, five file values of 1 sum to 0 just like a row that was never
    // loaded.
    return sum == 0;
}

// Reads the statistics files listed in the directory into the table; returns the count loaded.
INT32 ReadStatisticsDirectory(const PRIMITIVE_TEXT &directory)
{
    PERSISTENT_FILE_PATH_ARRAY file_names;
    PERSISTENT_SYSTEM::GetInstance().GetInputFilePathArray(file_names, directory, false);
    GAME_COMBAT_TECHNIQUE_TABLE &technique_table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    INT32 loaded_count = 0;
    for (INT32 index = 0; index < file_names.GetItemCount(); ++index)
    {
        if (!file_names[index].HasSuffixCharacters("_stats.txt"))
            continue;
        const PRIMITIVE_TEXT path = PRIMITIVE_TEXT::AddText(directory, file_names[index]);
        // A new configuration for each file keeps the weights of one technique from carrying over
        // into the next.
        COUNTED_REF_TO_<GAME_TECHNIQUE_CONFIGURATION> configuration(new GAME_TECHNIQUE_CONFIGURATION);
        // Comparing the count afterwards tells an error raised by this file from one that was
        // already pending.
        const UINT32 error_count = GetRaisedErrorCount();
        if (!ReadTechniqueStatisticsFile(*configuration, path))
        {
            // Reading can also fail without a new pending error; the file is then skipped with no
            // report from here.
            if (GetRaisedErrorCount() != error_count && IsErrorPending())
            {
                // Reported before it is cleared, as the message belongs to the pending error.
                // Clearing it keeps the next file from starting with this one's error.
                ReportErrorInFile(path.GetCharacters(), NO_INDEX, "%s", GetPendingError()->GetMessage());
                ClearPendingError();
            }
            continue;
        }
        // The row follows from the name written inside the file, not from the file name.
        const GAME_COMBAT_TECHNIQUE_INDEX technique_index =
            technique_table.GetTechniqueIndexOfStatisticsName(configuration->GetTechniqueName());
        // A name the technique table doesn't know is passed over silently and not counted.
        if (!IsTechniqueIndex(technique_index))
            continue;
        SetTechniqueStatistics(technique_index, configuration->GetWeightTable());
        // Counts files, not rows: two files for the same technique add 2, and the one listed later
        // keeps the row.
        ++loaded_count;
    }
    return loaded_count;
}
} // namespace

INT32 GetTechniqueStatistic(GAME_COMBAT_TECHNIQUE_INDEX technique_index, INT32 column)
{
    const bool it_is_valid = IsTechniqueIndex(technique_index) && column >= 0 &&
                             column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT;
    // Reports a bad index or column, after which the answer is 0.
    VALIDATE(it_is_valid);
    return it_is_valid ? StatisticsTable[technique_index][column] : 0;
}

// Copies the weights, so the caller's array, which must hold ten values, need not outlive the
// call.
void SetTechniqueStatistics(GAME_COMBAT_TECHNIQUE_INDEX technique_index, const INT32 *weight_table)
{
    VALIDATE(IsTechniqueIndex(technique_index));
    if (!IsTechniqueIndex(technique_index))
        return;
    for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
        StatisticsTable[technique_index][column] = weight_table[column];
}

void ClearTechniqueStatistics()
{
    for (INT32 technique_index = 0; technique_index < GAME_COMBAT_TECHNIQUE_COUNT; ++technique_index)
        for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
            StatisticsTable[technique_index][column] = 0;
}

// Leaves a raised error pending for the caller to report, and on failure doesn't apply anything to
// the configuration.
bool ReadTechniqueStatisticsFile(GAME_TECHNIQUE_CONFIGURATION &configuration, const PRIMITIVE_TEXT &path)
{
    const UINT32 error_count = GetRaisedErrorCount();
    PRIMITIVE_TEXT text;
    SCRIPT_PREPROCESSOR preprocessor;
    preprocessor.PreprocessFileToText(text, path);
    if (GetRaisedErrorCount() != error_count && IsErrorPending())
        return false;
    GAME_TECHNIQUE_STATISTICS_GRAMMAR grammar;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    if (!grammar.ParseScriptLine(tree, text))
        return false;
    // A parse may succeed without giving a tree; the configuration then stays as it was and the
    // answer is still true.
    if (!tree.IsNull())
        ApplyProfiles(configuration, *tree, grammar);
    return true;
}

INT32 LoadTechniqueStatistics()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // The archive takes precedence over the plain directory whenever it is present.
    bool it_uses_archive = system.HasInputFile(TECHNIQUE_ARCHIVE_PATH);
    if (it_uses_archive)
    {
        const UINT32 error_count = GetRaisedErrorCount();
        system.MountLastEnabledInputArchive(PERSISTENT_FILE_PATH(TECHNIQUE_ARCHIVE_PATH));
        if (GetRaisedErrorCount() != error_count && IsErrorPending())
        {
            ReportErrorInFile(TECHNIQUE_ARCHIVE_PATH, NO_INDEX, "%s", GetPendingError()->GetMessage());
            ClearPendingError();
            // Falls back to the plain directory, and also keeps the end of the function from
            // unmounting an archive that failed to mount.
            it_uses_archive = false;
        }
    }
    const INT32 loaded_count =
        ReadStatisticsDirectory(it_uses_archive ? ARCHIVED_TECHNIQUE_DIRECTORY : TECHNIQUE_DIRECTORY);
    LogFormat("technique_count %d/%d\n", loaded_count, GAME_COMBAT_TECHNIQUE_COUNT);
    // Looks at the whole table, so a technique loaded by an earlier call is not logged. The log
    // lines don't affect the returned count.
    for (INT32 technique_index = 0; technique_index < GAME_COMBAT_TECHNIQUE_COUNT; ++technique_index)
    {
        if (HasNoPerformWeights(technique_index))
            LogFormat("ERROR: technique %s not initialized.\n",
                      GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique_index));
    }
    // Unmounted only now, because the listed files are opened through the mounted archive.
    if (it_uses_archive)
        system.UnmountArchive(PERSISTENT_FILE_PATH(TECHNIQUE_ARCHIVE_PATH));
    return loaded_count;
}
