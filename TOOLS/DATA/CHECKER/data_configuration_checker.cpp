/*
 * Replays the game's reading of its configuration files and compares what each leaves defined with
 * the list of keys. Check builds one CONFIGURATION_FILE_CHECKER and walks CONFIGURATION_FILES in
 * table order: the global files go into one shared SCRIPT_CONFIGURATION, while each own-table file
 * gets a fresh table that is kept in OwnTables. While a reader runs, a PROBLEM_COLLECTOR gathers
 * diagnostics in a shared list, which ReportProblems then turns into report errors and empties.
 * The rules comparison comes last because it takes its expected texts from OwnTables.
 */
#include "TOOLS/DATA/CHECKER/data_configuration_checker.h"

#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_sources.h"

#include <cstdio>
#include <iterator>
#include <map>

namespace
{
// How the game reads a configuration file.
enum class CONFIGURATION_READER
{
    // SCRIPT_CONFIGURATION::ReadFile into the global configuration.
    GlobalConfiguration,
    // A script file into a property table of the reader's own.
    OwnTable
};

// The reader decides in CheckFile which table is checked and under which file name the expected
// keys are looked up.
struct CONFIGURATION_FILE
{
    const char *Name;
    CONFIGURATION_READER Reader;
};

// The configuration files in the order the game reads them; the common settings, which the
// files of the global configuration include, are read alone first.
const CONFIGURATION_FILE CONFIGURATION_FILES[] = {
    {DATA_CONFIGURATION_CHECKER::COMMON_SETTINGS_FILE_NAME, CONFIGURATION_READER::OwnTable},
    {"game_configuration.txt", CONFIGURATION_READER::GlobalConfiguration},
    {"keyboard_configuration.txt", CONFIGURATION_READER::OwnTable},
    {"application_configuration.txt", CONFIGURATION_READER::GlobalConfiguration},
    {"game_information.txt", CONFIGURATION_READER::OwnTable},
    {"rollinggame_information.txt", CONFIGURATION_READER::OwnTable},
    {"transition_zone_length_configuration.txt", CONFIGURATION_READER::GlobalConfiguration},
    {"stamina_configuration.txt", CONFIGURATION_READER::OwnTable},
    {"advisory_bar_configuration.txt", CONFIGURATION_READER::GlobalConfiguration},
};

// The files of the rules configuration, in the order it reads them.
const char *const RULES_FILE_NAMES[] = {"game_information.txt", "rollinggame_information.txt"};
// The file that sets the transition-zone durations.
constexpr const char *ZONE_FILE_NAME = "transition_zone_length_configuration.txt";
// The message of an initialize or create that names a type the engine does not have.
constexpr const char *UNKNOWN_TYPE_MESSAGE = "unknown object type : ";

// The durations the zone file sets, each above 0: the timing ratio divides by them.
struct ZONE_DURATION
{
    const char *Name;
    // Points at the engine's own static variable, so a write through it changes the live setting;
    // CheckFile saves and restores it.
    REAL32 *Value;
};
const ZONE_DURATION ZONE_DURATIONS[] = {
    {"DurationVeryShort", &GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationVeryShort},
    {"DurationShort", &GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationShort},
    {"DurationMedium", &GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationMedium},
    {"DurationLong", &GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationLong},
    {"DurationDodge", &GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationDodge},
};

// A failure a reader reported: where (a script file and line, or a source file of the engine)
// and what.
struct READER_PROBLEM
{
    std::string SourcePath;
    // 0 when the problem was taken from the pending error; ReportProblems treats only lines above
    // 0 as places in a script.
    INT32 Line;
    std::string Text;
};

// One list for the whole program, because the diagnostic hook is a plain function that receives no
// context to store into. Only one collector can use it at a time: a second one would clear what
// the first had gathered.
std::vector<READER_PROBLEM> &GetCollectedProblems()
{
    static std::vector<READER_PROBLEM> problems;
    return problems;
}

// The hook that PROBLEM_COLLECTOR installs. Other kinds of diagnostic are dropped. Path and text
// are copied into strings, so an entry does not depend on the caller's buffers, and a null path
// becomes an empty one because a std::string cannot be built from null.
void CollectProblem(DIAGNOSTIC_KIND kind, const char *source_path, INT32 line, const char *, const char *text)
{
    if (kind == DIAGNOSTIC_KIND::Error || kind == DIAGNOSTIC_KIND::Abort)
        GetCollectedProblems().push_back({source_path != nullptr ? source_path : "", line, text});
}

// Collects the failed checks and errors reported while it lives.
class PROBLEM_COLLECTOR
{
public:
    PROBLEM_COLLECTOR()
    {
        // Emptied before the hook goes in, so that problems left from an earlier read are not
        // charged to this one.
        GetCollectedProblems().clear();
        PreviousHook = SetDiagnosticHook(CollectProblem);
    }
    // Puts the hook back but leaves the list filled: ReportProblems reads it after the collector
    // is gone.
    ~PROBLEM_COLLECTOR() { SetDiagnosticHook(PreviousHook); }
    // A copy would restore the hook a second time, possibly over one installed since.
    PROBLEM_COLLECTOR(const PROBLEM_COLLECTOR &) = delete;
    PROBLEM_COLLECTOR &operator=(const PROBLEM_COLLECTOR &) = delete;

private:
    DIAGNOSTIC_HOOK PreviousHook;
};

// Tells whether the path is one of the "section" entries that define's section lines add.
bool IsSectionPath(const std::string &path)
{
    // 8 is the length of a backslash and "section". The path "a\section" matches; "mysection" does
    // not, since its last 8 characters are "ysection".
    return path == "section" || (path.size() > 8 && path.compare(path.size() - 8, 8, "\\section") == 0);
}

bool HasKeyType(const SCRIPT_EXPRESSION_VALUE &value, DATA_CONFIGURATION_KEY_TYPE type)
{
    const auto is_vector = [&](INT32 count)
    {
        // The count is compared before the items are read, so the loop below stays inside the
        // array; a list of 4 reals is no Vector3.
        if (!value.IsArray() || value.GetItems().GetItemCount() != count)
            return false;
        for (INT32 index = 0; index < count; ++index)
        {
            if (!value.GetItems()[index].IsReal())
                return false;
        }
        return true;
    };
    switch (type)
    {
    case DATA_CONFIGURATION_KEY_TYPE::Bool:
        return value.IsBool();
    case DATA_CONFIGURATION_KEY_TYPE::Integer:
        return value.IsInteger();
    case DATA_CONFIGURATION_KEY_TYPE::Real:
        return value.IsReal();
    case DATA_CONFIGURATION_KEY_TYPE::Text:
        return value.IsText();
    case DATA_CONFIGURATION_KEY_TYPE::Vector3:
        return is_vector(3);
    case DATA_CONFIGURATION_KEY_TYPE::Vector4:
        return is_vector(4);
    }
    // Reached only with a type outside the cases above; such a key matches no value.
    return false;
}

// The value's kind as a report names it.
std::string GetKindName(const SCRIPT_EXPRESSION_VALUE &value)
{
    switch (value.GetType())
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
        return "a bool";
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
        return "an integer";
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
        return "a real";
    case SCRIPT_EXPRESSION_VALUE_TYPE_Text:
        return "a text";
    case SCRIPT_EXPRESSION_VALUE_TYPE_Array:
        return "a list of " + std::to_string(value.GetItems().GetItemCount());
    // Kinds without a wording of their own are still told apart in the report, by number.
    default:
        return "a value of kind " + std::to_string(INT32(value.GetType()));
    }
}

