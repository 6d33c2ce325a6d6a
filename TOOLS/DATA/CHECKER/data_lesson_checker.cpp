/*
 * Runs each lesson script that the mounted file system holds through the game's own loader, then
 * parses it a second time with the lesson grammar to judge what its steps refer to. A run first
 * gathers its reference sets (dictionary texts, graph names, HUD control names), then takes the
 * lessons one by one and compares each step node with those sets. The references must be in place
 * before the first lesson is parsed. The current lesson's path and text are shared state, from
 * which a fault gets its file and line. An error left pending by one load is cleared before the
 * next, so that a failure is not blamed on a later file.
 */
#include "TOOLS/DATA/CHECKER/data_lesson_checker.h"

#include "COMMON/EXECUTION/LESSON/game_lesson.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_combat.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_grammar.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/FOREIGN/foreign_dictionary.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_problem_collector.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace
{
// The folder of the lesson files below the data folder, where a fault is reported.
constexpr const char *LESSON_SOURCE_FOLDER = "LESSON/";
// The name the interface step takes for every control of the score panel.
constexpr const char *ALL_SCORE_CONTROLS = "ALL";
// The warning of a played transition the grammar's absent combat cannot find; the transitions
// are checked against the graph apart.
constexpr const char *LESSON_NO_GRAPH_WARNING = "the pair-state graph has no transition";

// The line of the position in the text, from 1.
INT32 GetLessonLine(const char *text, const char *position)
{
    return INT32(1 + std::count(text, position, '\n'));
}

// Calls the function with every node below the node, depth first, in order.
void VisitLessonNodes(const PARSED_NODE &node, const std::function<void(const PARSED_NODE &)> &visit)
{
    // A node is visited before its own children, and siblings in their order, so faults come out
    // in the order of the lesson text. The starting node itself is not passed to the function.
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        visit(*child);
        VisitLessonNodes(*child, visit);
    }
}

// The text of the value node of the rule inside the parameter node of the rule, "" when either
// is missing.
std::string GetLessonParameter(const PARSED_NODE &step, const PARSED_RULE &parameter,
                               const PARSED_RULE &value)
{
    // Looks at two levels: the step's child of the parameter's rule, then that node's child of the
    // value's rule. An absent parameter and one without a value both give "", so a caller that
    // must tell them apart looks for the parameter node itself, as the Technique step does.
    const PARSED_NODE *parameter_node = PARSED_NODE::FindChildOfRule(&step, parameter);
    const PARSED_NODE *value_node =
        parameter_node == nullptr ? nullptr : PARSED_NODE::FindChildOfRule(parameter_node, value);
    return value_node == nullptr ? "" : value_node->GetText().GetCharacters();
}

// The dictionaries of one language: the lessons' own, then the language's, which the lessons
// fall back on.
struct LANGUAGE_DICTIONARIES
{
    // Serves twice: as the prefix of the language's dictionary file names and as the language's
    // name in the faults.
    std::string Name;
    // Stays empty when its file is not found; labels are then looked for in the other dictionary
    // alone.
    FOREIGN_DICTIONARY Lesson;
    FOREIGN_DICTIONARY Language;

    // Tells whether either dictionary holds a text for the label.
    bool HasText(const std::string &label) const
    {
        // An empty translation counts as no text, so a label that is listed without words is
        // reported like an absent one.
        const PRIMITIVE_NAME name(label.c_str());
        return Lesson.GetTranslation(name).GetCharacterCount() > 0 ||
               Language.GetTranslation(name).GetCharacterCount() > 0;
    }
    // The number of subtitle lines of the resource, as the Audio step collects them.
    INT32 GetSubtitleLineCount(const std::string &resource) const
    {
        // Probes <resource>_0, <resource>_1 and so on, and stops at the first number without a
        // text. With _0, _1 and _3 present the count is 2: a gap hides the lines behind it.
        INT32 count = 0;
        while (HasText(resource + "_" + std::to_string(count)))
            ++count;
        return count;
    }
};

// One run of the check over the mounted file system.
class LESSON_CHECK
{
public:
    // Keeps references to the report and the pack list, so both must outlive the run.
    LESSON_CHECK(DATA_REPORT &report, const DATA_PACK_LIST &packs) : Report(report), Packs(packs) {}

