/*
 * Reads tab-separated tables of texts in six languages, checks them against each other and turns
 * them into dictionary files of 16-bit characters. Read must come first: it loads the tables and
 * lists, maps labels to row positions, then loads the exception lists and runs the checks, which
 * need those maps. Problems go to the shared DATA_REPORT, and a step tells whether it failed by
 * comparing the error count before and after. The text getters follow references and fall back on
 * English with the rules that the checks enforce. WriteDictionaries uses the loaded rows to fill
 * the table of generated files.
 */
#include "TOOLS/DATA/READER/data_label_table.h"

#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <set>

// The order is that of the language columns in the tables, so a position here is also an index
// into a row's Cells. It also carries a rule: languages up to ENGLISH must have their own text,
// and those after it may take the English one.
const char *const DATA_LABEL_TABLE::LANGUAGE_NAMES[LANGUAGE_COUNT] = {"french", "english", "dutch",
                                                                      "german", "italian", "spanish"};
// Same order as the first two cells of a button row, since WriteDictionaries uses one number both
// as the index here and as the column to write.
const char *const DATA_LABEL_TABLE::BUTTON_DICTIONARY_NAMES[BUTTON_DICTIONARY_COUNT] = {"gameplay_buttons",
                                                                                        "platform_buttons"};

namespace
{
// The names as a reader lists them: "a", "a and b", "a, b and c".
std::string JoinNames(const std::vector<std::string> &names)
{
    std::string joined;
    for (size_t index = 0; index < names.size(); ++index)
        joined += (index == 0 ? "" : index + 1 == names.size() ? " and " : ", ") + names[index];
    return joined;
}

// Ends in a colon and a blank because the refused label is appended to it. Both ReadTable and
// ReadLabelList report with it.
constexpr const char *LABEL_RULE =
    "a label is printable ASCII without \"[\", \"]\" or a blank at its start: ";

// An argument name: lower-case letters, digits and '_'.
bool IsArgumentName(const std::string &name)
{
    if (name.empty())
        return false;
    for (const char character : name)
    {
        if (!((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9') ||
              character == '_'))
            return false;
    }
    return true;
}

// The names written as markers: "{a} {b}", or "none".
std::string GetMarkerList(const std::set<std::string> &names)
{
    // The set is sorted, so two lists in one message show their names in the same order and can be
    // compared by eye: "count" and "name" give "{count} {name}".
    std::string list;
    for (const std::string &name : names)
        list += (list.empty() ? "{" : " {") + name + "}";
    return list.empty() ? "none" : list;
}

// Writes the low byte first, whatever the byte order of the machine: U+FEFF becomes FF FE, and 'A'
// becomes 41 00.
void AppendUnit(PRIMITIVE_UINT8_ARRAY &bytes, char16_t unit)
{
    *static_cast<UINT8 *>(bytes.AddItem()) = UINT8(unit & 0xFF);
    *static_cast<UINT8 *>(bytes.AddItem()) = UINT8(unit >> 8);
}

// A line ends in a single line feed unit, without a carriage return.
void AppendLine(PRIMITIVE_UINT8_ARRAY &bytes, const std::u16string &line)
{
    for (const char16_t unit : line)
        AppendUnit(bytes, unit);
    AppendUnit(bytes, u'\n');
}

// Turns each byte into one unit, which is right for ASCII labels and names but does not decode
// UTF-8. The step through unsigned char keeps a byte such as E9 at 00E9, where a signed char would
// be extended to FFE9.
std::u16string Widen(const std::string &text)
{
    std::u16string result;
    for (const char character : text)
        result.push_back(char16_t(static_cast<unsigned char>(character)));
    return result;
}
} // namespace

// Returns true only if every file was read and every check passed. It empties the tables first, so
// a second call does not add to the rows of the first.
bool DATA_LABEL_TABLE::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    LabelRows.clear();
    ButtonRows.clear();
    TutorialRows.clear();
    TutorialRowIndexes.clear();
    CodeLabels.clear();
    LayoutLabels.clear();
    KeyCaptions.clear();
    LabelRowIndexes.clear();
    ButtonRowIndexes.clear();
    std::vector<std::string> label_header = {"label"};
    label_header.insert(label_header.end(), LANGUAGE_NAMES, LANGUAGE_NAMES + LANGUAGE_COUNT);
    const std::vector<std::string> button_header = {"label", "gameplay", "platform", "key"};
    // The results are kept in variables instead of being joined with &&, so that a fault in one
    // file does not stop the others from being read and one run reports the errors of all of them.
    const bool it_reads_labels = ReadTable(report, data_folder, LABEL_FILE_PATH, label_header, LabelRows);
    const bool it_reads_buttons = ReadTable(report, data_folder, BUTTON_FILE_PATH, button_header, ButtonRows);
    const bool it_reads_code_labels =
        ReadLabelList(report, data_folder, CODE_LABEL_FILE_PATH, true, CodeLabels);
    // The layout list is optional: without the file LayoutLabels stays empty and this counts as
    // read. The tutorial table below is treated the same way, but its presence is also kept for
    // WriteDictionaries.
    const bool it_reads_layout_labels =
        !data_folder.HasFile(LAYOUT_LABEL_FILE_PATH) ||
        ReadLabelList(report, data_folder, LAYOUT_LABEL_FILE_PATH, false, LayoutLabels);
    const bool it_reads_key_captions = ReadKeyCaptions(report, data_folder);
    ItHasTutorialTable = data_folder.HasFile(TUTORIAL_FILE_PATH);
    const bool it_reads_tutorial =
        !ItHasTutorialTable || ReadTable(report, data_folder, TUTORIAL_FILE_PATH, label_header, TutorialRows);
    // The checks start only from tables that were read whole. ReadTable keeps a row even if one of
    // its cells did not parse, and this return keeps such rows away from the code below.
    if (!it_reads_labels || !it_reads_buttons || !it_reads_code_labels || !it_reads_layout_labels ||
        !it_reads_key_captions || !it_reads_tutorial)
        return false;
    // The maps hold positions in the row vectors, so rows must not be added, removed or reordered
    // after this point. ReadTable has already refused duplicates, so no emplace is lost here.
    for (size_t index = 0; index < LabelRows.size(); ++index)
        LabelRowIndexes.emplace(LabelRows[index].Label, INT32(index));
    for (size_t index = 0; index < ButtonRows.size(); ++index)
        ButtonRowIndexes.emplace(ButtonRows[index].Label, INT32(index));
    for (size_t index = 0; index < TutorialRows.size(); ++index)
        TutorialRowIndexes.emplace(TutorialRows[index].Label, INT32(index));
    // Has to stand between the maps and the checks: it looks its labels up in the maps, and
    // CheckRowTexts uses the lists it fills.
    if (!ReadExceptionLists(report, data_folder))
        return false;
    // Stored first so that the tutorial rows are checked, and their errors reported, even when the
    // other rows have failed.
    const bool it_has_good_rows = CheckRows(report);
    return CheckTutorialRows(report) && it_has_good_rows;
}

