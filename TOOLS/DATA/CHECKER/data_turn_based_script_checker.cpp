/*
 * Runs the turn-based layout script in a real panel and reports what goes wrong, from loading it
 * to unloading it. The names to try are gathered from the event table, the graph's list and the
 * script's own Lua table, and each screen that exists is then shown and its visible text boxes
 * compared with the label table. Log lines, collected problems and the pending error are drained
 * after each stage, so a fault is blamed on the stage that caused it. Two sets of label and
 * language pairs, shared by the whole run, keep a label used on several screens from being
 * reported again.
 */
#include "TOOLS/DATA/CHECKER/data_turn_based_script_checker.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/PRESENTATION/game_turn_based_event_table.h"
#include "COMMON/PRESENTATION/game_turn_based_hud_panel.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "TOOLS/DATA/CHECKER/data_font_checker.h"
#include "TOOLS/DATA/CHECKER/data_text_fit_checker.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/READER/data_turn_based_graph.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_problem_collector.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include <lua.hpp>

namespace
{
// Where a fault of the script is reported.
constexpr const char *SCRIPT_PLACE = "PC/diza.pak";

// The lines the panel and its script log while the check listens: script failures and
// exhausted pools; the other diagnostics go on to the hook there was.
class LOG_LISTENER
{
public:
    // The hook is a plain function, so what it gathers lives in function-local statics instead of
    // in the object. Two listeners alive at once would therefore share one list of lines and one
    // forward hook.
    LOG_LISTENER() : PreviousHook(SetDiagnosticHook(Receive))
    {
        // The list outlives the listener, so lines that an earlier one never took are dropped
        // here.
        GetLines().clear();
        GetForwardHook() = PreviousHook;
    }
    // Puts back the hook that was there before, so listeners must end in the reverse order of
    // their creation.
    ~LOG_LISTENER() { SetDiagnosticHook(PreviousHook); }
    LOG_LISTENER(const LOG_LISTENER &) = delete;
    LOG_LISTENER &operator=(const LOG_LISTENER &) = delete;

    // Answers the lines logged so far, without their line feed, and forgets them.
    std::vector<std::string> TakeLines()
    {
        // The swap leaves the shared list empty, so a line is handed out once and the next call
        // answers only what was logged since.
        std::vector<std::string> lines;
        lines.swap(GetLines());
        return lines;
    }

private:
    static std::vector<std::string> &GetLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static DIAGNOSTIC_HOOK &GetForwardHook()
    {
        static DIAGNOSTIC_HOOK hook = nullptr;
        return hook;
    }
    static void Receive(DIAGNOSTIC_KIND kind, const char *source_path, INT32 line, const char *log_file,
                        const char *text)
    {
        if (kind == DIAGNOSTIC_KIND::Log)
        {
            std::string logged = text;
            // Strips every line feed at the end, not just one; a text made of line feeds alone is
            // still kept, as an empty line.
            while (!logged.empty() && logged.back() == '\n')
                logged.pop_back();
            GetLines().push_back(logged);
        }
        else if (GetForwardHook() != nullptr)
            GetForwardHook()(kind, source_path, line, log_file, text);
    }

