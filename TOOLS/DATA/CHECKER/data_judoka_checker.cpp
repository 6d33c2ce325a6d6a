/*
 * Checks the judokas' data by running the game's own loaders on it and comparing what they read
 * with the source list of judokas. The roster is loaded first into global storage, and its indices
 * then lead to each judoka's appearance, shown characteristics, profiles, delays and script. One
 * problem collector goes through these steps and is emptied into the report after a load, so that
 * a message carries the name of the file being read. Faults are added to the report and the checks
 * go on where they can, so one run shows as many as possible. The roster has to stay loaded until
 * the last judoka is done, and it is cleared on both ways out.
 */
#include "TOOLS/DATA/CHECKER/data_judoka_checker.h"

#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "SCRIPT/COMMON/LUA/lua_script_manager.h"
#include "TOOLS/DATA/READER/data_judoka_list.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_problem_collector.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cmath>

namespace
{
// Where a fault of the judokas' files is reported.
constexpr const char *JUDOKA_PLACE = "PC/diza.pak";
constexpr const char *ROSTER_FILE_NAME = "roster.txt";
// What a record holds before a profile is loaded over it: no profile value.
constexpr UINT8 STALE_VALUE = 0xEE;

// Called straight after a load, with the step's name in "what", so that a problem is not charged
// to a later step. A load that returns success still counts as faulty when it raised a problem
// here.
void ReportProblems(DATA_REPORT &report, DATA_PROBLEM_COLLECTOR &collector, const std::string &what)
{
    for (const std::string &problem : collector.TakeProblems())
        report.AddRunError(JUDOKA_PLACE, what + ": " + problem);
    if (IsErrorPending())
        report.AddRunError(JUDOKA_PLACE, what + ": " + TakeError());
}

// Loads the profile of the level (-1 for the career) of the roster's judoka over a record of
// stale values and compares it with the list's level.
void CheckProfile(DATA_REPORT &report, DATA_PROBLEM_COLLECTOR &collector, const DATA_JUDOKA_LIST &list,
                  const DATA_JUDOKA &judoka, INT32 judoka_index, INT32 level)
{
    // The name serves the messages alone: the loaders below are given the roster index and find
    // the file themselves.
    const std::string file_name = level < 0 ? DATA_JUDOKA_LIST::GetCareerProfileFileName(judoka.Key)
                                            : DATA_JUDOKA_LIST::GetLevelProfileFileName(judoka.Key, level);
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> record(new GAME_JUDOKA_CONFIGURATION);
    // A value that the loader leaves unset keeps 0xEE and fails the comparison below. With a zero
    // in its place, a missing entry could pass for a weight or characteristic that is really zero.
    for (INT32 characteristic = 0; characteristic < DATA_JUDOKA::CHARACTERISTIC_COUNT; ++characteristic)
        record->CharacteristicTable[characteristic] = STALE_VALUE;
    for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        record->TechniqueWeightTable[technique] = STALE_VALUE;
    const bool it_loads = level < 0 ? record->InitializeFromCareerProfile(judoka_index)
                                    : record->InitializeFromLevelProfile(judoka_index, level);
    // Reported before the result is tested, so that a failed load shows its cause as well as the
    // line saying that it does not load.
    ReportProblems(report, collector, "loading " + file_name);
    if (!it_loads)
    {
        report.AddRunError(JUDOKA_PLACE, file_name + " does not load");
        return;
    }
    // The caller's -1 for the career is not a level of the list, which has its own constant for
    // it, so it is translated before the list is asked.
    const INT32 list_level = level < 0 ? DATA_JUDOKA_LIST::CAREER_LEVEL : level;
    for (INT32 characteristic = 0; characteristic < DATA_JUDOKA::CHARACTERISTIC_COUNT; ++characteristic)
    {
        const INT32 expected = list.GetProfileCharacteristic(judoka, list_level, characteristic);
        if (record->CharacteristicTable[characteristic] != expected)
            report.AddRunError(JUDOKA_PLACE, file_name + ": characteristic " +
                                                 std::to_string(characteristic) + " reads " +
                                                 std::to_string(record->CharacteristicTable[characteristic]) +
                                                 ", not " + std::to_string(expected));
    }
    // The loop goes on after a difference, so one run names each technique whose weight is wrong.
    for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
    {
        const INT32 expected = list.GetProfileWeight(judoka, list_level, technique);
        if (record->TechniqueWeightTable[technique] != expected)
            report.AddRunError(JUDOKA_PLACE,
                               file_name + ": the weight of " +
                                   GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique) +
                                   " reads " + std::to_string(record->TechniqueWeightTable[technique]) +
                                   ", not " + std::to_string(expected));
    }
}