// Reads two optional lists: texts that may stay empty and be shown in English, and labels whose
// text may equal the label. Both are stored with their line numbers, so that later errors can
// point into the list. A faulty line is reported and skipped, and the rest is still read.
bool DATA_LABEL_TABLE::ReadExceptionLists(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    FallbackLines.clear();
    ProperNameLines.clear();
    // Without this file an empty text is no error in CheckRowTexts; with it, even with no entries
    // in it, each empty text after English has to be listed.
    ItHasFallbackList = data_folder.HasFile(FALLBACK_FILE_PATH);
    const INT32 error_count = report.GetErrorCount();
    const auto is_label = [&](const std::string &label)
    { return LabelRowIndexes.count(label) != 0 || TutorialRowIndexes.count(label) != 0; };
    for (const char *path : {FALLBACK_FILE_PATH, PROPER_NAME_FILE_PATH})
    {
        // Compares pointers, not characters. That works because the loop goes over the same
        // constants.
        const bool it_is_fallback = path == FALLBACK_FILE_PATH;
        std::vector<std::string> lines;
        if (!data_folder.HasFile(path))
            continue;
        if (!data_folder.ReadLines(report, path, lines))
            return false;
        for (size_t index = 0; index < lines.size(); ++index)
        {
            const INT32 line = INT32(index + 1);
            if (IsSkippedLine(lines[index]))
                continue;
            const std::vector<std::string> fields = SplitAtTabs(lines[index]);
            const size_t field_count = it_is_fallback ? 3 : 2;
            // The reason is required: a last field that is empty or only blanks is refused like a
            // wrong number of fields. The count is tested first, so fields.back() has a field to
            // look at.
            if (fields.size() != field_count || fields.back().find_first_not_of(' ') == std::string::npos)
            {
                report.AddSourceError(path, line,
                                      it_is_fallback
                                          ? "a line is a label, a tab, a language, a tab and the reason"
                                          : "a line is a label, a tab and the reason");
                continue;
            }
            if (!is_label(fields[0]))
            {
                report.AddSourceError(path, line,
                                      "no row of DATA/" + std::string(LABEL_FILE_PATH) + " or DATA/" +
                                          TUTORIAL_FILE_PATH + ": " + fields[0]);
                continue;
            }
            if (!it_is_fallback)
            {
                const auto [found, it_is_new] = ProperNameLines.emplace(fields[0], line);
                if (!it_is_new)
                    report.AddSourceError(path, line,
                                          "label already on line " + std::to_string(found->second) + ": " +
                                              fields[0]);
                continue;
            }
            // The search starts just after English, so "french" and "english" are refused like an
            // unknown name: these two may not fall back.
            const auto name =
                std::find(LANGUAGE_NAMES + ENGLISH + 1, LANGUAGE_NAMES + LANGUAGE_COUNT, fields[1]);
            if (name == LANGUAGE_NAMES + LANGUAGE_COUNT)
            {
                report.AddSourceError(path, line,
                                      "a language that takes the English text is dutch, german, italian or "
                                      "spanish: " +
                                          fields[1]);
                continue;
            }
            // The distance from the start of the array is the language number: "dutch" gives 2,
            // the index of its cell in a row.
            const INT32 language = INT32(name - LANGUAGE_NAMES);
            // The key is the label together with the language, so a label may be listed once for
            // each language that lacks its text.
            const auto [found, it_is_new] = FallbackLines.emplace(std::make_pair(fields[0], language), line);
            if (!it_is_new)
                report.AddSourceError(path, line,
                                      "the " + fields[1] + " text of " + fields[0] + " already on line " +
                                          std::to_string(found->second));
        }
    }
    return report.GetErrorCount() == error_count;
}