    // To be called once for each object: a second call would append the languages to the table
    // again.
    void Run();

private:
    // Loads the six languages' dictionaries, the graph and the HUD's control names.
    void LoadReferences();
    // Checks the lesson file of the index, which the game finds.
    void CheckLesson(INT32 lesson_index);
    // Checks the steps of a parsed lesson.
    void CheckSteps(const PARSED_NODE &tree);
    // Checks that the label is shown in every language.
    void CheckLabel(const PARSED_NODE &step, const std::string &label, const char *what);
    // Checks an Audio step's voice and subtitles.
    void CheckAudio(const PARSED_NODE &step, const std::string &resource);
    // Reports a fault at the node's line of the current lesson.
    void AddError(const PARSED_NODE &node, const std::string &what);
    // Tells whether the voice archive holds the file.
    bool HasVoiceFile(const std::string &file_name) const;

    DATA_REPORT &Report;
    const DATA_PACK_LIST &Packs;
    // The rules are members of this object and nodes are recognised by comparing with them, so the
    // tree is built and judged with the same grammar.
    const GAME_LESSON_GRAMMAR Grammar;
    // The first entry is the reference for the subtitle counts and is named French in the faults,
    // so the order of DATA_LABEL_TABLE::LANGUAGE_NAMES matters here.
    std::vector<std::unique_ptr<LANGUAGE_DICTIONARIES>> Languages;
    std::set<std::string> TransitionNames;
    std::set<std::string> StateNames;
    // False when the chart file is absent or loads with an error. The transition and state names
    // are then not checked, as each one would be reported against an empty or partial set.
    bool ItHasGraph = false;
    std::set<std::string> HudControlNames;
    // The lesson being checked: its source path and its text.
    std::string SourcePath;
    const char *Text = nullptr;
};

void LESSON_CHECK::Run()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    std::vector<INT32> lessons;
    // Finds the lessons before loading anything, so that the dictionaries, the chart and the
    // layout are not read when there is nothing to check.
    for (INT32 lesson = 0; lesson < GAME_LESSON_COMBAT::LESSON_COUNT; ++lesson)
        if (system.HasInputFile(GetLessonFileName(lesson)))
            lessons.push_back(lesson);
    ClearPendingError();
    if (lessons.empty())
        return;
    LoadReferences();
    for (const INT32 lesson : lessons)
        CheckLesson(lesson);
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
    ClearPendingError();
}

void LESSON_CHECK::LoadReferences()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
    {
        // A language whose files are both absent still gets its entry, with empty dictionaries, so
        // its missing texts are reported instead of the language being passed over.
        auto dictionaries = std::make_unique<LANGUAGE_DICTIONARIES>();
        dictionaries->Name = DATA_LABEL_TABLE::LANGUAGE_NAMES[language];
        // The pairs hold pointers, so the loop fills the two dictionaries in place. The language's
        // name plus the suffix makes the file name.
        for (const auto &[dictionary, suffix] : {std::pair<FOREIGN_DICTIONARY *, const char *>{
                                                     &dictionaries->Lesson, "_tutorial_dictionary.txt"},
                                                 {&dictionaries->Language, "_dictionary.txt"}})
        {
            const PRIMITIVE_TEXT file_name((dictionaries->Name + suffix).c_str());
            if (system.HasInputFile(file_name))
                dictionary->Load(file_name);
            ClearPendingError();
        }
        Languages.push_back(std::move(dictionaries));
    }

    if (system.HasInputFile(PRIMITIVE_TEXT("state_chart.txt")))
    {
        // Its problems are never taken, so a fault in the chart's own files is not reported by
        // this check; it shows here only as an absent graph.
        DATA_PROBLEM_COLLECTOR collector;
        // Drops a chart that was loaded earlier, so that GetInstance builds one from the files
        // mounted now.
        GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
        const GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
        // Must be read straight after the load, before the pending error is cleared below.
        ItHasGraph = !IsErrorPending();
        for (INT32 index = 0; index < chart.GetStateCount(); ++index)
        {
            const GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
            StateNames.insert(state.GetName().GetNameCharacters());
            // A transition is stored under the state it leaves; the names of all states go into
            // one set, because a lesson names a transition without its state.
            for (INT32 transition = 0; transition < state.StateTransitionTable.GetItemCount(); ++transition)
                TransitionNames.insert(state.StateTransitionTable[transition].TransitionName.GetCharacters());
        }
        ClearPendingError();
    }

    if (system.HasInputFile(PRIMITIVE_TEXT(GAME_HUD_PANEL::LAYOUT_FILE_NAME)))
    {
        DATA_PROBLEM_COLLECTOR collector;
        // The names come from the layout as the interface loader reads it. When no interface
        // loads, the set stays empty and an interface step is accepted only for "ALL".
        DISPLAY_USER_INTERFACE_REF user_interface =
            LoadUserInterface(PRIMITIVE_TEXT(GAME_HUD_PANEL::LAYOUT_FILE_NAME));
        for (INT32 index = 0;
             user_interface.Get() != nullptr && index < user_interface->ControlTable.GetItemCount(); ++index)
            if (const DISPLAY_CONTROL *control = user_interface->ControlTable[index].Get())
                HudControlNames.insert(control->Name.GetCharacters());
        ClearPendingError();
    }
}