    DIAGNOSTIC_HOOK PreviousHook;
};

// Reports the listener's lines and the collector's problems as faults of what the script did.
void ReportFailures(DATA_REPORT &report, LOG_LISTENER &listener, DATA_PROBLEM_COLLECTOR &collector,
                    const std::string &what)
{
    const std::string prefix = std::string(GAME_TURN_BASED_HUD_PANEL::SCRIPT_FILE_NAME) + " " + what + ": ";
    for (const std::string &line : listener.TakeLines())
        report.AddRunError(SCRIPT_PLACE, prefix + line);
    for (const std::string &problem : collector.TakeProblems())
        report.AddRunError(SCRIPT_PLACE, prefix + problem);
    // The pending error is taken as well as reported, otherwise the next stage would report it
    // again under its own name.
    if (IsErrorPending())
        report.AddRunError(SCRIPT_PLACE, prefix + TakeError());
}

// The labels of the turn-based texts that the script writes out in quotes ("TB_..."), each once.
std::set<std::string> FindNamedLabels(const std::string &text)
{
    std::set<std::string> labels;
    // The search starts at the opening quote. For "TB_OK" in quotes, end stops on the closing
    // quote and the five characters between are kept; "TB_STEP_" in quotes is passed over because
    // its last underscore shows that the script appends the rest.
    for (size_t start = text.find("\"TB_"); start != std::string::npos; start = text.find("\"TB_", start + 1))
    {
        size_t end = start + 1;
        // The cast keeps characters above 127 from reaching the character tests as negative
        // values, for which their result is undefined.
        while (end < text.size() &&
               (std::isupper(UINT8(text[end])) || std::isdigit(UINT8(text[end])) || text[end] == '_'))
            ++end;
        // A label written whole, not the start of one the script completes.
        if (end < text.size() && text[end] == '"' && text[end - 1] != '_')
            labels.insert(text.substr(start + 1, end - start - 1));
    }
    return labels;
}

// The names of the screen list as the script's Lua holds them once it has run: the "Name" of
// every row of its table, in order; none when the script has no such table.
std::vector<std::string> ReadListedNames(const GAME_TURN_BASED_HUD_PANEL &panel)
{
    // Reads the list straight from the Lua stack of the panel's script, which must be left as it
    // was found because the panel goes on using the same thread.
    std::vector<std::string> names;
    const LUA_SCRIPT *script = panel.GetScript();
    lua_State *thread = script != nullptr ? script->GetThread() : nullptr;
    if (thread == nullptr)
        return names;
    // The height of the stack on entry, restored at the end whichever way the loop stops.
    const int top = lua_gettop(thread);
    lua_getfield(thread, LUA_GLOBALSINDEX, DATA_TURN_BASED_GRAPH::TABLE_NAME);
    if (lua_istable(thread, -1))
        for (int index = 1;; ++index)
        {
            // Rows count from 1, as Lua arrays do, and the first index that holds no table ends
            // the list, so a gap hides the rows after it.
            lua_rawgeti(thread, -1, index);
            if (!lua_istable(thread, -1))
                break;
            lua_getfield(thread, -1, "Name");
            // Tests for a true string because Lua also converts numbers on request; a row whose
            // name is a number or missing is skipped without ending the list.
            if (lua_type(thread, -1) == LUA_TSTRING)
                names.push_back(lua_tostring(thread, -1));
            // Drops the name and its row, which brings the list's table back to the top for the
            // next index.
            lua_pop(thread, 2);
        }
    // Also removes what an early stop left behind: the value that was no row, and the table or
    // whatever else the global held.
    lua_settop(thread, top);
    return names;
}

// Reports each language, once per label, whose dictionary holds the English text of a label the
// script uses (its cell of TEXT/labels.tsv left empty): every text of the explanations is
// written in all six languages. The label is known to the table.
void CheckLanguages(DATA_REPORT &report, const DATA_LABEL_TABLE &labels,
                    const std::map<std::string, INT32> &row_indexes, const std::string &label,
                    const std::string &use, std::set<std::pair<std::string, INT32>> &reported)
{
    // Throws for a label the map lacks, so callers look the label up first.
    const INT32 row_index = row_indexes.at(label);
    // The pair enters the set only once the text is known to be the English one. The set serves
    // both the labels named in the text and those shown on screens, so a label that is both is
    // reported at its first use only.
    for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
        if (labels.IsInEnglish(row_index, language) && reported.emplace(label, language).second)
            report.AddRunError(SCRIPT_PLACE, std::string(GAME_TURN_BASED_HUD_PANEL::SCRIPT_FILE_NAME) + " " +
                                                 use + " the label " + label + ", which has no " +
                                                 DATA_LABEL_TABLE::LANGUAGE_NAMES[language] + " text");
}

// Reports a text of the label that, in a language not yet reported for it, runs off the screen
// once its box is fitted to it above the point.
void CheckTextOnScreen(DATA_REPORT &report, const DATA_LABEL_TABLE &labels, GRAPHIC_FONT *font,
                       const std::string &label, const MATH_VECTOR_2 &center_bottom,
                       const std::string &screen, std::set<std::pair<std::string, INT32>> &reported)
{
    const std::vector<DATA_LABEL_ROW> &rows = labels.GetLabelRows();
    // Takes the first row with the label, the same one that the map built in Check keeps for a
    // repeated label.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const DATA_LABEL_ROW &item) { return item.Label == label; });
    if (row == rows.end())
        return;
    const INT32 row_index = INT32(row - rows.begin());
    // A text is measured once per button dictionary, since what is shown, and so its width, may
    // differ between them.
    for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
        for (INT32 dictionary = 0; dictionary < DATA_LABEL_TABLE::BUTTON_DICTIONARY_COUNT; ++dictionary)
        {
            const MATH_VECTOR_2 extent =
                DATA_TEXT_FIT_CHECKER::MeasureText(font, GAME_DISPLAY_CENTERED_TEXT_BOX::FONT_SIZE,
                                                   labels.GetShownText(row_index, language, dictionary));
            // The point is the middle of the box's bottom edge and Y grows downwards. A text 200
            // wide and 120 high at (320, 100) spans 220 to 420 across and -20 to 100 down, so it
            // leaves the screen at the top by 20.
            const REAL32 left = center_bottom.X - 0.5f * extent.X;
            const REAL32 right = center_bottom.X + 0.5f * extent.X;
            const REAL32 top = center_bottom.Y - extent.Y;
            const REAL32 tolerance = DATA_TEXT_FIT_CHECKER::TOLERANCE;
            // The pair is added only after the box has failed the bounds, so a text that fits does
            // not use up its language. Once one dictionary's text has failed, the others of that
            // language stay silent for this label.
            if ((left >= -tolerance && right <= 640.0f + tolerance && top >= -tolerance &&
                 center_bottom.Y <= 480.0f + tolerance) ||
                !reported.emplace(label, language).second)
                continue;
            char box[96];
            std::snprintf(box, sizeof(box), "(%.1f, %.1f) to (%.1f, %.1f)", double(left), double(top),
                          double(right), double(center_bottom.Y));
            // Reported at the label's own line in the table, unlike the script's faults, because
            // the text is what has to be shortened or the screen moved.
            report.AddSourceError(DATA_LABEL_TABLE::LABEL_FILE_PATH, row->Line,
                                  std::string("the ") + DATA_LABEL_TABLE::LANGUAGE_NAMES[language] +
                                      " text of " + label +
                                      " runs off the 640 x 480 screen on the turn-based screen " + screen +
                                      ": its box goes from " + box);
        }
}
} // namespace