// Compares the texts of one row with the exception lists, for the label table as well as the
// tutorial table. The callers run it only on a row that passed their own cell checks, so its
// references lead to earlier rows of the same table.
void DATA_LABEL_TABLE::CheckRowTexts(DATA_REPORT &report, const char *path,
                                     const std::vector<DATA_LABEL_ROW> &rows,
                                     const std::map<std::string, INT32> &row_indexes, size_t index) const
{
    const DATA_LABEL_ROW &row = rows[index];
    for (INT32 language = 0; language < LANGUAGE_COUNT; ++language)
    {
        const DATA_TEXT_CELL &cell = row.Cells[size_t(language)];
        const std::string text_name =
            std::string("the ") + LANGUAGE_NAMES[language] + " text of " + row.Label;
        const auto listed = FallbackLines.find(std::make_pair(row.Label, language));
        // An empty French or English text is left to the callers, which report it as missing
        // whether or not there is a list.
        if (language > ENGLISH && ItHasFallbackList && cell.IsEmpty() && listed == FallbackLines.end())
            report.AddSourceError(path, row.Line,
                                  text_name + " is empty, and DATA/" + FALLBACK_FILE_PATH +
                                      " does not list it: write it");
        // Keeps the list from going stale: once a text is written, its entry is an error, reported
        // at the line of the list and not at that of the table.
        if (!cell.IsEmpty() && listed != FallbackLines.end())
            report.AddSourceError(FALLBACK_FILE_PATH, listed->second,
                                  text_name + " is written: take it off the list");
        // Compares the text after following references, so a reference to a row whose text equals
        // this label is caught too. Empty cells are left out, because GetRowText would return the
        // English text and blame it on another language.
        if (!cell.IsEmpty() && ProperNameLines.count(row.Label) == 0 &&
            GetRowText(rows, row_indexes, INT32(index), language) == Widen(row.Label))
            report.AddSourceError(path, row.Line,
                                  text_name + " is the label itself; a proper name is listed in DATA/" +
                                      PROPER_NAME_FILE_PATH);
    }
}

// Holds the tutorial rows to stricter rules than the label rows: their texts may contain neither
// button references nor markers, and their references stay within this table.
bool DATA_LABEL_TABLE::CheckTutorialRows(DATA_REPORT &report) const
{
    const INT32 error_count = report.GetErrorCount();
    for (size_t index = 0; index < TutorialRows.size(); ++index)
    {
        const DATA_LABEL_ROW &row = TutorialRows[index];
        // Counted per row, apart from the count for the whole table, so that a fault in one row
        // does not keep CheckRowTexts from the next.
        const INT32 row_error_count = report.GetErrorCount();
        const auto add_error = [&](const std::string &what)
        { report.AddSourceError(TUTORIAL_FILE_PATH, row.Line, what); };
        if (LabelRowIndexes.count(row.Label) != 0 || ButtonRowIndexes.count(row.Label) != 0)
            add_error("a label of DATA/" + std::string(LABEL_FILE_PATH) + " or DATA/" + BUTTON_FILE_PATH +
                      ", which the lesson dictionary would hide: " + row.Label);
        for (INT32 language = 0; language < LANGUAGE_COUNT; ++language)
        {
            const DATA_TEXT_CELL &cell = row.Cells[size_t(language)];
            const std::string text_name =
                std::string("the ") + LANGUAGE_NAMES[language] + " text of " + row.Label;
            const auto referred = TutorialRowIndexes.find(cell.Reference);
            std::vector<std::string> markers;
            std::string error;
            GetTextMarkers(markers, error, cell.Text);
            // The tests form one chain, so a cell gets at most one error. A reference must lead to
            // an earlier row: the row at index 4 may refer to index 3, but not to 4 or 5.
            // GetRowText relies on this order to come to an end.
            if (cell.IsEmpty() && language <= ENGLISH)
                add_error(std::string("the ") + LANGUAGE_NAMES[language] + " text is missing: " + row.Label);
            else if (cell.IsReference() &&
                     (referred == TutorialRowIndexes.end() || referred->second >= INT32(index)))
                add_error(text_name + " refers to no earlier row of this table: =[" + cell.Reference + "]");
            else if (cell.HasButtonReferences())
                add_error(text_name + " names a button, which the lesson dictionary cannot show: [" +
                          cell.ButtonReferences[0] + "]");
            else if (!markers.empty())
                add_error(text_name + " has a marker, and the lessons pass no argument: {" + markers[0] +
                          "}");
        }
        if (report.GetErrorCount() == row_error_count)
            CheckRowTexts(report, TUTORIAL_FILE_PATH, TutorialRows, TutorialRowIndexes, index);
    }
    return report.GetErrorCount() == error_count;
}

