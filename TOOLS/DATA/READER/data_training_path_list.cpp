/*
 * Reads the training paths of the data folder and writes them back as the four training files of
 * the game. Each line is split into its kind, its technique and its states, checked, and kept only
 * when it has no fault and its kind and technique are new. Reading goes on after a bad line so
 * that one run reports them all, but a single error empties the list. Writing works from the kept
 * paths alone, so it follows a successful read.
 */
#include "TOOLS/DATA/READER/data_training_path_list.h"

#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "TOOLS/DATA/READER/data_text_cell.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <set>

// The order carries meaning: WriteFiles puts the perform paths in the first two and the resist
// paths in the last two.
const char *const DATA_TRAINING_PATH_LIST::FILE_NAMES[4] = {
    "training_mode_perform_ai_technique_configuration.txt",
    "training_mode_perform_advisory_bars_technique_configuration.txt",
    "training_mode_resist_ai_technique_configuration.txt",
    "training_mode_resist_advisory_bars_technique_configuration.txt"};

namespace
{
bool IsTrainingIdentifier(const std::string &identifier)
{
    for (GAME_COMBAT_TRAINING_TECHNIQUE_INDEX index = 0; index < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT;
         ++index)
    {
        if (identifier == GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(index))
            return true;
    }
    return false;
}

// Reads "ID: A, B, ..." into the path; the text of the error otherwise.
std::string ReadPathText(DATA_TRAINING_PATH &path, const std::string &text)
{
    // The colon is searched together with its blank, so "ID:A" is refused here and the first state
    // starts two characters on.
    const size_t colon = text.find(": ");
    if (colon == std::string::npos || colon == 0)
        return "expected ID: STATE, STATE, ... with one blank after ':' and each ','";
    path.Identifier = text.substr(0, colon);
    if (!IsTrainingIdentifier(path.Identifier))
        return "unknown training technique: " + path.Identifier;
    // Takes one name per pass and leaves after the name no comma follows. In "ID: A, B" the names
    // start at 4 and 7.
    for (size_t start = colon + 2;;)
    {
        const size_t comma = text.find(',', start);
        const std::string name =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Blanks are not allowed in a name, so a doubled blank fails here, and so does the empty
        // name after a closing ", ".
        if (!IsUpperCaseIdentifier(name))
            return "not an upper-case state name: \"" + name + "\" (one blank after each ',')";
        path.States.push_back(name);
        if (comma == std::string::npos)
            break;
        if (text.compare(comma, 2, ", ") != 0)
            return "one blank follows each ','";
        start = comma + 2;
    }
    if (path.States.size() < 2)
        return "a path passes two states or more";
    // Transitions lie between states, so there is one fewer of them: ten states make nine and
    // pass, eleven are refused.
    if (INT32(path.States.size()) - 1 > DATA_TRAINING_PATH_LIST::MAXIMUM_TRANSITION_COUNT)
        return "a path holds at most " + std::to_string(DATA_TRAINING_PATH_LIST::MAXIMUM_TRANSITION_COUNT) +
               " transitions";
    return "";
}
} // namespace

bool DATA_TRAINING_PATH_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Paths.clear();
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    // The report may already hold errors of other files; only those added after this point make
    // the read fail.
    const INT32 error_count = report.GetErrorCount();
    // Keyed by kind and technique together, so one technique may have both a perform and a resist
    // path.
    std::set<std::pair<bool, std::string>> given;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::string &line = lines[index];
        if (line.empty() || line[0] == '#')
            continue;
        DATA_TRAINING_PATH path;
        path.Line = INT32(index + 1);
        const size_t blank = line.find(' ');
        const std::string kind = line.substr(0, blank);
        // Without a blank the kind is the whole line, so a bare "perform" passes the first test
        // and needs the second.
        if ((kind != "perform" && kind != "resist") || blank == std::string::npos)
        {
            report.AddSourceError(FILE_PATH, path.Line, "a path begins with perform or resist and a blank");
            continue;
        }
        path.ItIsResist = kind == "resist";
        const std::string error = ReadPathText(path, line.substr(blank + 1));
        if (!error.empty())
        {
            report.AddSourceError(FILE_PATH, path.Line, error);
            continue;
        }
        // Only lines without other errors are entered, so a faulty line does not turn a later
        // correct one into a duplicate.
        if (!given.emplace(path.ItIsResist, path.Identifier).second)
        {
            report.AddSourceError(FILE_PATH, path.Line, kind + " path given twice: " + path.Identifier);
            continue;
        }
        Paths.push_back(path);
    }
    if (report.GetErrorCount() != error_count)
    {
        Paths.clear();
        return false;
    }
    return true;
}

void DATA_TRAINING_PATH_LIST::WriteFiles(DATA_GENERATED_FILE_TABLE &generated) const
{
    for (INT32 set_index = 0; set_index < 4; ++set_index)
    {
        std::string text;
        for (const DATA_TRAINING_PATH &path : Paths)
        {
            // Sets 0 and 1 take the perform paths, 2 and 3 the resist paths, so both files of a
            // kind get the same text.
            if (path.ItIsResist != (set_index >= 2))
                continue;
            text += path.Identifier + ":";
            for (size_t state = 0; state < path.States.size(); ++state)
                text += (state == 0 ? " " : ", ") + path.States[state];
            text += "\n";
        }
        PRIMITIVE_UINT8_ARRAY &bytes = generated[FILE_NAMES[set_index]];
        // Starting from an empty array replaces what the name held before; a kind without paths
        // gives an empty file.
        bytes = PRIMITIVE_UINT8_ARRAY();
        for (const char character : text)
            *static_cast<UINT8 *>(bytes.AddItem()) = UINT8(character);
    }
}