// The defined values of a table by path, section entries and values set by code left out.
typedef std::map<std::string, const SCRIPT_EXPRESSION_VALUE *> DEFINED_VALUE_TABLE;

// Checks the configuration files of the mounted file system; one per Check.
class CONFIGURATION_FILE_CHECKER
{
public:
    // Keeps references only, so the report and the sources must outlive the checker.
    CONFIGURATION_FILE_CHECKER(DATA_REPORT &report, const DATA_SOURCES &sources)
        : Report(report), Sources(sources), KeyList(sources.GetConfigurationKeys())
    {
    }

    void CheckPendingTypes();
    void CheckKeyListFiles();
    // Reads the file with its reader and checks what it reports and defines.
    void CheckFile(const CONFIGURATION_FILE &file);
    // Compares the rules configuration the game reads with the rules files' own tables.
    void CheckRulesConfiguration();

private:
    // Reports the problem against the source of the packed file and the line; against the
    // run folder's PC folder when no archive entry comes from a source.
    void AddFileError(const std::string &file_name, INT32 line, const std::string &what);
    // Reports the problems collected while the file was read, but the unknown pending types.
    void ReportProblems(const std::string &file_name);
    // Reads an own table; null when the file cannot be opened.
    COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> ReadOwnTable(const std::string &file_name);
    // Checks the values the file left defined against the list of keys.
    void CheckKeys(const std::string &file_name, const SCRIPT_PROPERTY_TABLE &table,
                   const DATA_CONFIGURATION_FILE_KEYS &keys, bool it_is_global);
    // Checks one defined value against its key's type and rules.
    void CheckValue(const std::string &file_name, const DATA_CONFIGURATION_KEY &key,
                    const SCRIPT_EXPRESSION_VALUE &value, const DEFINED_VALUE_TABLE &values);