// Reads the delay file of every level as the controller does.
void CheckDelays(DATA_REPORT &report, DATA_PROBLEM_COLLECTOR &collector, const DATA_JUDOKA_LIST &list,
                 const DATA_JUDOKA &judoka)
{
    const std::string file_name = DATA_JUDOKA_LIST::GetDelayFileName(judoka.Key);
    for (INT32 level = 0; level < DATA_JUDOKA::LEVEL_COUNT; ++level)
    {
        // A new controller for each level keeps a delay read for one level from standing in for
        // one that the next level lacks.
        COUNTED_REF_TO_<GAME_COMPUTER_JUDOKA_CONTROLLER> controller(new GAME_COMPUTER_JUDOKA_CONTROLLER);
        controller->Level = level;
        controller->ProfileName = GetPrimitiveText(judoka.Key);
        // The read takes no arguments, so the level and profile name have to be set on the
        // controller before it.
        controller->ReadDelayConfiguration();
        ReportProblems(report, collector, "reading " + file_name);
        // The order has to match DELAY_KEYS, Delays and DelayTexts, which are read with the same
        // index below. The first three are times in seconds, the last is a distance.
        const REAL32 values[DATA_AI_LEVEL::DELAY_COUNT] = {
            controller->MaximumWaitingPlayerTwoDelayTimeCharacteristic.GetSecondCount(),
            controller->MaximumReactionDelayTimeCharacteristic.GetSecondCount(),
            controller->MaximumDeplacementTimeCharacteristic.GetSecondCount(),
            controller->DistanceToBorderDanger};
        const DATA_AI_LEVEL &ai_level = list.GetLevels()[size_t(level)];
        for (INT32 delay = 0; delay < DATA_AI_LEVEL::DELAY_COUNT; ++delay)
        {
            // Written as !(value > 0) so that a NaN is reported too, as are zero and negative
            // values, even if the list holds the same. The tolerance is absolute up to 1 and
            // relative above it: 0.000001 for an expected 0.5, 0.000004 for an expected 4. The
            // message counts levels from 1, so index 0 is level_1.
            if (!(values[delay] > 0.0f) || std::fabs(values[delay] - ai_level.Delays[delay]) >
                                               1e-6f * std::max(1.0f, ai_level.Delays[delay]))
                report.AddRunError(JUDOKA_PLACE, file_name + ": level_" + std::to_string(level + 1) + "\\" +
                                                     DATA_AI_LEVEL::DELAY_KEYS[delay] + " reads " +
                                                     std::to_string(values[delay]) + ", not " +
                                                     ai_level.DelayTexts[delay]);
        }
    }
}