// Reads a table whose first line must equal the header exactly, in names and order. A line with a
// wrong cell count, a bad label or a repeated label is reported and left out, and reading goes on.
// The rows keep the order of the file, on which the rule about earlier rows depends.
bool DATA_LABEL_TABLE::ReadTable(DATA_REPORT &report, const DATA_FOLDER &data_folder, const char *path,
                                 const std::vector<std::string> &header,
                                 std::vector<DATA_LABEL_ROW> &rows) const
{
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, path, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    if (lines.empty() || SplitAtTabs(lines[0]) != header)
    {
        std::string expected;
        for (const std::string &name : header)
            expected += (expected.empty() ? "" : " ") + name;
        report.AddSourceError(path, 1, "the first line names the tab-separated columns: " + expected);
        return false;
    }
    std::map<std::string, INT32> label_lines;
    for (size_t index = 1; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        if (IsSkippedLine(lines[index]))
            continue;
        const std::vector<std::string> fields = SplitAtTabs(lines[index]);
        if (fields.size() != header.size())
        {
            report.AddSourceError(path, line,
                                  "expected " + std::to_string(header.size()) +
                                      " tab-separated cells, found " + std::to_string(fields.size()));
            continue;
        }
        DATA_LABEL_ROW row;
        row.Label = fields[0];
        row.Line = line;
        if (!IsDictionaryLabel(row.Label))
        {
            report.AddSourceError(path, line, LABEL_RULE + row.Label);
            continue;
        }
        const auto [found, it_is_new] = label_lines.emplace(row.Label, line);
        if (!it_is_new)
        {
            report.AddSourceError(
                path, line, "label already on line " + std::to_string(found->second) + ": " + row.Label);
            continue;
        }
        // The label column gets no cell, so each cell sits one place before its column: in the
        // button table "gameplay" is cell 0, "platform" 1 and "key" 2.
        row.Cells.resize(header.size() - 1);
        for (size_t column = 1; column < header.size(); ++column)
        {
            std::string error;
            if (!row.Cells[column - 1].Parse(error, fields[column]))
                report.AddSourceError(path, line,
                                      "the " + header[column] + " text of " + row.Label + ": " + error);
        }
        // Added even if a cell failed to parse, so that the other columns and rows still get their
        // errors. The false result then stops Read before the row is used.
        rows.push_back(row);
    }
    return report.GetErrorCount() == error_count;
}

// Fills KeyCaptions from a required file of key codes and captions. Captions go in while the lines
// are read, but only from rows that pass all tests.
bool DATA_LABEL_TABLE::ReadKeyCaptions(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, KEY_CAPTION_FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    if (lines.empty() || SplitAtTabs(lines[0]) != std::vector<std::string>{"code", "caption"})
    {
        report.AddSourceError(KEY_CAPTION_FILE_PATH, 1,
                              "the first line names the tab-separated columns: code caption");
        return false;
    }
    for (size_t index = 1; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        if (IsSkippedLine(lines[index]))
            continue;
        const std::vector<std::string> fields = SplitAtTabs(lines[index]);
        INT32 code = 0;
        DATA_TEXT_CELL caption;
        std::string error;
        std::vector<std::string> markers;
        // The order matters: the field count is tested before fields[0] is used, and the range
        // only after the number was read. Codes 1 and 255 are accepted, 0 and 256 are refused.
        if (fields.size() != 2 || !ReadSourceInteger(code, fields[0]) || code < 1 || code > 255)
            report.AddSourceError(KEY_CAPTION_FILE_PATH, line,
                                  "a row is a key code from 1 to 255, a tab and its caption");
        else if (!caption.Parse(error, fields[1]) || caption.IsEmpty() || caption.IsReference() ||
                 caption.HasButtonReferences() || !GetTextMarkers(markers, error, caption.Text) ||
                 !markers.empty())
            report.AddSourceError(KEY_CAPTION_FILE_PATH, line,
                                  "the caption of key " + fields[0] +
                                      " is written out, without reference or marker" +
                                      (error.empty() ? "" : ": " + error));
        else if (!KeyCaptions.emplace(code, caption.Text).second)
            report.AddSourceError(KEY_CAPTION_FILE_PATH, line, "key code already captioned: " + fields[0]);
    }
    return report.GetErrorCount() == error_count;
}