void LESSON_CHECK::CheckLesson(INT32 lesson_index)
{
    const PRIMITIVE_TEXT file_name = GetLessonFileName(lesson_index);
    SourcePath = LESSON_SOURCE_FOLDER + std::string(file_name.GetCharacters());

    // The game's load, its faults collected.
    {
        DATA_PROBLEM_COLLECTOR collector;
        COUNTED_REF_TO_<GAME_LESSON> lesson(new GAME_LESSON);
        lesson->Load(file_name, nullptr);
        for (const std::string &problem : collector.TakeProblems())
            if (problem.find(LESSON_NO_GRAPH_WARNING) == std::string::npos)
                Report.AddSourceError(SourcePath, 0, "the game's lesson reader reports " + problem);
        if (lesson->GetStepCount() == 0)
            Report.AddSourceError(SourcePath, 0, "the lesson has no step: it would end as it starts");
        ClearPendingError();
    }

    // The steps, read with the game's grammar.
    PRIMITIVE_TEXT text;
    // Lines are counted in this preprocessed text, not in the raw file. A failure ends the check
    // of this lesson without a further report, since the load above has read the same file.
    if (!SCRIPT_PREPROCESSOR().PreprocessFileToText(text, file_name) || IsErrorPending())
    {
        ClearPendingError();
        return;
    }
    // Makes sure that the last step ends with a line break, even when the file does not. The
    // pointer is taken after the append, because appending may move the characters.
    text.AppendCharacter('\n');
    Text = text.GetCharacters();
    COUNTED_REF_TO_<PARSED_NODE> tree;
    const char *error_position = nullptr;
    if (!Grammar.BuildTree(tree, error_position, Text) || tree.IsNull())
    {
        ClearPendingError();
        // Falls back on the start of the text when the grammar gives no usable position.
        const char *rest = error_position == nullptr || error_position < Text ? Text : error_position;
        // Blank space must be skipped first: FindIntegerForReal looks at the first line alone, so
        // a rest starting with a line break would give it no words, and the fault would carry the
        // line before the statement.
        while (*rest != '\0' && std::isspace(static_cast<unsigned char>(*rest)) != 0)
            ++rest;
        // Adds an explanation only for a number without its decimal point. For another syntax
        // fault this adds nothing, and the problems collected from the game's load stand alone.
        const std::string reason = DATA_LESSON_CHECKER::FindIntegerForReal(rest);
        if (!reason.empty())
            Report.AddSourceError(SourcePath, GetLessonLine(Text, rest),
                                  "the lesson grammar reads no further: " + reason);
        return;
    }
    CheckSteps(*tree);
    Text = nullptr;
}