// Preprocesses, compiles and runs the script in a Lua state of its own.
void CheckScript(DATA_REPORT &report, DATA_PROBLEM_COLLECTOR &collector, const DATA_JUDOKA &judoka)
{
    const std::string file_name = DATA_JUDOKA_LIST::GetScriptFileName(judoka.Key);
    const std::string binary_name = judoka.Key + ".bin";
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(GetPrimitiveText(binary_name)))
        report.AddRunError(JUDOKA_PLACE,
                           "the game finds " + binary_name + ", which would run instead of " + file_name);
    PRIMITIVE_TEXT text;
    const bool it_is_read = SCRIPT_PREPROCESSOR().PreprocessFileToText(text, GetPrimitiveText(file_name));
    ReportProblems(report, collector, "preprocessing " + file_name);
    if (!it_is_read)
        return;
    // The manager lives for this call only, so a GetTransition defined by one judoka's script
    // cannot be found here for the next judoka's.
    LUA_SCRIPT_MANAGER_REF manager(new LUA_SCRIPT_MANAGER);
    LUA_SCRIPT_REF script = manager->CreateScript();
    if (script.IsNull())
    {
        report.AddRunError(JUDOKA_PLACE, file_name + ": no Lua state");
        return;
    }
    // Lua takes a chunk name that starts with "@" as a file name and puts it, with the line, in
    // its error messages.
    const std::string chunk_name = "@" + file_name;
    // The order matters: a Lua function comes into being when the chunk that defines it runs, so
    // GetTransition can be looked for only after Execute. The chain stops at the first failing
    // step and gives one error.
    if (!script->Compile(text.GetCharacters(), text.GetCharacterCount(), chunk_name.c_str()))
        report.AddRunError(JUDOKA_PLACE,
                           file_name + " does not compile: " + script->GetLastError().GetCharacters());
    else if (!script->Execute())
        report.AddRunError(JUDOKA_PLACE, file_name + " fails: " + script->GetLastError().GetCharacters());
    else if (!script->HasFunction("GetTransition"))
        report.AddRunError(JUDOKA_PLACE, file_name + " defines no GetTransition");
    // What compiling and running left behind is dropped here, not reported, so that it does not
    // appear under the next file that is loaded.
    collector.TakeProblems();
    ClearPendingError();
}
// Compares the roster's first name and country code with the appearance's tables, whose
// textures the fighters wear, and finds those textures.
void CheckAppearance(DATA_REPORT &report, INT32 judoka_index)
{
    // The roster's texts are lowercased but the tables' are compared as they stand, so a table
    // entry has to be in lower case to match.
    const std::string first_name =
        GetLowercaseText(GetPredefinedJudokaFirstName(judoka_index).GetCharacters());
    const std::string country =
        GetLowercaseText(GetPredefinedJudokaCountryCode(judoka_index).GetCharacters());
    const std::string entry = std::string(ROSTER_FILE_NAME) + ": judoka " + std::to_string(judoka_index);
    if (first_name != GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable[judoka_index])
        report.AddRunError(JUDOKA_PLACE, entry + " is named " + first_name + ", the fighters' appearance " +
                                             GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable[judoka_index]);
    if (country != GAME_JUDOKA_PAIR_APPEARANCE::CountryCodeTable[judoka_index])
        report.AddRunError(JUDOKA_PLACE, entry + " comes from " + country + ", the fighters' appearance " +
                                             GAME_JUDOKA_PAIR_APPEARANCE::CountryCodeTable[judoka_index]);
    // The file names come from the roster's texts: "anna" from "fra" needs logo_anna.dds,
    // badge_a.dds and flag_fra.dds. Judokas with the same initial share a badge.
    for (const std::string &texture :
         {"logo_" + first_name + ".dds", "badge_" + first_name.substr(0, 1) + ".dds",
          "flag_" + country + ".dds"})
        if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(GetPrimitiveText(texture)))
            report.AddRunError(JUDOKA_PLACE, entry + " has no texture " + texture);
}
// Compares the judoka's characteristics with those the selection screens show for his roster
// entry: the French text of "PROFILE_LOADING_STATS_LEFT_<entry>", four marks of '1' (a level
// reached) or '0' per characteristic, every six characters.
void CheckShownCharacteristics(DATA_REPORT &report, const DATA_LABEL_TABLE &labels, const DATA_JUDOKA &judoka,
                               INT32 judoka_index)
{
    const std::string label = "PROFILE_LOADING_STATS_LEFT_" + std::to_string(judoka_index);
    const std::vector<DATA_LABEL_ROW> &rows = labels.GetLabelRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&label](const DATA_LABEL_ROW &entry) { return entry.Label == label; });
    // A roster entry without such a label is not compared, and no error is raised for it.
    if (row == rows.end())
        return;
    const std::u16string text = labels.GetText(INT32(row - rows.begin()), 0);
    for (INT32 characteristic = 0; characteristic < DATA_JUDOKA::CHARACTERISTIC_COUNT; ++characteristic)
    {
        // Characteristic 2 starts at 12: its marks are characters 12 to 15, and 16 and 17 are
        // passed over. Marks "1110" count as 3.
        const size_t start = size_t(characteristic) * 6;
        // A text too short for the four marks gives -1, which no count can give, so it is reported
        // as a difference. The last group needs its four marks but not the two characters after
        // them.
        const INT32 shown = start + 4 <= text.size()
                                ? INT32(std::count(text.begin() + start, text.begin() + start + 4, u'1'))
                                : -1;
        // This fault goes to the judoka's line in the source list, unlike the others here, which
        // name the packed file.
        if (shown != judoka.Characteristics[characteristic])
            report.AddSourceError(DATA_JUDOKA_LIST::JUDOKA_FILE_PATH, judoka.Line,
                                  "the judoka " + judoka.Key + " has characteristic " +
                                      std::to_string(characteristic) + " " +
                                      std::to_string(judoka.Characteristics[characteristic]) + ", " + label +
                                      " shows " + std::to_string(shown));
    }
}
} // namespace