bool DATA_TURN_BASED_SCRIPT_CHECKER::Check(DATA_REPORT &report, const DATA_LABEL_TABLE &labels)
{
    // The report may already hold errors of other checks, so the result compares the count before
    // and after instead of testing for zero.
    const INT32 error_count = report.GetErrorCount();
    const std::string file_name = GAME_TURN_BASED_HUD_PANEL::SCRIPT_FILE_NAME;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (!system.HasInputFile(PRIMITIVE_TEXT(file_name.c_str())))
    {
        report.AddRunError(SCRIPT_PLACE, "the game finds no " + file_name);
        return false;
    }
    // The events' screens, then those of the graph's list.
    std::vector<std::string> names(std::begin(GAME_TURN_BASED_EVENT_TABLE::EVENT_NAME_TABLE),
                                   std::end(GAME_TURN_BASED_EVENT_TABLE::EVENT_NAME_TABLE));
    // Marks where the events end: a name at or past this index came from a list, and its missing
    // screen is reported with that source.
    const size_t event_count = names.size();
    for (const DATA_TURN_BASED_NAME &name : DATA_TURN_BASED_GRAPH::ReadMountedNames())
        names.push_back(name.Name);
    // Maps a label to its row index; emplace keeps the first row when a label is repeated.
    std::map<std::string, INT32> label_rows;
    for (size_t row = 0; row < labels.GetLabelRows().size(); ++row)
        label_rows.emplace(labels.GetLabelRows()[row].Label, INT32(row));
    std::set<std::pair<std::string, INT32>> untranslated_labels;

    // Stays null when the font cannot be had, in which case the fit of the texts is not checked.
    GRAPHIC_FONT_REF font;
    {
        // The game's fonts are needed only to fetch this one, which the reference holds beyond the
        // scope.
        const DATA_GAME_FONT_POOL_SCOPE fonts;
        font = GRAPHIC_FONT_POOL::GetInstance().GetFont(
            PRIMITIVE_TEXT(GAME_DISPLAY_CENTERED_TEXT_BOX::FONT_NAME),
            GAME_DISPLAY_CENTERED_TEXT_BOX::FONT_SIZE);
        // A font that fails to load must not show up as a failure of the script's loading.
        ClearPendingError();
    }
    std::set<std::pair<std::string, INT32>> off_screen_texts;

    // Both start before the panel is made so that they hear its loading, and being declared
    // earlier they also outlive it.
    DATA_PROBLEM_COLLECTOR collector;
    LOG_LISTENER listener;
    COUNTED_REF_TO_<GAME_TURN_BASED_HUD_PANEL> panel(new GAME_TURN_BASED_HUD_PANEL);
    panel->AttachPools(nullptr);
    panel->LoadScript(nullptr);
    ReportFailures(report, listener, collector, "loading");
    // Every label the script names in its text, shown or not.
    PRIMITIVE_TEXT script_text;
    // Searches the script's text as well, because a label in a branch that no screen reaches here
    // would otherwise go unchecked.
    if (GAME_TURN_BASED_HUD_PANEL::ReadLayoutScript(script_text))
    {
        for (const std::string &label : FindNamedLabels(script_text.GetCharacters()))
        {
            if (label_rows.count(label) == 0)
                report.AddRunError(SCRIPT_PLACE,
                                   file_name + " names the label " + label + ", which TEXT/labels.tsv lacks");
            else
                CheckLanguages(report, labels, label_rows, label, "names", untranslated_labels);
        }
    }
    // An error left by reading the text would otherwise be charged to the first screen shown.
    ClearPendingError();
    // The names of the screen list as the script's Lua holds them, besides the graph's.
    std::set<std::string> name_set(names.begin(), names.end());
    // Adds only names not yet in the list, so a name known to both the graph and the Lua table is
    // not shown twice for it.
    for (const std::string &name : ReadListedNames(*panel))
        if (name_set.insert(name).second)
            names.push_back(name);
    // The script's entry points are looked up the same way as its screens, by name.
    for (const char *function :
         {GAME_TURN_BASED_HUD_PANEL::INITIALIZE_FUNCTION, GAME_TURN_BASED_HUD_PANEL::NEXT_PANEL_FUNCTION,
          GAME_TURN_BASED_HUD_PANEL::RESTART_FUNCTION})
        if (!panel->HasScreen(PRIMITIVE_TEXT(function)))
            report.AddRunError(SCRIPT_PLACE, file_name + " defines no " + function);
    for (size_t index = 0; index < names.size(); ++index)
    {
        const std::string &name = names[index];
        if (!panel->HasScreen(PRIMITIVE_TEXT(name.c_str())))
        {
            report.AddRunError(SCRIPT_PLACE,
                               file_name + " defines no screen " + name +
                                   (index < event_count ? std::string()
                                                        : std::string(", which ") +
                                                              DATA_TURN_BASED_GRAPH::FILE_NAME + " names"));
            continue;
        }
        // The screen is built for real, so the boxes read below hold what the script has just
        // placed.
        panel->ShowPanel(PRIMITIVE_TEXT(name.c_str()), true);
        ReportFailures(report, listener, collector, "screen " + name);
        for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::TEXT_BOX_COUNT; ++index)
        {
            const GAME_DISPLAY_CENTERED_TEXT_BOX &text_box = panel->GetTextBox(index);
            const std::string label = text_box.TextBox->TextLabel.GetNameCharacters();
            if (!text_box.ItIsVisible || label.empty())
                continue;
            if (label_rows.count(label) == 0)
            {
                report.AddRunError(SCRIPT_PLACE, file_name + " screen " + name + " shows the label " + label +
                                                     ", which TEXT/labels.tsv lacks");
                // An unknown label must not go on to CheckLanguages, whose lookup would throw.
                continue;
            }
            CheckLanguages(report, labels, label_rows, label, "screen " + name + " shows",
                           untranslated_labels);
            if (!font.IsNull())
                CheckTextOnScreen(report, labels, font.Get(), label, text_box.CenterBottomPosition, name,
                                  off_screen_texts);
        }
        // An empty name means that the screen leads to no other; a name given must be a screen of
        // the same script.
        const PRIMITIVE_TEXT &next_name = panel->GetNextPanelName();
        if (next_name.GetCharacterCount() > 0 && !panel->HasScreen(next_name))
            report.AddRunError(SCRIPT_PLACE, file_name + " screen " + name + " names the next screen " +
                                                 next_name.GetCharacters() + ", which it does not define");
    }
    // Unloaded while the listener is still in place, so failures during the unloading are reported
    // too.
    panel->Unload();
    ReportFailures(report, listener, collector, "unloading");
    ClearPendingError();
    return report.GetErrorCount() == error_count;
}