// Reads a list without a header line: a label, then optionally a tab and argument names separated
// by blanks or tabs. "Score", a tab and "count name" give the label "Score" with the arguments
// "count" and "name".
bool DATA_LABEL_TABLE::ReadLabelList(DATA_REPORT &report, const DATA_FOLDER &data_folder, const char *path,
                                     bool it_takes_arguments, std::vector<DATA_CODE_LABEL> &labels)
{
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, path, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    std::map<std::string, INT32> label_lines;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        if (IsSkippedLine(lines[index]))
            continue;
        DATA_CODE_LABEL code_label;
        code_label.Line = line;
        const size_t tab = lines[index].find('\t');
        // Without a tab, find returns npos and substr takes the whole line as the label.
        code_label.Label = lines[index].substr(0, tab);
        if (!IsDictionaryLabel(code_label.Label))
        {
            report.AddSourceError(path, line, LABEL_RULE + code_label.Label);
            continue;
        }
        const auto [found, it_is_new] = label_lines.emplace(code_label.Label, line);
        if (!it_is_new)
        {
            report.AddSourceError(path, line,
                                  "label already on line " + std::to_string(found->second) + ": " +
                                      code_label.Label);
            continue;
        }
        const std::string arguments = tab == std::string::npos ? std::string() : lines[index].substr(tab + 1);
        // Blanks and tabs after the label are allowed even in a list without arguments; anything
        // else there is refused.
        if (!it_takes_arguments && arguments.find_first_not_of(" \t") != std::string::npos)
        {
            report.AddSourceError(path, line, "a label of this list takes no arguments: " + code_label.Label);
            continue;
        }
        size_t start = 0;
        // Takes one name per round. For the last name end is npos, and a search that starts at
        // npos finds nothing, which ends the loop.
        while ((start = arguments.find_first_not_of(" \t", start)) != std::string::npos)
        {
            const size_t end = arguments.find_first_of(" \t", start);
            const std::string name =
                arguments.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!IsArgumentName(name))
                report.AddSourceError(path, line,
                                      "an argument name is lower-case letters, digits and '_': " + name);
            // A badly written name is kept as well, which does no harm because its error makes the
            // function return false and Read give up.
            code_label.Arguments.push_back(name);
            start = end;
        }
        labels.push_back(code_label);
    }
    return report.GetErrorCount() == error_count;
}

// Checks the tables in both directions: CheckLabelRow and CheckButtonRow look for rows that
// nothing uses, and the last loop for labels that the code or a layout uses but that have no row.
bool DATA_LABEL_TABLE::CheckRows(DATA_REPORT &report) const
{
    const INT32 error_count = report.GetErrorCount();
    for (size_t index = 0; index < LabelRows.size(); ++index)
        CheckLabelRow(report, index);
    for (const DATA_LABEL_ROW &row : ButtonRows)
        CheckButtonRow(report, row);
    for (const auto &[path, labels] : {std::make_pair(CODE_LABEL_FILE_PATH, &CodeLabels),
                                       std::make_pair(LAYOUT_LABEL_FILE_PATH, &LayoutLabels)})
        for (const DATA_CODE_LABEL &code_label : *labels)
        {
            // A row in either table will do. The tutorial table does not count here.
            if (LabelRowIndexes.count(code_label.Label) == 0 && ButtonRowIndexes.count(code_label.Label) == 0)
                report.AddSourceError(path, code_label.Line,
                                      "no row of DATA/" + std::string(LABEL_FILE_PATH) + " or DATA/" +
                                          BUTTON_FILE_PATH + ": " + code_label.Label);
        }
    return report.GetErrorCount() == error_count;
}

// Runs the checks of one label row, from its own cells to its use. The texts and markers are
// checked only if the cells are whole, because those checks resolve references.
void DATA_LABEL_TABLE::CheckLabelRow(DATA_REPORT &report, size_t index) const
{
    const DATA_LABEL_ROW &row = LabelRows[index];
    const auto button = ButtonRowIndexes.find(row.Label);
    if (button != ButtonRowIndexes.end())
        report.AddSourceError(
            LABEL_FILE_PATH, row.Line,
            "a button label, which the button dictionaries define (DATA/" + std::string(BUTTON_FILE_PATH) +
                " line " + std::to_string(ButtonRows[size_t(button->second)].Line) + "): " + row.Label);
    const bool it_is_whole = CheckLabelCells(report, index);
    if (it_is_whole)
        CheckRowTexts(report, LABEL_FILE_PATH, LabelRows, LabelRowIndexes, index);
    const DATA_CODE_LABEL *code_label = FindCodeLabel(row.Label);
    // Returns after this error because an unused label has no arguments to compare its markers
    // with.
    if (code_label == nullptr && FindLayoutLabel(row.Label) == nullptr)
    {
        report.AddSourceError(LABEL_FILE_PATH, row.Line,
                              "neither the code nor a layout looks up such a label (DATA/" +
                                  std::string(CODE_LABEL_FILE_PATH) + ", DATA/" + LAYOUT_LABEL_FILE_PATH +
                                  "): " + row.Label);
        return;
    }
    // code_label is null here when only a layout uses the label; CheckLabelMarkers then expects no
    // markers.
    if (it_is_whole)
        CheckLabelMarkers(report, index, code_label);
}

