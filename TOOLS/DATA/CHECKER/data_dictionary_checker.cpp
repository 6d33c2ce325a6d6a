/*
 * Loads the game's dictionaries through the engine's own classes and compares their labels and
 * texts with the label tables. Check runs CheckLanguage for each pairing of button dictionary and
 * language, then the lesson dictionaries if there is a tutorial table, then the key captions if
 * the keyboard file is found. No loaded dictionary is passed from one step to the next; what they
 * share is the report, whose error count gives the result. Pending engine errors are cleared after
 * a failed load, so that it is not held against the next one.
 */
#include "TOOLS/DATA/CHECKER/data_dictionary_checker.h"

#include "COMMON/EXECUTION/game_input.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/data_problem_collector.h"
#include "TOOLS/DATA/data_report.h"

#include <set>

namespace
{
// Copies the text by its count, not up to a terminator, so a zero character inside would be kept.
// The cast relies on the engine's characters being 16 bits wide.
std::u16string GetString(const FOREIGN_TEXT &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.GetCharacters()),
                          size_t(text.GetCharacterCount()));
}

// The labels the loaded dictionary holds, repeats included.
std::multiset<std::string> GetDictionaryLabels(FOREIGN_DICTIONARY &dictionary)
{
    // A multiset, so that a label loaded twice differs from one listed once.
    std::multiset<std::string> labels;
    PRIMITIVE_HASH_ITERATOR iterator;
    dictionary.StartIteration(iterator);
    // A null node marks the end; the iterator has to advance before the next node is fetched.
    for (auto *node = FOREIGN_DICTIONARY::GetIteratorNode(iterator); node != nullptr;
         dictionary.AdvanceIterator(iterator), node = FOREIGN_DICTIONARY::GetIteratorNode(iterator))
        labels.insert(node->GetKey().GetNameCharacters());
    return labels;
}