void LESSON_CHECK::CheckSteps(const PARSED_NODE &tree)
{
    const GAME_LESSON_GRAMMAR &g = Grammar;
    // Each node is matched with the step rules in turn; a node of another rule is passed over, but
    // its children are still visited.
    VisitLessonNodes(
        tree,
        [&](const PARSED_NODE &node)
        {
            if (node.IsOfRule(g.TextStep) || node.IsOfRule(g.ContinueStep))
                CheckLabel(node, GetLessonParameter(node, g.Label, g.LabelName), "the text");
            else if (node.IsOfRule(g.AudioStep))
                CheckAudio(node, GetLessonParameter(node, g.Resource, g.ResourceName));
            else if (node.IsOfRule(g.TechniqueStep))
            {
                // The failure message is optional, so an absent one is no fault.
                const std::string message = GetLessonParameter(node, g.FailureMessage, g.LabelName);
                if (!message.empty())
                    CheckLabel(node, message, "the failure message");
                // The node is looked for as well, because an absent Name reads as "" and std::atoi
                // would turn that into 0. A step without a Name is thus left alone, and one with a
                // number is judged by GetTechniquePathIndex, where a negative result means
                // unknown.
                const std::string name = GetLessonParameter(node, g.IndexedName, g.IntIndex);
                if (PARSED_NODE::FindChildOfRule(&node, g.IndexedName) != nullptr &&
                    GAME_LESSON_GRAMMAR::GetTechniquePathIndex(std::atoi(name.c_str())) < 0)
                    AddError(node, "the Technique step's Name " + name +
                                       " is no lesson technique number (0 to " +
                                       std::to_string(GAME_LESSON_GRAMMAR::LESSON_TECHNIQUE_COUNT - 1) + ")");
            }
            else if (node.IsOfRule(g.ChangeStateStep))
            {
                // Judged as text: "8" fails by its character, "10" by its length, and a missing
                // name by being empty.
                const std::string name = GetLessonParameter(node, g.IndexedName, g.IntIndex);
                if (name.size() > 1 || name.empty() || name[0] > '7')
                    AddError(node, "the State step's Name " + name + " is no match state number (0 to 7)");
            }
            else if (node.IsOfRule(g.PlayStateChartTechniqueStep) && ItHasGraph)
            {
                // A step can name several transitions: the first stands directly below it, the
                // further ones each inside an additional-name node. All the children are walked,
                // so each wrong name gets its own fault.
                for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr;
                     child = child->GetNextSibling())
                {
                    const PARSED_NODE *name_node = child;
                    if (child->IsOfRule(g.AdditionalStateChartNodeName))
                        name_node = PARSED_NODE::FindChildOfRule(child, g.StateChartNodeName);
                    else if (!child->IsOfRule(g.StateChartNodeName))
                        continue;
                    const std::string name = name_node == nullptr ? "" : name_node->GetText().GetCharacters();
                    if (!name.empty() && TransitionNames.count(name) == 0)
                        AddError(node, "the pair-state graph has no transition " + name +
                                           " (a transition is named <state>_TO_<state>)");
                }
            }
            else if (node.IsOfRule(g.PauseAtAnimationPercentageStep) && ItHasGraph)
            {
                // Compared with the states, not the transitions. A missing name is reported here
                // too, unlike in the step above.
                const PARSED_NODE *name_node = PARSED_NODE::FindChildOfRule(&node, g.StateChartNodeName);
                const std::string name = name_node == nullptr ? "" : name_node->GetText().GetCharacters();
                if (StateNames.count(name) == 0)
                    AddError(node, "the pair-state graph has no state " + name + " to pause in");
            }
            else if (node.IsOfRule(g.InterfaceStep))
            {
                const std::string name = GetLessonParameter(node, g.Label, g.LabelName);
                if (name != ALL_SCORE_CONTROLS && HudControlNames.count(name) == 0)
                    AddError(node, "the HUD's layout " + std::string(GAME_HUD_PANEL::LAYOUT_FILE_NAME) +
                                       " has no control " + name);
            }
        });
}

void LESSON_CHECK::CheckLabel(const PARSED_NODE &step, const std::string &label, const char *what)
{
    // Gathers all the languages that lack the label, so one label gives one fault, with the names
    // separated by commas.
    std::string missing;
    for (const auto &language : Languages)
        if (!language->HasText(label))
            missing += (missing.empty() ? "" : ", ") + language->Name;
    if (!missing.empty())
        AddError(step,
                 std::string(what) + " " + label + " is in no lesson or language dictionary of " + missing);
}

