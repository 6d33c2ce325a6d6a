#include "TOOLS/DATA/READER/data_motion_source.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_text_file.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
constexpr const char *MOTION_FOLDER = "MOTION/";
constexpr const char *MOTION_LOGICAL_DIRECTORY = "MOTION\\";

// The folder "MOTION/" of the data folder mounted at "MOTION\" while the object lives.
class MOTION_FOLDER_MOUNT
{
public:
    explicit MOTION_FOLDER_MOUNT(const DATA_FOLDER &data_folder)
    {
        const PRIMITIVE_TEXT physical = data_folder.GetFilePath(MOTION_FOLDER);
        PERSISTENT_SYSTEM::GetInstance().MountFirstEnabledInputDirectories(
            PERSISTENT_DIRECTORY_PATH(MOTION_LOGICAL_DIRECTORY),
            PERSISTENT_DIRECTORY_PATH(physical.GetCharacters()));
        ItIsMounted = !IsErrorPending();
        ClearPendingError();
    }
    ~MOTION_FOLDER_MOUNT()
    {
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectories(
            PERSISTENT_DIRECTORY_PATH(MOTION_LOGICAL_DIRECTORY));
        ClearPendingError();
    }
    MOTION_FOLDER_MOUNT(const MOTION_FOLDER_MOUNT &) = delete;
    MOTION_FOLDER_MOUNT &operator=(const MOTION_FOLDER_MOUNT &) = delete;

    bool IsMounted() const { return ItIsMounted; }

private:
    bool ItIsMounted = false;
};

