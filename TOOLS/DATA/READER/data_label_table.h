#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "TOOLS/DATA/READER/data_text_cell.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// One row of a label table: the label and its texts, one per column.
struct DATA_LABEL_ROW
{
    std::string Label;
    // The row's line in its file.
    INT32 Line = 0;
    // The texts, in column order.
    std::vector<DATA_TEXT_CELL> Cells;
};

// One label of the code's list, with the names of the arguments the code passes.
struct DATA_CODE_LABEL
{
    std::string Label;
    INT32 Line = 0;
    std::vector<std::string> Arguments;
};

// The texts the player reads, from the sources of the data folder:
// - "TEXT/labels.tsv": tab-separated, header "label french english dutch german italian
//   spanish", one row per label; French and English are always written, an empty cell of the
//   other languages takes the English text;
// - "TEXT/buttons.tsv": header "label gameplay platform key", the button names of the two button
//   dictionaries, which do not depend on the language, and the key of one player's keyboard
//   ("PlayerAlone" of keyboard_configuration.txt) that gives the button, whose caption the
//   gameplay name is;
// - "TEXT/key_caps.tsv": header "code caption", the caption of each keyboard key code from 1 to
//   255;
// - "TEXT/code_labels.txt": every label the code looks up by a fixed text, one per line, then
//   a tab and the names of the arguments the code passes, blank-separated; "#" starts a comment
//   line;
// - "LAYOUT/layout_labels.txt", when present: every label the layouts show, one per line;
// - "TEXT/tutorial.tsv", when present: the lesson dictionary, with the columns and cell rules of
//   labels.tsv; its texts take no markers and no button references (the lesson dictionary loads
//   alone), refer only to its own earlier rows, and its labels are in neither other table;
// - "TEXT/english_fallback.txt", when present: the cells of labels.tsv and tutorial.tsv that
//   stay empty, "label language reason" tab-separated, each a Dutch, German, Italian or Spanish
//   cell that is empty; with the list, an empty cell it does not name is an error;
// - "TEXT/proper_names.txt", when present: "label reason" tab-separated, the labels whose texts
//   may read as the label itself (a judo term, a name, a label named after its own word); any
//   other text equal to its label is an error, a label name shown for want of a translation.
// Every listed label has a row of labels.tsv or buttons.tsv and every row of labels.tsv is
// listed, every row of buttons.tsv listed or referred to by a text; no label
// is in both tables, since a language's file would hide the button dictionary's text. A button
// reference "[label]" in a text of labels.tsv names a row of buttons.tsv. Blank lines and lines
// beginning with "#" are skipped in every file.
class DATA_LABEL_TABLE
{
public:
    static constexpr const char *LABEL_FILE_PATH = "TEXT/labels.tsv";
    static constexpr const char *BUTTON_FILE_PATH = "TEXT/buttons.tsv";
    static constexpr const char *KEY_CAPTION_FILE_PATH = "TEXT/key_caps.tsv";
    static constexpr const char *CODE_LABEL_FILE_PATH = "TEXT/code_labels.txt";
    static constexpr const char *LAYOUT_LABEL_FILE_PATH = "LAYOUT/layout_labels.txt";
    static constexpr const char *TUTORIAL_FILE_PATH = "TEXT/tutorial.tsv";
    static constexpr const char *FALLBACK_FILE_PATH = "TEXT/english_fallback.txt";
    static constexpr const char *PROPER_NAME_FILE_PATH = "TEXT/proper_names.txt";
    // The languages, in the order of the columns of labels.tsv; the first two are always
    // written.
    static constexpr INT32 LANGUAGE_COUNT = 6;
    static const char *const LANGUAGE_NAMES[LANGUAGE_COUNT];
    static constexpr INT32 FRENCH = 0;
    static constexpr INT32 ENGLISH = 1;
    // The button dictionaries, in the order of the columns of buttons.tsv.
    static constexpr INT32 BUTTON_DICTIONARY_COUNT = 2;
    static const char *const BUTTON_DICTIONARY_NAMES[BUTTON_DICTIONARY_COUNT];
    // The column of buttons.tsv's cells that names the button's key.
    static constexpr INT32 BUTTON_KEY_COLUMN = BUTTON_DICTIONARY_COUNT;
    // The label whose text the selection screens fill with a judoka's level marks
    // (IsStatisticsTemplate).
    static constexpr const char *STATISTICS_TEMPLATE_LABEL = "PROFILE_LOADING_STATS_LEFT_1";
    // What a text of that label must be.
    static constexpr const char *STATISTICS_TEMPLATE_RULE =
        "is no template of six groups of six characters, the first four of each '0' or '1', at least 34 "
        "characters";

    // Reads the files; every error of a file is reported, file and line, before the
    // answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);

    // The text of the row in the language: its own cell, or the English cell when that is
    // empty, with a reference replaced by the referred row's text in the same language.
    std::u16string GetText(INT32 row_index, INT32 language) const;
    // The text the language's dictionary holds for the row once loaded after the button
    // dictionary (index into BUTTON_DICTIONARY_NAMES): GetText with each button reference
    // replaced by that dictionary's text of the button.
    std::u16string GetShownText(INT32 row_index, INT32 language, INT32 button_dictionary) const;
    // Tells whether the language shows the row in English because its cell is empty.
    bool IsInEnglish(INT32 row_index, INT32 language) const;
    // Tells whether the language shows the row of tutorial.tsv in English.
    bool IsTutorialInEnglish(INT32 row_index, INT32 language) const;
    // The text of the row of tutorial.tsv in the language, as GetText.
    std::u16string GetTutorialText(INT32 row_index, INT32 language) const;