// Checks one language loaded after one button dictionary.
void CheckLanguage(DATA_REPORT &report, const DATA_LABEL_TABLE &labels, INT32 language,
                   INT32 button_dictionary)
{
    const std::string place = std::string(DATA_LABEL_TABLE::LANGUAGE_NAMES[language]) + " after " +
                              DATA_LABEL_TABLE::BUTTON_DICTIONARY_NAMES[button_dictionary];
    // A new system for each pairing, so that no text of an earlier language or button dictionary
    // can hide a missing one.
    COUNTED_REF_TO_<FOREIGN_SYSTEM> system(new FOREIGN_SYSTEM());
    // The shared dictionary is named before the language is set, because setting the language is
    // what loads.
    system->SetSharedDictionaryName(
        PRIMITIVE_TEXT(DATA_LABEL_TABLE::BUTTON_DICTIONARY_NAMES[button_dictionary]));
    system->SetLanguage(PRIMITIVE_NAME(DATA_LABEL_TABLE::LANGUAGE_NAMES[language]));
    if (IsErrorPending() || system->GetCurrentLanguage() == nullptr)
    {
        // The message is read before the error is cleared. The return is needed too: the checks
        // below use the current language, which may be null here.
        report.AddRunError("PC", place + " does not load: " +
                                     (IsErrorPending() ? GetPendingError()->GetMessage() : "no language"));
        ClearPendingError();
        return;
    }

    // The loaded dictionary holds language and button labels together, so both tables are added up
    // before comparing.
    std::multiset<std::string> expected;
    for (const DATA_LABEL_ROW &row : labels.GetLabelRows())
        expected.insert(row.Label);
    for (const DATA_LABEL_ROW &row : labels.GetButtonRows())
        expected.insert(row.Label);
    if (GetDictionaryLabels(system->GetCurrentLanguage()->GetTranslator().GetDictionary()) != expected)
        report.AddRunError("PC", place + ": the labels are not those of DATA/" +
                                     DATA_LABEL_TABLE::LABEL_FILE_PATH + " and DATA/" +
                                     DATA_LABEL_TABLE::BUTTON_FILE_PATH);

    const std::vector<DATA_LABEL_ROW> &rows = labels.GetLabelRows();
    for (size_t index = 0; index < rows.size(); ++index)
    {
        const std::u16string text =
            GetString(system->GetTranslation(PRIMITIVE_NAME(rows[index].Label.c_str())));
        // The expected text depends on the button dictionary as well as the language, which is why
        // each language is checked once per button dictionary.
        if (text != labels.GetShownText(INT32(index), language, button_dictionary))
            report.AddRunError(
                "PC", place + ": " + rows[index].Label + " translates to other text than DATA/" +
                          DATA_LABEL_TABLE::LABEL_FILE_PATH + " line " + std::to_string(rows[index].Line));
        // Tests the text that was loaded, not the table's, so a template damaged on its way into
        // the game is noticed.
        if (rows[index].Label == DATA_LABEL_TABLE::STATISTICS_TEMPLATE_LABEL && !IsStatisticsTemplate(text))
            report.AddRunError("PC", place + ": " + rows[index].Label + " " +
                                         DATA_LABEL_TABLE::STATISTICS_TEMPLATE_RULE);
        std::vector<std::string> markers;
        std::string error;
        GetTextMarkers(markers, error, text);
        const DATA_CODE_LABEL *code_label = labels.FindCodeLabel(rows[index].Label);
        // A label without a code entry gets an empty set, so any marker in its text is an error.
        const std::set<std::string> arguments =
            code_label == nullptr
                ? std::set<std::string>()
                : std::set<std::string>(code_label->Arguments.begin(), code_label->Arguments.end());
        // Compared as sets: order and repeats do not count. A text using one marker twice matches
        // a single argument of that name, while an argument the text leaves out is an error.
        if (std::set<std::string>(markers.begin(), markers.end()) != arguments)
            report.AddRunError("PC", place + ": the markers of " + rows[index].Label +
                                         " are not the arguments the code passes");
    }
    for (const DATA_LABEL_ROW &row : labels.GetButtonRows())
    {
        // Button texts have one cell per button dictionary and none per language, so the same text
        // is expected in each language.
        if (GetString(system->GetTranslation(PRIMITIVE_NAME(row.Label.c_str()))) !=
            row.Cells[size_t(button_dictionary)].Text)
            report.AddRunError("PC", place + ": " + row.Label + " translates to other text than DATA/" +
                                         DATA_LABEL_TABLE::BUTTON_FILE_PATH + " line " +
                                         std::to_string(row.Line));
    }
}
// Checks the lesson dictionary of each language, loaded as the lessons load it: exactly the rows
// of tutorial.tsv, each with its text.
void CheckLessonDictionaries(DATA_REPORT &report, const DATA_LABEL_TABLE &labels)
{
    // Built once, since each language must hold the same labels.
    std::multiset<std::string> expected;
    for (const DATA_LABEL_ROW &row : labels.GetTutorialRows())
        expected.insert(row.Label);
    for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
    {
        const std::string file_name =
            std::string(DATA_LABEL_TABLE::LANGUAGE_NAMES[language]) + "_tutorial_dictionary.txt";
        // A missing file is reported and skipped, so the remaining languages are still checked.
        if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT(file_name.c_str())))
        {
            report.AddRunError("PC", "the lessons load " + file_name + ", which the game does not find");
            continue;
        }
        FOREIGN_DICTIONARY dictionary;
        dictionary.Load(PRIMITIVE_TEXT(file_name.c_str()));
        if (IsErrorPending())
            report.AddRunError("PC", file_name + " does not load: " + GetPendingError()->GetMessage());
        // Cleared even though the checks go on: after a failed load the labels and texts are still
        // compared with whatever was loaded, so one bad file can give several errors.
        ClearPendingError();
        if (GetDictionaryLabels(dictionary) != expected)
            report.AddRunError("PC", file_name + ": the labels are not those of DATA/" +
                                         DATA_LABEL_TABLE::TUTORIAL_FILE_PATH);
        const std::vector<DATA_LABEL_ROW> &rows = labels.GetTutorialRows();
        for (size_t index = 0; index < rows.size(); ++index)
        {
            // The row index ties the label to its text in this language, so both must come from
            // the same table.
            if (GetString(dictionary.GetTranslation(PRIMITIVE_NAME(rows[index].Label.c_str()))) !=
                labels.GetTutorialText(INT32(index), language))
                report.AddRunError("PC", file_name + ": " + rows[index].Label +
                                             " holds other text than DATA/" +
                                             DATA_LABEL_TABLE::TUTORIAL_FILE_PATH + " line " +
                                             std::to_string(rows[index].Line));
        }
    }
}