// Returns true when this call added no error; those already in the report on entry do not count.
bool DATA_JUDOKA_CHECKER::Check(DATA_REPORT &report, const DATA_JUDOKA_LIST &judokas,
                                const DATA_LABEL_TABLE &labels)
{
    const INT32 error_count = report.GetErrorCount();
    DATA_PROBLEM_COLLECTOR collector;
    ClearPredefinedJudokaRoster();
    const bool it_has_roster = LoadPredefinedJudokaRoster(PRIMITIVE_TEXT(ROSTER_FILE_NAME));
    ReportProblems(report, collector, std::string("reading ") + ROSTER_FILE_NAME);
    if (!it_has_roster)
    {
        report.AddRunError(JUDOKA_PLACE, std::string(ROSTER_FILE_NAME) + " does not load");
        ClearPredefinedJudokaRoster();
        return false;
    }
    // One flag for each judoka of the list, by position, set when a roster entry has his key.
    std::vector<bool> it_is_in_roster(judokas.GetJudokas().size(), false);
    for (INT32 judoka_index = 0; judoka_index < GetPredefinedJudokaCount(); ++judoka_index)
    {
        // Comes before the key is looked up because it needs the roster index alone, so an entry
        // with an unknown key still has its names and textures checked.
        CheckAppearance(report, judoka_index);
        const std::string key = GetPredefinedJudokaFileKey(judoka_index).GetCharacters();
        const auto judoka = std::find_if(judokas.GetJudokas().begin(), judokas.GetJudokas().end(),
                                         [&key](const DATA_JUDOKA &entry) { return entry.Key == key; });
        if (judoka == judokas.GetJudokas().end())
        {
            report.AddRunError(JUDOKA_PLACE, std::string(ROSTER_FILE_NAME) + ": judoka " +
                                                 std::to_string(judoka_index) + " has the file key " + key +
                                                 ", which RULES/judokas.txt does not give");
            // The remaining checks compare with the list's judoka, and there is none for this key.
            continue;
        }
        it_is_in_roster[size_t(judoka - judokas.GetJudokas().begin())] = true;
        CheckShownCharacteristics(report, labels, *judoka, judoka_index);
        for (INT32 level = 0; level < DATA_JUDOKA::LEVEL_COUNT; ++level)
            CheckProfile(report, collector, judokas, *judoka, judoka_index, level);
        CheckProfile(report, collector, judokas, *judoka, judoka_index, -1);
        CheckDelays(report, collector, judokas, *judoka);
        CheckScript(report, collector, *judoka);
    }
    // The other direction: the loop above finds roster keys that the list lacks, this one finds
    // judokas of the list that no roster entry names.
    for (size_t index = 0; index < it_is_in_roster.size(); ++index)
        if (!it_is_in_roster[index])
            report.AddRunError(JUDOKA_PLACE, std::string(ROSTER_FILE_NAME) +
                                                 " has no judoka of the file key " +
                                                 judokas.GetJudokas()[index].Key);
    ClearPredefinedJudokaRoster();
    return report.GetErrorCount() == error_count;
}
