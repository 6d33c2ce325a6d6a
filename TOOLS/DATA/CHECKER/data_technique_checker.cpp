/*
 * Runs the game's own technique loaders over the mounted files and compares what they store with
 * the rows of the parsed table. Check makes two passes, first the statistics weights and then the
 * difficulties and zone lengths, and both write their faults to the same report. The loaders fill
 * process-wide state, so each pass has to clean up: the first saves and restores the weights and
 * the archive's mount, the second drops the shared technique table before and after use.
 */
#include "TOOLS/DATA/CHECKER/data_technique_checker.h"

#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_technique_statistics.h"
#include "COMMON/INFORMATION/game_transition_zone_length.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_technique_table.h"
#include "TOOLS/DATA/data_report.h"

#include <vector>

namespace
{
constexpr const char *TECHNIQUE_ARCHIVE_NAME = "tech.pak";
constexpr INT32 WEIGHT_COUNT = GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT;

// The zone length a word's first letter gives.
INT32 GetZoneLength(const std::string &word)
{
    // The first letter alone decides, and its case counts: "Long" gives the long zone, while
    // "long" and an empty word give the unrecognized one.
    switch (word.empty() ? '\0' : word[0])
    {
    case 'L':
        return GAME_TRANSITION_ZONE_LENGTH_Long;
    case 'M':
        return GAME_TRANSITION_ZONE_LENGTH_Medium;
    case 'S':
        return GAME_TRANSITION_ZONE_LENGTH_Short;
    default:
        return GAME_TRANSITION_ZONE_LENGTH_Unrecognized;
    }
}

// The fault lies in what a loader stored and not in one line of the table, so the line is 0 and
// the technique's identifier opens the message instead.
void AddTechniqueError(DATA_REPORT &report, GAME_COMBAT_TECHNIQUE_INDEX technique, const std::string &what)
{
    report.AddSourceError(DATA_TECHNIQUE_TABLE::FILE_PATH, 0,
                          std::string(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique)) + ": " +
                              what);
}

void CheckStatistics(DATA_REPORT &report, const DATA_TECHNIQUE_TABLE &techniques)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // A flat array, technique after technique: the weight of column c of technique t is at t *
    // WEIGHT_COUNT + c, which the restoring loop below relies on.
    std::vector<INT32> saved_weights;
    for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
    {
        for (INT32 column = 0; column < WEIGHT_COUNT; ++column)
            saved_weights.push_back(GetTechniqueStatistic(technique, column));
    }
    // The game mounts the archive only while the loader reads it.
    const PERSISTENT_FILE_PATH archive_path(TECHNIQUE_ARCHIVE_NAME);
    // Unmounting is also the test for whether the archive was mounted: no pending error and a
    // changed descriptor count mean that it was. The count therefore has to be taken before the
    // unmount.
    const INT32 file_count = system.GetFileDescriptorCount();
    system.UnmountArchive(archive_path);
    const bool it_was_mounted = !IsErrorPending() && system.GetFileDescriptorCount() != file_count;
    // A failed unmount only answers the question above, so its error must not stay pending when
    // the loader runs.
    ClearPendingError();

    // Without the clearing, a technique that the loader skips would keep its earlier weights and
    // could pass the comparison below.
    ClearTechniqueStatistics();
    const INT32 loaded_count = LoadTechniqueStatistics();
    ClearPendingError();
    if (loaded_count != GAME_COMBAT_TECHNIQUE_COUNT)
        report.AddRunError("PC/tech.pak", "the statistics loader loads " + std::to_string(loaded_count) +
                                              " of " + std::to_string(GAME_COMBAT_TECHNIQUE_COUNT) +
                                              " techniques");
    // Both rows are joined into texts, so one comparison covers the columns and the message can
    // show them whole. A table weight of 5 has to read back as 4.
    for (const DATA_TECHNIQUE_ROW &row : techniques.GetRows())
    {
        std::string loaded;
        std::string expected;
        for (INT32 column = 0; column < WEIGHT_COUNT; ++column)
        {
            loaded += (column == 0 ? "" : " ") + std::to_string(GetTechniqueStatistic(row.Technique, column));
            expected += (column == 0 ? "" : " ") + std::to_string(row.Weights[column] - 1);
        }
        if (loaded != expected)
            AddTechniqueError(report, row.Technique,
                              "the statistics loader stores " + loaded +
                                  ", not the table's values minus 1: " + expected);
    }
    // Puts the saved weights back whether or not the load succeeded.
    for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        SetTechniqueStatistics(technique, &saved_weights[size_t(technique * WEIGHT_COUNT)]);
    if (it_was_mounted)
        system.MountLastEnabledInputArchive(archive_path);
    ClearPendingError();
}

void CheckDifficulties(DATA_REPORT &report, const DATA_TECHNIQUE_TABLE &techniques)
{
    // The instance may date from before the present mounts. Removing it makes GetInstance build a
    // new one from the files served now.
    GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
    const GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    for (const DATA_TECHNIQUE_ROW &row : techniques.GetRows())
    {
        if (table.GetTechniqueDifficulty(row.Technique) != row.Difficulty)
            AddTechniqueError(report, row.Technique,
                              "the technique table reads the difficulty " +
                                  std::to_string(table.GetTechniqueDifficulty(row.Technique)) + ", not " +
                                  std::to_string(row.Difficulty));
        if (table.GetTechniqueZoneLength(row.Technique) != GetZoneLength(row.Zone))
            AddTechniqueError(report, row.Technique,
                              "the technique table reads the zone length " +
                                  std::to_string(table.GetTechniqueZoneLength(row.Technique)) + ", not " +
                                  std::to_string(GetZoneLength(row.Zone)) + " (" + row.Zone + ")");
    }
    // The reference taken above must not be used after this line. Later users of the table get a
    // new instance.
    GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
    ClearPendingError();
}
} // namespace

bool DATA_TECHNIQUE_CHECKER::Check(DATA_REPORT &report, const DATA_TECHNIQUE_TABLE &techniques)
{
    // The report may already hold errors of other checks, so only the growth of its count decides
    // the result.
    const INT32 error_count = report.GetErrorCount();
    CheckStatistics(report, techniques);
    CheckDifficulties(report, techniques);
    return report.GetErrorCount() == error_count;
}