bool BeginsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The line's text after its leading blanks and tabs.
std::string GetIndentedText(const std::string &line)
{
    const size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

// The text cut at its line feeds, the feeds dropped; no last empty line.
std::vector<std::string> SplitLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The lines of a preprocessed rope, each item cut at its line feeds.
std::vector<std::string> GetRopeLines(const PRIMITIVE_TEXT_ROPE &rope)
{
    std::vector<std::string> lines;
    for (INT32 index = 0; index < rope.GetItemCount(); ++index)
    {
        const std::vector<std::string> item_lines = SplitLines(rope[index].GetCharacters());
        lines.insert(lines.end(), item_lines.begin(), item_lines.end());
    }
    return lines;
}

// The line that follows each line of a run of several: no name, comment or directive, nothing
// the preprocessor changes.
constexpr const char *LINE_MARKER = "\x01";

// Tells whether an included path names a file below "MOTION/" by a logical path.
bool IsMotionSourcePath(const std::string &path)
{
    const std::string slashed = GetSlashPath(path);
    return BeginsWith(slashed, MOTION_FOLDER) && slashed.find(':') == std::string::npos &&
           slashed.find("..") == std::string::npos && slashed.find("//") == std::string::npos;
}

// Walks the source files as the preprocessor does, one line at a time, to know the file and the
// line that each line of its result comes from: each line is preprocessed alone after the
// definitions met so far, an include walks its file in place.
class SOURCE_WALK
{
public:
    explicit SOURCE_WALK(DATA_REPORT &report) : Report(report) { Preprocessor.SetItRemovesComments(true); }

    // Walks the file of the path ('/' between names) and, in place of its includes, theirs.
    void WalkFile(const std::string &path, INT32 include_line, const std::string &including_path)
    {
        PRIMITIVE_TEXT text;
        if (!ReadScriptTextFile(text, GetPrimitiveText(path)))
        {
            if (including_path.empty())
                Report.AddSourceError(path, 0, "cannot be read");
            else
                Report.AddSourceError(including_path, include_line, "included file not found: " + path);
            ClearPendingError();
            return;
        }
        OpenPaths.push_back(path);
        const std::vector<std::string> raw_lines = SplitLines(text.GetCharacters());
        for (size_t index = 0; index < raw_lines.size(); ++index)
        {
            const INT32 line = INT32(index + 1);
            const std::string directive = GetIndentedText(raw_lines[index]);
            if (BeginsWith(directive, "#define "))
            {
                AddPendingLines();
                index = TakeDefinition(raw_lines, index, path);
            }
            else if (BeginsWith(directive, "#include "))
            {
                AddPendingLines();
                WalkInclude(directive, path, line);
            }
            else if (BeginsWith(directive, "#"))
                Report.AddSourceError(path, line,
                                      "a motion source knows #include and #define; comments begin with --");
            else
                PendingLines.push_back({raw_lines[index], path, line});
        }
        AddPendingLines();
        OpenPaths.pop_back();
    }

    const std::vector<DATA_SOURCE_LINE> &GetLines() const { return Lines; }
    // The preprocessor as the motion sources are read: comments dropped.
    const SCRIPT_PREPROCESSOR &GetPreprocessor() const { return Preprocessor; }

private:
    // Takes the definition at the index with its continuation lines (ended by a backslash);
    // returns the index of its last line.
    size_t TakeDefinition(const std::vector<std::string> &raw_lines, size_t index, const std::string &path)
    {
        const INT32 line = INT32(index + 1);
        std::string definition = raw_lines[index] + "\n";
        while (index + 1 < raw_lines.size())
        {
            const std::string &current = raw_lines[index];
            const size_t last = current.find_last_not_of(" \t");
            if (last == std::string::npos || current[last] != '\\')
                break;
            definition += raw_lines[++index] + "\n";
        }
        PRIMITIVE_TEXT_ROPE result;
        Preprocessor.Preprocess(result, GetPrimitiveText(Definitions + definition));
        if (IsErrorPending())
            Report.AddSourceError(path, line, "refused by the preprocessor: " + TakeError());
        else
        {
            Definitions += definition;
            Expansions.clear();
            // Only the "#define" of each definition may hold a '#', and a continuation that
            // ends the source would take the next line in.
            const size_t last = definition.find_last_not_of(" \t\n");
            ItCanExpandLinesTogether = ItCanExpandLinesTogether &&
                                       definition.find('#', definition.find('#') + 1) == std::string::npos &&
                                       (last == std::string::npos || definition[last] != '\\');
        }
        return index;
    }

    void WalkInclude(const std::string &directive, const std::string &path, INT32 line)
    {
        const size_t first = directive.find('"');
        const size_t second = first == std::string::npos ? first : directive.find('"', first + 1);
        const std::string included = second == std::string::npos
                                         ? std::string()
                                         : GetSlashPath(directive.substr(first + 1, second - first - 1));
        if (!IsMotionSourcePath(included))
            Report.AddSourceError(path, line,
                                  "an include names a file below MOTION/ in quotes: " + directive);
        else if (std::find(OpenPaths.begin(), OpenPaths.end(), included) != OpenPaths.end())
            Report.AddSourceError(path, line, "included file includes itself: " + included);
        else
            WalkFile(included, line, path);
    }

    // Adds the lines that the pending lines become after the definitions met so far, in their
    // order, and empties the list.
    void AddPendingLines()
    {
        ExpandPendingLinesTogether();
        for (const DATA_SOURCE_LINE &pending : PendingLines)
            AddLine(pending.Text, pending.Path, pending.Line);
        PendingLines.clear();
    }

    // Preprocesses the pending lines that have no expansion yet in one run after the definitions,
    // each followed by a marker line, and keeps what each became. Lines of one run meet only
    // through directives, so it is done only where neither the definitions' bodies nor the lines
    // hold a '#' and no definition ends with a continuation; a run that raises an error, or whose
    // markers do not come back one per line, keeps nothing, and each line is then preprocessed
    // alone as before.
    void ExpandPendingLinesTogether()
    {
        std::vector<const std::string *> texts;
        std::unordered_set<std::string_view> taken;
        for (const DATA_SOURCE_LINE &pending : PendingLines)
        {
            if (pending.Text.find_first_of(std::string("#") + LINE_MARKER) != std::string::npos)
                return;
            if (Expansions.count(pending.Text) == 0 && taken.insert(pending.Text).second)
                texts.push_back(&pending.Text);
        }
        if (texts.size() < 2 || !ItCanExpandLinesTogether)
            return;
        std::string batch = Definitions;
        for (const std::string *text : texts)
            batch += *text + "\n" + LINE_MARKER + "\n";
        PRIMITIVE_TEXT_ROPE result;
        Preprocessor.Preprocess(result, GetPrimitiveText(batch));
        if (IsErrorPending())
        {
            ClearPendingError();
            return;
        }
        std::vector<std::vector<std::string>> expansions(1);
        for (std::string &text : GetRopeLines(result))
        {
            if (text == LINE_MARKER)
                expansions.emplace_back();
            else
                expansions.back().push_back(std::move(text));
        }
        if (expansions.size() != texts.size() + 1 || !expansions.back().empty())
            return;
        for (size_t index = 0; index < texts.size(); ++index)
            Expansions.emplace(*texts[index], std::move(expansions[index]));
    }

    // Adds the lines that the line of the file becomes after the definitions met so far.
    void AddLine(const std::string &raw_line, const std::string &path, INT32 line)
    {
        auto expansion = Expansions.find(raw_line);
        if (expansion == Expansions.end())
        {
            PRIMITIVE_TEXT_ROPE result;
            Preprocessor.Preprocess(result, GetPrimitiveText(Definitions + raw_line + "\n"));
            std::vector<std::string> texts = GetRopeLines(result);
            if (IsErrorPending())
            {
                Report.AddSourceError(path, line, "refused by the preprocessor: " + TakeError());
                for (const std::string &text : texts)
                    Lines.push_back({text, path, line});
                return;
            }
            expansion = Expansions.emplace(raw_line, std::move(texts)).first;
        }
        for (const std::string &text : expansion->second)
            Lines.push_back({text, path, line});
    }

    DATA_REPORT &Report;
    SCRIPT_PREPROCESSOR Preprocessor;
    std::string Definitions;
    // The lines each raw line became after the definitions met so far: the sources repeat their
    // lines, and preprocessing one again after every definition is most of the reading's time.
    std::unordered_map<std::string, std::vector<std::string>> Expansions;
    std::vector<std::string> OpenPaths;
    std::vector<DATA_SOURCE_LINE> Lines;
    // The lines met since the last directive, not yet added.
    std::vector<DATA_SOURCE_LINE> PendingLines;
    bool ItCanExpandLinesTogether = true;
};
} // namespace