// Returns false if a required text is missing or a reference leads nowhere. It goes through all
// languages before returning, so one run reports each faulty cell of the row.
bool DATA_LABEL_TABLE::CheckLabelCells(DATA_REPORT &report, size_t index) const
{
    const DATA_LABEL_ROW &row = LabelRows[index];
    bool it_is_whole = true;
    for (INT32 language = 0; language < LANGUAGE_COUNT; ++language)
    {
        const DATA_TEXT_CELL &cell = row.Cells[size_t(language)];
        // English has to be there because it is the text that later languages fall back on; French
        // has to be there too, as it has no fallback.
        if (cell.IsEmpty() && language <= ENGLISH)
        {
            report.AddSourceError(LABEL_FILE_PATH, row.Line,
                                  std::string("the ") + LANGUAGE_NAMES[language] +
                                      " text is missing: " + row.Label);
            it_is_whole = false;
        }
        const auto referred = LabelRowIndexes.find(cell.Reference);
        // An equal index is refused too, so a row cannot refer to itself, and two rows cannot
        // refer to each other.
        if (cell.IsReference() && (referred == LabelRowIndexes.end() || referred->second >= INT32(index)))
        {
            report.AddSourceError(LABEL_FILE_PATH, row.Line,
                                  std::string("the ") + LANGUAGE_NAMES[language] + " text of " + row.Label +
                                      " refers to no earlier row: =[" + cell.Reference + "]");
            it_is_whole = false;
        }
    }
    // GetShownText puts nothing in the place of an unknown button, so a wrong name would quietly
    // leave a gap in the text if it were not reported here.
    for (INT32 language = 0; language < LANGUAGE_COUNT; ++language)
        for (const std::string &button : row.Cells[size_t(language)].ButtonReferences)
            if (ButtonRowIndexes.count(button) == 0)
            {
                report.AddSourceError(LABEL_FILE_PATH, row.Line,
                                      std::string("the ") + LANGUAGE_NAMES[language] + " text of " +
                                          row.Label + " refers to no row of DATA/" + BUTTON_FILE_PATH +
                                          ": [" + button + "]");
                it_is_whole = false;
            }
    return it_is_whole;
}

// Compares the markers of each text with the arguments the code passes. It looks at the text after
// fallback and references, so a wrong English text is reported again under each language that
// takes it.
void DATA_LABEL_TABLE::CheckLabelMarkers(DATA_REPORT &report, size_t index,
                                         const DATA_CODE_LABEL *code_label) const
{
    const DATA_LABEL_ROW &row = LabelRows[index];
    const std::set<std::string> arguments =
        code_label == nullptr
            ? std::set<std::string>()
            : std::set<std::string>(code_label->Arguments.begin(), code_label->Arguments.end());
    for (INT32 language = 0; language < LANGUAGE_COUNT; ++language)
    {
        if (row.Label == STATISTICS_TEMPLATE_LABEL && !IsStatisticsTemplate(GetText(INT32(index), language)))
            report.AddSourceError(LABEL_FILE_PATH, row.Line,
                                  std::string("the ") + LANGUAGE_NAMES[language] + " text of " + row.Label +
                                      " " + STATISTICS_TEMPLATE_RULE);
        std::vector<std::string> markers;
        std::string error;
        GetTextMarkers(markers, error, GetText(INT32(index), language));
        // Sets ignore order and repetition, so a translation may move a marker or use it twice:
        // "{count} of {count}" matches the single argument "count". A marker that is left out or
        // added is an error.
        const std::set<std::string> marker_set(markers.begin(), markers.end());
        if (marker_set != arguments)
            report.AddSourceError(LABEL_FILE_PATH, row.Line,
                                  std::string("the ") + LANGUAGE_NAMES[language] + " text of " + row.Label +
                                      " has the markers " + GetMarkerList(marker_set) + ", the code passes " +
                                      GetMarkerList(arguments));
    }
}

// Checks the two texts and the key of a button, and that something uses it.
void DATA_LABEL_TABLE::CheckButtonRow(DATA_REPORT &report, const DATA_LABEL_ROW &row) const
{
    for (INT32 column = 0; column < BUTTON_DICTIONARY_COUNT; ++column)
    {
        const DATA_TEXT_CELL &cell = row.Cells[size_t(column)];
        std::vector<std::string> markers;
        std::string error;
        GetTextMarkers(markers, error, cell.Text);
        // GetShownText inserts the button text as it stands, without looking for references or
        // markers in it, so it must be plain text.
        if (cell.IsEmpty() || cell.IsReference() || cell.HasButtonReferences() || !markers.empty())
            report.AddSourceError(BUTTON_FILE_PATH, row.Line,
                                  std::string("the ") + (column == 0 ? "gameplay" : "platform") +
                                      " text of " + row.Label +
                                      " is written out, without reference or marker");
    }
    const std::u16string &key = row.Cells[size_t(BUTTON_KEY_COLUMN)].Text;
    // The empty key needs its own test, because all_of is true for an empty range.
    if (key.empty() || !std::all_of(key.begin(), key.end(),
                                    [](char16_t character)
                                    {
                                        return (character >= u'A' && character <= u'Z') ||
                                               (character >= u'a' && character <= u'z') ||
                                               (character >= u'0' && character <= u'9');
                                    }))
        report.AddSourceError(BUTTON_FILE_PATH, row.Line,
                              "the key of " + row.Label +
                                  " is the name of a PlayerAlone key of "
                                  "keyboard_configuration.txt");
    // True if a cell of the label row, in whichever language, names this button; a mention in a
    // single translation is enough.
    const auto refers_to_button = [&](const DATA_LABEL_ROW &label_row)
    {
        return std::any_of(label_row.Cells.begin(), label_row.Cells.end(),
                           [&](const DATA_TEXT_CELL &cell)
                           {
                               return std::find(cell.ButtonReferences.begin(), cell.ButtonReferences.end(),
                                                row.Label) != cell.ButtonReferences.end();
                           });
    };
    if (FindCodeLabel(row.Label) == nullptr &&
        std::none_of(LabelRows.begin(), LabelRows.end(), refers_to_button))
        report.AddSourceError(BUTTON_FILE_PATH, row.Line,
                              "neither the code looks up (DATA/" + std::string(CODE_LABEL_FILE_PATH) +
                                  ") nor a text refers to such a button: " + row.Label);
}