// Checks that each button's gameplay name is the caption of the key that one player's keyboard
// gives it, read as the game reads keyboard_configuration.txt (a key the file lacks keeps its
// default).
void CheckKeyCaptions(DATA_REPORT &report, const DATA_LABEL_TABLE &labels)
{
    {
        // The file's own faults are the configuration check's.
        const DATA_PROBLEM_COLLECTOR collector;
        // Has to run before the loop, whose key codes come from the configuration read here.
        GAME_INPUT::ReadKeyboardConfiguration();
    }
    for (const DATA_LABEL_ROW &row : labels.GetButtonRows())
    {
        std::string key;
        // Narrowed one character at a time, which preserves plain ASCII key names only.
        for (const char16_t character : row.Cells[size_t(DATA_LABEL_TABLE::BUTTON_KEY_COLUMN)].Text)
            key.push_back(char(character));
        const INT32 button = GAME_INPUT::FindKeyButton(key.c_str());
        const std::u16string *caption = nullptr;
        const INT32 code = GAME_INPUT::GetKeyCode(GAME_INPUT::PLAYER_ALONE_TABLE, button);
        // The order of the tests matters: the second one fills in the caption, so the last can
        // dereference it.
        if (button == NO_INDEX)
            report.AddSourceError(DATA_LABEL_TABLE::BUTTON_FILE_PATH, row.Line,
                                  "the keyboard has no key " + key);
        else if ((caption = labels.FindKeyCaption(code)) == nullptr)
            report.AddSourceError(DATA_LABEL_TABLE::BUTTON_FILE_PATH, row.Line,
                                  "DATA/" + std::string(DATA_LABEL_TABLE::KEY_CAPTION_FILE_PATH) +
                                      " has no caption of the key code " + std::to_string(code) + " of " +
                                      key);
        else if (*caption != row.Cells[0].Text)
            report.AddSourceError(DATA_LABEL_TABLE::BUTTON_FILE_PATH, row.Line,
                                  "the gameplay text of " + row.Label + " is not the caption of the key " +
                                      key + " of PlayerAlone (code " + std::to_string(code) + ")");
    }
}
} // namespace

// True only if this call added no error; errors already in the report do not count.
bool DATA_DICTIONARY_CHECKER::Check(DATA_REPORT &report, const DATA_LABEL_TABLE &labels)
{
    const INT32 error_count = report.GetErrorCount();
    for (INT32 button_dictionary = 0; button_dictionary < DATA_LABEL_TABLE::BUTTON_DICTIONARY_COUNT;
         ++button_dictionary)
    {
        for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
            CheckLanguage(report, labels, language, button_dictionary);
    }
    if (labels.HasTutorialTable())
        CheckLessonDictionaries(report, labels);
    // Without the keyboard file there are no configured keys to compare, so the captions are
    // skipped without an error from here.
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(
            PRIMITIVE_TEXT(GAME_INPUT::KEYBOARD_CONFIGURATION_FILE)))
        CheckKeyCaptions(report, labels);
    return report.GetErrorCount() == error_count;
}