bool ReadMotionSource(DATA_REPORT &report, const DATA_FOLDER &data_folder, const std::string &relative_path,
                      std::vector<DATA_SOURCE_LINE> &lines)
{
    lines.clear();
    if (!data_folder.HasFile(relative_path))
    {
        report.AddSourceError(relative_path, 0, "cannot be read");
        return false;
    }
    const MOTION_FOLDER_MOUNT mount(data_folder);
    if (!mount.IsMounted())
    {
        report.AddSourceError(relative_path, 0, "the folder MOTION/ cannot be mounted");
        return false;
    }
    const INT32 error_count = report.GetErrorCount();
    SOURCE_WALK walk(report);
    walk.WalkFile(relative_path, 0, "");
    if (report.GetErrorCount() != error_count)
        return false;
    // The lines themselves come from one run of the preprocessor over the whole source, as the
    // game's readers run it; the walk only says where each was written.
    PRIMITIVE_TEXT_ROPE result;
    walk.GetPreprocessor().PreprocessFile(result, GetPrimitiveText(relative_path));
    if (IsErrorPending())
    {
        report.AddSourceError(relative_path, 0, "refused by the preprocessor: " + TakeError());
        return false;
    }
    const std::vector<std::string> texts = GetRopeLines(result);
    const std::vector<DATA_SOURCE_LINE> &origins = walk.GetLines();
    for (size_t index = 0; index < texts.size(); ++index)
        lines.push_back(texts.size() == origins.size()
                            ? DATA_SOURCE_LINE{texts[index], origins[index].Path, origins[index].Line}
                            : DATA_SOURCE_LINE{texts[index], relative_path, 0});
    return true;
}