    DATA_REPORT &Report;
    const DATA_SOURCES &Sources;
    const DATA_CONFIGURATION_KEY_LIST &KeyList;
    // The configuration the files of the global configuration are read into, one after the
    // other, as the game's one configuration.
    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> GlobalConfiguration{new SCRIPT_CONFIGURATION};
    // The tables of the own-table files, by file name.
    std::map<std::string, COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE>> OwnTables;
};

// Keeps the pending list down to types the engine still lacks. ReportProblems uses that list to
// excuse unknown-type messages, so an entry for a registered type is reported at its own line.
void CONFIGURATION_FILE_CHECKER::CheckPendingTypes()
{
    for (const auto &[name, line] : Sources.GetPending().GetTypes())
    {
        if (META_TYPE_TABLE::GetInstance().HasType(META_TEXT(name.c_str())))
            Report.AddSourceError(DATA_PENDING_LIST::FILE_PATH, line,
                                  "the engine has the type now: take it off the list: " + name);
    }
}

// Finds headings in the list of keys that CheckFile would not look up. It asks for an own-table
// file under its own name but for a global one under the common settings, so a heading
// "stamina_configuration.txt" is accepted and "game_configuration.txt" is an error.
void CONFIGURATION_FILE_CHECKER::CheckKeyListFiles()
{
    for (const DATA_CONFIGURATION_FILE_KEYS &keys : KeyList.GetFiles())
    {
        const CONFIGURATION_FILE *file = nullptr;
        for (const CONFIGURATION_FILE &candidate : CONFIGURATION_FILES)
        {
            if (keys.FileName == candidate.Name)
                file = &candidate;
        }
        if (file == nullptr)
            Report.AddSourceError(DATA_CONFIGURATION_KEY_LIST::FILE_PATH, keys.Line,
                                  "the game reads no configuration file of this name: " + keys.FileName);
        else if (file->Reader == CONFIGURATION_READER::GlobalConfiguration)
            Report.AddSourceError(DATA_CONFIGURATION_KEY_LIST::FILE_PATH, keys.Line,
                                  "a file of the global configuration defines only the common settings, "
                                  "listed under " +
                                      std::string(DATA_CONFIGURATION_CHECKER::COMMON_SETTINGS_FILE_NAME) +
                                      ": " + keys.FileName);
    }
}