    // Adds the dictionary files to the table: "<language>_dictionary.txt" for each language and
    // "<button dictionary>_dictionary.txt" for each button dictionary, UTF-16 little-endian
    // after the byte-order mark, each row a "[label]" line followed by its text's lines (or
    // its "=[label]" reference line), in table order; with tutorial.tsv, the lesson dictionaries
    // "<language>_tutorial_dictionary.txt" alike. Notes, for each language that shows texts in
    // English, how many labels (and lesson texts) it leaves untranslated, and in one note the
    // languages that translate every text.
    void WriteDictionaries(DATA_GENERATED_FILE_TABLE &table, DATA_REPORT &report) const;

    // The rows of labels.tsv, in order.
    const std::vector<DATA_LABEL_ROW> &GetLabelRows() const { return LabelRows; }
    // The rows of buttons.tsv, in order.
    const std::vector<DATA_LABEL_ROW> &GetButtonRows() const { return ButtonRows; }
    // Tells whether the data folder has tutorial.tsv.
    bool HasTutorialTable() const { return ItHasTutorialTable; }
    // The rows of tutorial.tsv, in order.
    const std::vector<DATA_LABEL_ROW> &GetTutorialRows() const { return TutorialRows; }
    // The index of the row of tutorial.tsv of the label; -1 when none.
    INT32 FindTutorialRow(const std::string &label) const;
    // The caption of the key code; null when key_caps.tsv has none.
    const std::u16string *FindKeyCaption(INT32 code) const;
    // The listed label of the text; null when the code does not look it up.
    const DATA_CODE_LABEL *FindCodeLabel(const std::string &label) const;
    // The labels of layout_labels.txt, in order.
    const std::vector<DATA_CODE_LABEL> &GetLayoutLabels() const { return LayoutLabels; }
    // The layout label of the text; null when no layout shows it.
    const DATA_CODE_LABEL *FindLayoutLabel(const std::string &label) const;

private:
    // Reads a tab-separated table with the header into rows, reporting every bad row.
    bool ReadTable(DATA_REPORT &report, const DATA_FOLDER &data_folder, const char *path,
                   const std::vector<std::string> &header, std::vector<DATA_LABEL_ROW> &rows) const;
    // Reads key_caps.tsv, reporting every bad row.
    bool ReadKeyCaptions(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Reads a list of labels (code_labels.txt, whose labels may take arguments, or
    // layout_labels.txt) into the labels, reporting every bad line.
    static bool ReadLabelList(DATA_REPORT &report, const DATA_FOLDER &data_folder, const char *path,
                              bool it_takes_arguments, std::vector<DATA_CODE_LABEL> &labels);
    // Reports the rules that tie the rows together: written texts, references to earlier
    // rows, labels listed and rows for listed labels, markers, the statistics template.
    bool CheckRows(DATA_REPORT &report) const;
    // The rules of one row of labels.tsv.
    void CheckLabelRow(DATA_REPORT &report, size_t index) const;
    // Reports the row's missing texts and references to nothing; whether its texts are whole.
    bool CheckLabelCells(DATA_REPORT &report, size_t index) const;
    // Reports the row's texts whose markers are not the arguments the code passes (none for a
    // label only layouts look up), and a statistics template that breaks its rule.
    void CheckLabelMarkers(DATA_REPORT &report, size_t index, const DATA_CODE_LABEL *code_label) const;
    // The rules of one row of buttons.tsv.
    void CheckButtonRow(DATA_REPORT &report, const DATA_LABEL_ROW &row) const;
    // Reports the rules of tutorial.tsv's rows.
    bool CheckTutorialRows(DATA_REPORT &report) const;
    // Reads english_fallback.txt and proper_names.txt when present, reporting every bad line.
    bool ReadExceptionLists(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Reports, for the row of the table's file, an empty cell english_fallback.txt does not list
    // (when it is present) and a text equal to the label that proper_names.txt does not list.
    void CheckRowTexts(DATA_REPORT &report, const char *path, const std::vector<DATA_LABEL_ROW> &rows,
                       const std::map<std::string, INT32> &row_indexes, size_t index) const;
    // The text of the row in the language of the rows, with their row indexes by label.
    static std::u16string GetRowText(const std::vector<DATA_LABEL_ROW> &rows,
                                     const std::map<std::string, INT32> &row_indexes, INT32 row_index,
                                     INT32 language);
    // The dictionary file of the cells of one column of the rows (or, for an empty cell, of the
    // fallback column; -1 for none).
    static PRIMITIVE_UINT8_ARRAY MakeDictionaryFile(const std::vector<DATA_LABEL_ROW> &rows, INT32 column,
                                                    INT32 fallback_column);

    std::vector<DATA_LABEL_ROW> LabelRows;
    std::vector<DATA_LABEL_ROW> ButtonRows;
    std::vector<DATA_LABEL_ROW> TutorialRows;
    bool ItHasTutorialTable = false;
    std::vector<DATA_CODE_LABEL> CodeLabels;
    std::vector<DATA_CODE_LABEL> LayoutLabels;
    // The caption of each key code.
    std::map<INT32, std::u16string> KeyCaptions;
    // Row index of each label of labels.tsv.
    std::map<std::string, INT32> LabelRowIndexes;
    // Row index of each label of buttons.tsv.
    std::map<std::string, INT32> ButtonRowIndexes;
    // Row index of each label of tutorial.tsv.
    std::map<std::string, INT32> TutorialRowIndexes;
    bool ItHasFallbackList = false;
    // The line of english_fallback.txt of each listed label and language.
    std::map<std::pair<std::string, INT32>, INT32> FallbackLines;
    // The line of proper_names.txt of each listed label.
    std::map<std::string, INT32> ProperNameLines;
};