void LESSON_CHECK::CheckAudio(const PARSED_NODE &step, const std::string &resource)
{
    // A missing voice does not end the check; the subtitles are still compared, so one run shows
    // both faults.
    if (!HasVoiceFile(resource + ".wav"))
        AddError(step, "the voice " + resource + ".wav is not in PC/" +
                           GetSlashPath(DATA_LESSON_CHECKER::VOICE_ARCHIVE));
    // Stops at 0 in French, as there is no count to hold the other languages to. Otherwise each
    // language must match it: 3 lines in French and 2 in another give one fault for that other
    // language.
    const INT32 french_count = Languages.empty() ? 0 : Languages[0]->GetSubtitleLineCount(resource);
    if (french_count == 0)
    {
        AddError(step, "the Audio step's resource " + resource + " has no subtitle " + resource +
                           "_0: it would show no subtitles");
        return;
    }
    for (const auto &language : Languages)
    {
        const INT32 count = language->GetSubtitleLineCount(resource);
        if (count != french_count)
            AddError(step, "the subtitles of " + resource + " have " + std::to_string(count) + " lines in " +
                               language->Name + ", " + std::to_string(french_count) + " in French");
    }
}

void LESSON_CHECK::AddError(const PARSED_NODE &node, const std::string &what)
{
    // The node's span must point into Text, which holds because the tree was built from it.
    Report.AddSourceError(SourcePath, Text == nullptr ? 0 : GetLessonLine(Text, node.GetSpan().Begin), what);
}

bool LESSON_CHECK::HasVoiceFile(const std::string &file_name) const
{
    // The archive path is compared as written in VOICE_ARCHIVE, with its backslash, and the entry
    // by its whole name, case included. Without that archive in the list, each voice counts as
    // missing.
    for (const DATA_PACK &pack : Packs.GetPacks())
    {
        if (pack.Path != DATA_LESSON_CHECKER::VOICE_ARCHIVE)
            continue;
        for (const PAK_ARCHIVE_ENTRY &entry : pack.Entries)
            if (file_name == entry.LogicalFileName.GetCharacters())
                return true;
    }
    return false;
}
} // namespace

bool DATA_LESSON_CHECKER::Check(DATA_REPORT &report, const DATA_PACK_LIST &packs)
{
    // Compares the count before and after, so faults that other checks have already put in the
    // report do not make this one fail.
    const INT32 error_count = report.GetErrorCount();
    LESSON_CHECK(report, packs).Run();
    return report.GetErrorCount() == error_count;
}

std::string DATA_LESSON_CHECKER::FindIntegerForReal(const std::string &rest)
{
    // Takes the text up to the first line break, or all of it when there is none. A word starting
    // with "--" ends the words, so numbers in a trailing comment are not judged.
    std::istringstream line(rest.substr(0, rest.find('\n')));
    std::vector<std::string> words;
    for (std::string word; line >> word && word.compare(0, 2, "--") != 0;)
        words.push_back(word);
    // An optional minus sign, then digits alone: "2" and "-5" pass, "2.0" fails at its point, and
    // "-" fails because nothing follows the sign.
    const auto is_integer = [](const std::string &word)
    {
        const size_t start = !word.empty() && word[0] == '-' ? 1 : 0;
        return word.size() > start &&
               std::all_of(word.begin() + INT32(start), word.end(),
                           [](char character) { return std::isdigit(character) != 0; });
    };
    // "Level" is judged only on a line that starts with one of these two words; elsewhere a whole
    // number after it is not taken for the fault.
    const bool it_sets_a_level = !words.empty() && (words[0] == "SetStamina" || words[0] == "SetQuality");
    // Writing the bound as index + 1 keeps it right for an empty line, where size() - 1 would wrap
    // round. A keyword at the end of the line has no value and is not looked at.
    for (size_t index = 0; index + 1 < words.size(); ++index)
    {
        const std::string &keyword = words[index];
        const bool it_reads_a_real = keyword == "Duration" || keyword == "SubtitleDuration" ||
                                     keyword == "Delay" || keyword == "Value" ||
                                     (keyword == "Level" && it_sets_a_level);
        if (it_reads_a_real && is_integer(words[index + 1]))
            return keyword + " " + words[index + 1] + " is no real: write " + words[index + 1] + ".0";
    }
    // The pauses' last number is a real too.
    if (!words.empty() &&
        (words[0] == "PauseAtAnimationPercentage" || words[0] == "PauseMiniGameAtPercentage") &&
        words.size() >= 3 && is_integer(words[2]))
        return words[0] + "'s fraction " + words[2] + " is no real: write " + words[2] + ".0";
    return "";
}