std::u16string DATA_LABEL_TABLE::GetText(INT32 row_index, INT32 language) const
{
    return GetRowText(LabelRows, LabelRowIndexes, row_index, language);
}

std::u16string DATA_LABEL_TABLE::GetTutorialText(INT32 row_index, INT32 language) const
{
    return GetRowText(TutorialRows, TutorialRowIndexes, row_index, language);
}

// Gives the text of a cell after fallback and references. The indexes are not checked, so
// row_index and language must be in range. Each step goes to a smaller row index, so the recursion
// ends; a reference that breaks this rule is not followed, and the cell's own Text is returned.
std::u16string DATA_LABEL_TABLE::GetRowText(const std::vector<DATA_LABEL_ROW> &rows,
                                            const std::map<std::string, INT32> &row_indexes, INT32 row_index,
                                            INT32 language)
{
    const DATA_LABEL_ROW &row = rows[size_t(row_index)];
    const bool it_is_in_english = language > ENGLISH && row.Cells[size_t(language)].IsEmpty();
    const DATA_TEXT_CELL &cell = it_is_in_english ? row.Cells[ENGLISH] : row.Cells[size_t(language)];
    const auto referred = row_indexes.find(cell.Reference);
    if (!cell.IsReference() || referred == row_indexes.end() || referred->second >= row_index)
        return cell.Text;
    // Goes on in the language asked for, even if the reference came from the English cell. If an
    // empty Dutch cell takes the English "=[Exit]", the result is the Dutch text of "Exit" where
    // there is one.
    return GetRowText(rows, row_indexes, referred->second, language);
}

// Returns -1 for an unknown label, which has to be tested before the result is passed to
// GetTutorialText.
INT32 DATA_LABEL_TABLE::FindTutorialRow(const std::string &label) const
{
    const auto found = TutorialRowIndexes.find(label);
    return found == TutorialRowIndexes.end() ? -1 : found->second;
}

// Gives the text with each "[label]" replaced by the button text from the chosen column, 0 for
// gameplay or 1 for platform. In "Press [Jump] now" the bracket opens at 6 and closes at 11:
// "Press " is copied, the text of "Jump" added, and copying goes on from 12.
std::u16string DATA_LABEL_TABLE::GetShownText(INT32 row_index, INT32 language, INT32 button_dictionary) const
{
    const std::u16string text = GetText(row_index, language);
    std::u16string shown;
    size_t start = 0;
    for (size_t open = text.find(u'['); open != std::u16string::npos; open = text.find(u'[', start))
    {
        const size_t close = text.find(u']', open);
        std::string label;
        for (size_t position = open + 1; position < close; ++position)
            label.push_back(char(text[position]));
        shown.append(text, start, open - start);
        const auto button = ButtonRowIndexes.find(label);
        if (button != ButtonRowIndexes.end())
            shown += ButtonRows[size_t(button->second)].Cells[size_t(button_dictionary)].Text;
        // The search goes on in the original text, so an inserted button text is not searched
        // itself.
        start = close + 1;
    }
    shown.append(text, start, std::u16string::npos);
    return shown;
}

// Looks only at the row's own cell: a cell with a reference does not count as English, even if the
// row it leads to falls back.
bool DATA_LABEL_TABLE::IsInEnglish(INT32 row_index, INT32 language) const
{
    return language > ENGLISH && LabelRows[size_t(row_index)].Cells[size_t(language)].IsEmpty();
}

bool DATA_LABEL_TABLE::IsTutorialInEnglish(INT32 row_index, INT32 language) const
{
    return language > ENGLISH && TutorialRows[size_t(row_index)].Cells[size_t(language)].IsEmpty();
}