void CONFIGURATION_FILE_CHECKER::CheckFile(const CONFIGURATION_FILE &file)
{
    const bool it_is_global = file.Reader == CONFIGURATION_READER::GlobalConfiguration;
    // "game_configuration.txt" is checked against the keys of "common_settings.txt",
    // "stamina_configuration.txt" against its own.
    const std::string key_file_name =
        it_is_global ? DATA_CONFIGURATION_CHECKER::COMMON_SETTINGS_FILE_NAME : file.Name;
    const DATA_CONFIGURATION_FILE_KEYS *keys = KeyList.FindFile(key_file_name);
    if (keys == nullptr)
    {
        Report.AddSourceError(DATA_CONFIGURATION_KEY_LIST::FILE_PATH, 0, "lists no keys of " + key_file_name);
        return;
    }
    // Asked before reading, so that a file missing from the archives gives this one error and not
    // a further one for each key it would have defined.
    if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT(file.Name)))
    {
        Report.AddSourceError(DATA_PACK_LIST::FILE_PATH, 0,
                              std::string("no archive holds the configuration file ") + file.Name);
        return;
    }
    if (!it_is_global)
    {
        COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> table = ReadOwnTable(file.Name);
        CheckKeys(file.Name, *table, *keys, false);
        // Stored even if the file had faults. A file that left through one of the returns above
        // has no entry, which is how CheckRulesConfiguration knows to stop.
        OwnTables[file.Name] = table;
        return;
    }

    const bool it_sets_zone_durations = std::string(file.Name) == ZONE_FILE_NAME;
    // Filled only for the zone file; the loops before and after the read test the same flag, so
    // unset elements are not used.
    REAL32 previous_durations[sizeof(ZONE_DURATIONS) / sizeof(ZONE_DURATIONS[0])];
    for (size_t index = 0; it_sets_zone_durations && index < std::size(ZONE_DURATIONS); ++index)
    {
        // Zeroed after saving, so that a duration the file fails to set is caught by the test
        // below instead of passing on its old value.
        previous_durations[index] = *ZONE_DURATIONS[index].Value;
        *ZONE_DURATIONS[index].Value = 0.0f;
    }
    {
        // The inner scope ends before reporting, so the previous hook is back in place by then.
        PROBLEM_COLLECTOR collector;
        GlobalConfiguration->ReadFile(PRIMITIVE_TEXT(file.Name));
    }
    ReportProblems(file.Name);
    // Compares the whole shared configuration, not just what this file added to it.
    CheckKeys(file.Name, *GlobalConfiguration, *keys, true);
    for (size_t index = 0; it_sets_zone_durations && index < std::size(ZONE_DURATIONS); ++index)
    {
        // Written as a negated "above" so that NaN fails too. The saved value is put back whether
        // or not the test passed.
        if (!(*ZONE_DURATIONS[index].Value > 0.0f))
            AddFileError(file.Name, 0,
                         std::string("GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::") +
                             ZONE_DURATIONS[index].Name +
                             " is not above 0: the timing of a transition divides by it");
        *ZONE_DURATIONS[index].Value = previous_durations[index];
    }
}

// Runs the script into a new table. The table is returned whether or not the file opened, so the
// caller may dereference it; when opening fails the script is not executed, and CheckKeys then
// finds the listed keys undefined.
COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> CONFIGURATION_FILE_CHECKER::ReadOwnTable(const std::string &file_name)
{
    COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> table(new SCRIPT_PROPERTY_TABLE);
    {
        PROBLEM_COLLECTOR collector;
        COUNTED_REF_TO_<SCRIPT_FILE> script_file(new SCRIPT_FILE);
        script_file->Open(PRIMITIVE_TEXT(file_name.c_str()));
        if (!IsErrorPending())
        {
            script_file->SetPropertyTable(table.Get());
            script_file->Execute();
        }
        script_file->Close();
        // A failure may leave a pending error without having sent a diagnostic. It is added only
        // when the list is empty, so that one failure is not reported twice, and before the
        // clearing below, which keeps it from reaching the next file.
        if (IsErrorPending() && GetCollectedProblems().empty())
            GetCollectedProblems().push_back({"", 0, GetPendingError()->GetMessage()});
        ClearPendingError();
    }
    ReportProblems(file_name);
    return table;
}

void CONFIGURATION_FILE_CHECKER::AddFileError(const std::string &file_name, INT32 line,
                                              const std::string &what)
{
    const std::string source = Sources.GetPacks().FindEntrySource(GetPathFileName(file_name));
    if (source.empty())
        Report.AddRunError("PC", file_name + (line > 0 ? ":" + std::to_string(line) : "") + ": " + what);
    else
        Report.AddSourceError(source, line, what);
}

void CONFIGURATION_FILE_CHECKER::ReportProblems(const std::string &file_name)
{
    const std::string unknown_type = UNKNOWN_TYPE_MESSAGE;
    for (const READER_PROBLEM &problem : GetCollectedProblems())
    {
        // For "unknown object type : FOO" the text after the prefix, "FOO", is looked up in the
        // pending list. Both conditions must hold: an unknown type that is not pending is still
        // reported.
        if (problem.Text.compare(0, unknown_type.size(), unknown_type) == 0 &&
            Sources.GetPending().IsPendingType(problem.Text.substr(unknown_type.size())))
            continue;
        // A problem of the engine's own source has no script line: it belongs to the file read.
        if (problem.Line > 0 &&
            !Sources.GetPacks().FindEntrySource(GetPathFileName(problem.SourcePath)).empty())
            AddFileError(problem.SourcePath, problem.Line, problem.Text);
        else
            AddFileError(file_name, 0, problem.Text);
    }
    // Emptied only after the loop, which holds references into the list.
    GetCollectedProblems().clear();
}

void CONFIGURATION_FILE_CHECKER::CheckKeys(const std::string &file_name, const SCRIPT_PROPERTY_TABLE &table,
                                           const DATA_CONFIGURATION_FILE_KEYS &keys, bool it_is_global)
{
    const std::string reading = it_is_global ? "after the global configuration reads it, " : "";
    DEFINED_VALUE_TABLE values;
    for (INT32 entry = 0; entry < table.GetEntryCount(); ++entry)
    {
        const std::string path = table.GetEntryPath(entry).GetCharacters();
        if (table.GetEntry(entry).ItIsKept != 0 || IsSectionPath(path))
            continue;
        // emplace keeps the first value of a repeated path, so the repeat is reported here and the
        // first one goes on to the checks below. The map points into the table, which must stay
        // unchanged while the map is used.
        if (!values.emplace(path, &table.GetEntry(entry).Value).second)
            AddFileError(file_name, 0, reading + path + " is defined twice");
    }
    // Starts as a copy of everything defined; each listed key is struck out below, so what remains
    // is defined but not listed.
    DEFINED_VALUE_TABLE unlisted = values;
    const std::string list_place = std::string(DATA_CONFIGURATION_KEY_LIST::FILE_PATH) + " line ";
    for (const DATA_CONFIGURATION_KEY &key : keys.Keys)
    {
        unlisted.erase(key.Path);
        const auto found = values.find(key.Path);
        // Undefined, wrong type and wrong value exclude one another, so a bad key is not reported
        // under several headings.
        if (found == values.end())
            AddFileError(file_name, 0,
                         reading + key.Path + " is not defined (DATA/" + list_place +
                             std::to_string(key.Line) + ")");
        else if (!HasKeyType(*found->second, key.Type))
            AddFileError(file_name, 0,
                         reading + key.Path + " is " + GetKindName(*found->second) + ", not the " +
                             DATA_CONFIGURATION_KEY_LIST::GetTypeName(key.Type) + " of DATA/" + list_place +
                             std::to_string(key.Line));
        else
            CheckValue(file_name, key, *found->second, values);
    }
    for (const auto &[path, value] : unlisted)
        AddFileError(file_name, 0,
                     reading + path + " is defined, but DATA/" + DATA_CONFIGURATION_KEY_LIST::FILE_PATH +
                         " does not list it for " + keys.FileName);
}