// Adds the dictionary files to the table under their file names, and notes in the report how far
// each language after English is translated. It uses the rows as Read left them.
void DATA_LABEL_TABLE::WriteDictionaries(DATA_GENERATED_FILE_TABLE &table, DATA_REPORT &report) const
{
    std::vector<std::string> translated_languages;
    for (INT32 language = 0; language < LANGUAGE_COUNT; ++language)
    {
        // French and English pass -1, which means no fallback column.
        table[std::string(LANGUAGE_NAMES[language]) + "_dictionary.txt"] =
            MakeDictionaryFile(LabelRows, language, language > ENGLISH ? ENGLISH : -1);
        if (ItHasTutorialTable)
            table[std::string(LANGUAGE_NAMES[language]) + "_tutorial_dictionary.txt"] =
                MakeDictionaryFile(TutorialRows, language, language > ENGLISH ? ENGLISH : -1);
        if (language <= ENGLISH)
            continue;
        INT32 english_count = 0;
        for (size_t index = 0; index < LabelRows.size(); ++index)
            english_count += IsInEnglish(INT32(index), language) ? 1 : 0;
        INT32 lesson_count = 0;
        for (size_t index = 0; index < TutorialRows.size(); ++index)
            lesson_count += IsTutorialInEnglish(INT32(index), language) ? 1 : 0;
        // A language with nothing left to translate gets no note of its own; its name is kept for
        // the joint note after the loop.
        if (english_count == 0 && lesson_count == 0)
        {
            translated_languages.push_back(LANGUAGE_NAMES[language]);
            continue;
        }
        // Builds, for instance, "dutch: 3 of 120 labels and 0 of 40 lesson texts untranslated,
        // shown in English"; the part about lessons appears only if there is a tutorial table.
        std::string note = std::string(LANGUAGE_NAMES[language]) + ": " + std::to_string(english_count) +
                           " of " + std::to_string(LabelRows.size()) + " labels";
        if (ItHasTutorialTable)
            note += " and " + std::to_string(lesson_count) + " of " + std::to_string(TutorialRows.size()) +
                    " lesson texts";
        note += " untranslated, shown in English";
        if (ItHasFallbackList)
            note += std::string(" as DATA/") + FALLBACK_FILE_PATH + " allows";
        report.AddNote(note);
    }
    if (!translated_languages.empty())
    {
        // One note for all complete languages, such as "german and italian: all 120 labels and 40
        // lesson texts translated".
        std::string note =
            JoinNames(translated_languages) + ": all " + std::to_string(LabelRows.size()) + " labels";
        if (ItHasTutorialTable)
            note += " and " + std::to_string(TutorialRows.size()) + " lesson texts";
        report.AddNote(note + " translated");
    }
    // Only the two text columns become dictionaries; the key column is not written.
    for (INT32 column = 0; column < BUTTON_DICTIONARY_COUNT; ++column)
        table[std::string(BUTTON_DICTIONARY_NAMES[column]) + "_dictionary.txt"] =
            MakeDictionaryFile(ButtonRows, column, -1);
}

// Returns null if the label is not in the list. The pointer leads into CodeLabels, so it must not
// be kept across another Read, which clears that vector.
const DATA_CODE_LABEL *DATA_LABEL_TABLE::FindCodeLabel(const std::string &label) const
{
    const auto same_label = [&](const DATA_CODE_LABEL &code_label) { return code_label.Label == label; };
    const auto found = std::find_if(CodeLabels.begin(), CodeLabels.end(), same_label);
    return found == CodeLabels.end() ? nullptr : &*found;
}

// Returns null for a code without a caption. The pointer leads into KeyCaptions and is lost when
// Read clears the map.
const std::u16string *DATA_LABEL_TABLE::FindKeyCaption(INT32 code) const
{
    const auto found = KeyCaptions.find(code);
    return found == KeyCaptions.end() ? nullptr : &found->second;
}

const DATA_CODE_LABEL *DATA_LABEL_TABLE::FindLayoutLabel(const std::string &label) const
{
    const auto same_label = [&](const DATA_CODE_LABEL &layout_label) { return layout_label.Label == label; };
    const auto found = std::find_if(LayoutLabels.begin(), LayoutLabels.end(), same_label);
    return found == LayoutLabels.end() ? nullptr : &*found;
}

// Writes two lines for each row, the label in brackets and then its text, in the order of the
// rows. An empty cell takes the fallback column; with a fallback_column of -1 it becomes an empty
// line.
PRIMITIVE_UINT8_ARRAY DATA_LABEL_TABLE::MakeDictionaryFile(const std::vector<DATA_LABEL_ROW> &rows,
                                                           INT32 column, INT32 fallback_column)
{
    PRIMITIVE_UINT8_ARRAY bytes;
    // The byte order mark has to be the first unit of the file, as it shows a reader that the low
    // byte comes first.
    AppendUnit(bytes, u'\xFEFF');
    for (const DATA_LABEL_ROW &row : rows)
    {
        AppendLine(bytes, u"[" + Widen(row.Label) + u"]");
        const DATA_TEXT_CELL &own = row.Cells[size_t(column)];
        const DATA_TEXT_CELL &cell =
            own.IsEmpty() && fallback_column >= 0 ? row.Cells[size_t(fallback_column)] : own;
        // A reference is written as a reference and not resolved, so it takes effect in the
        // language of this file, as in GetRowText. Since it leads to an earlier row, its target
        // already stands above it in the file.
        if (cell.IsReference())
            AppendLine(bytes, u"=[" + Widen(cell.Reference) + u"]");
        else
            AppendLine(bytes, cell.Text);
    }
    return bytes;
}