// Expects a value that HasKeyType has already accepted for this key, as CheckKeys ensures. The
// rules are independent of each other, so one value can give several errors.
void CONFIGURATION_FILE_CHECKER::CheckValue(const std::string &file_name, const DATA_CONFIGURATION_KEY &key,
                                            const SCRIPT_EXPRESSION_VALUE &value,
                                            const DEFINED_VALUE_TABLE &values)
{
    char real_text[32];
    // Six significant digits at most, which fits the buffer easily; the result is used only when
    // the value is a real.
    std::snprintf(real_text, sizeof(real_text), "%g", double(value.GetReal()));
    const std::string text = value.IsReal() ? real_text : value.GetText().GetCharacters();
    // The negated comparison also rejects NaN, which "not above 0" written as "<= 0" would let
    // through.
    if (key.ItIsPositive && !(value.GetReal() > 0.0f))
        AddFileError(file_name, 0, key.Path + " is " + text + ", not above 0: the game divides by it");
    // Both ends are allowed: 0 and 255 pass, -1 and 256 are reported.
    if (key.ItIsKeyCode && (value.GetInt32() < 0 || value.GetInt32() > 255))
        AddFileError(file_name, 0, key.Path + " is " + text + ", no key code from 0 (no key) to 255");
    if (!key.PreviousPath.empty())
    {
        const auto previous = values.find(key.PreviousPath);
        // The rise is strict: after 0.5, another 0.5 is reported and 0.6 passes. With the previous
        // value undefined or of another type there is nothing to compare, so the rule is skipped.
        if (previous != values.end() && HasKeyType(*previous->second, key.Type) &&
            !(value.GetReal() > previous->second->GetReal()))
            AddFileError(file_name, 0,
                         key.Path + " is " + text + ", not above " + key.PreviousPath + ": the values rise");
    }
}

void CONFIGURATION_FILE_CHECKER::CheckRulesConfiguration()
{
    // Path to text. Assignment lets a path in the second rules file replace the same path from the
    // first, so the files must be walked in reading order.
    std::map<std::string, std::string> expected_texts;
    for (const char *file_name : RULES_FILE_NAMES)
    {
        const auto table = OwnTables.find(file_name);
        // CheckFile has already reported why the table is missing; comparing half of the rules
        // would only add misleading errors.
        if (table == OwnTables.end())
            return;
        for (INT32 entry = 0; entry < table->second->GetEntryCount(); ++entry)
            expected_texts[table->second->GetEntryPath(entry).GetCharacters()] =
                table->second->GetEntry(entry).Value.GetText().GetCharacters();
    }
    // Drops a configuration loaded earlier, so that the comparison sees one read from the files
    // mounted now.
    ReleaseGameInformationConfiguration();
    const SCRIPT_PROPERTY_TABLE &rules = GetGameInformationConfiguration();
    for (const auto &[path, text] : expected_texts)
    {
        const SCRIPT_EXPRESSION_VALUE *value = nullptr;
        // The pointer is null until FindValue succeeds, so the lookup has to come first. Only
        // expected paths are tested; extra ones in the rules pass unnoticed here.
        if (!rules.FindValue(value, PRIMITIVE_TEXT(path.c_str())) || text != value->GetText().GetCharacters())
            Report.AddRunError("PC", "the game's rules configuration does not read " + path + " as " + text);
    }
    // The reference above must not be used after this.
    ReleaseGameInformationConfiguration();
    ClearPendingError();
}
} // namespace

bool DATA_CONFIGURATION_CHECKER::Check(DATA_REPORT &report, const DATA_SOURCES &sources)
{
    // The report may already hold errors of other checks, so the result compares counts: 3 before
    // and 3 after means true.
    const INT32 error_count = report.GetErrorCount();
    // Static state that outlives this check, so it is saved before any file is read and put back
    // at the end.
    const bool it_was_reloaded = SCRIPT_CONFIGURATION::Reloaded;
    CONFIGURATION_FILE_CHECKER checker(report, sources);
    checker.CheckPendingTypes();
    checker.CheckKeyListFiles();
    for (const CONFIGURATION_FILE &file : CONFIGURATION_FILES)
        checker.CheckFile(file);
    // Must follow the loop, which fills the tables it compares with.
    checker.CheckRulesConfiguration();
    SCRIPT_CONFIGURATION::Reloaded = it_was_reloaded;
    return report.GetErrorCount() == error_count;
}
