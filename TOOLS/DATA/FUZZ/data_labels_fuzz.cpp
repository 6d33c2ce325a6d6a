/*
 * Runs the label table reader on arbitrary bytes. ReadDataLabels cuts one input into eight parts
 * at form feeds, writes them as files under DATA in a test folder and reads them back through
 * DATA_FOLDER into a DATA_LABEL_TABLE, whose lookups run when the read succeeds.
 * WriteDataLabelsSeeds supplies the starting inputs, which AppendFiles joins in the same part
 * order, so the two orders must change together. The folder is a static that outlives a run, so
 * each run has to overwrite or remove what the last one left.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_labels");
    return folder;
}

// The separator of the files in an input.
constexpr char FILE_SEPARATOR = '\f';

// The input is "TEXT/labels.tsv", "TEXT/buttons.tsv", "TEXT/code_labels.txt",
// "TEXT/key_caps.tsv", "LAYOUT/layout_labels.txt", "TEXT/tutorial.tsv",
// "TEXT/english_fallback.txt" and "TEXT/proper_names.txt" separated by form feeds (a missing part
// is an empty file, but for the last three, which are then absent): reads the
// label table and, when it reads, writes its dictionaries and asks every row for its text in
// every language, as written and as each button dictionary shows it.
void ReadDataLabels(const UINT8 *bytes, size_t byte_count)
{
    const char *characters = reinterpret_cast<const char *>(bytes);
    const char *end = characters + byte_count;
    std::string parts[8];
    // Each turn takes the text up to the next separator. Once the end is reached the remaining
    // parts come out empty, and text after an eighth separator is dropped. For example, "a\fb"
    // gives parts[0] = "a", parts[1] = "b" and six empty parts.
    for (std::string &part : parts)
    {
        const char *separator = std::find(characters, end, FILE_SEPARATOR);
        part.assign(characters, separator);
        characters = separator == end ? end : separator + 1;
    }
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteFile(std::string("DATA/") + DATA_LABEL_TABLE::LABEL_FILE_PATH, parts[0]);
    folder.WriteFile(std::string("DATA/") + DATA_LABEL_TABLE::BUTTON_FILE_PATH, parts[1]);
    folder.WriteFile(std::string("DATA/") + DATA_LABEL_TABLE::CODE_LABEL_FILE_PATH, parts[2]);
    folder.WriteFile(std::string("DATA/") + DATA_LABEL_TABLE::KEY_CAPTION_FILE_PATH, parts[3]);
    folder.WriteFile(std::string("DATA/") + DATA_LABEL_TABLE::LAYOUT_LABEL_FILE_PATH, parts[4]);
    // Entries 0 to 2 go with parts 5 to 7, so their order must follow that of the input.
    const char *const optional_paths[] = {DATA_LABEL_TABLE::TUTORIAL_FILE_PATH,
                                          DATA_LABEL_TABLE::FALLBACK_FILE_PATH,
                                          DATA_LABEL_TABLE::PROPER_NAME_FILE_PATH};
    for (size_t index = 0; index < std::size(optional_paths); ++index)
    {
        const std::string path = std::string("DATA/") + optional_paths[index];
        // A file written by an earlier run would still be read here, so an empty part has to
        // remove it. When there is no such file, remove just returns false.
        if (parts[5 + index].empty())
            std::filesystem::remove(folder.GetPosixPath(path));
        else
            folder.WriteFile(path, parts[5 + index]);
    }
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_LABEL_TABLE table;
    if (table.Read(report, data_folder))
    {
        DATA_GENERATED_FILE_TABLE generated;
        table.WriteDictionaries(generated, report);
        for (INT32 row = 0; row < INT32(table.GetLabelRows().size()); ++row)
        {
            for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
            {
                table.GetText(row, language);
                table.IsInEnglish(row, language);
                for (INT32 button_dictionary = 0;
                     button_dictionary < DATA_LABEL_TABLE::BUTTON_DICTIONARY_COUNT; ++button_dictionary)
                    table.GetShownText(row, language, button_dictionary);
            }
        }
        for (INT32 row = 0; row < INT32(table.GetTutorialRows().size()); ++row)
            for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
            {
                table.GetTutorialText(row, language);
                table.IsTutorialInEnglish(row, language);
            }
    }
    // Reached after a failed read too, so that an error left by this input is not still pending in
    // the next run.
    ClearPendingError();
}

// Joins the parts with seven separators, in the order in which ReadDataLabels cuts them. No part
// may hold a form feed itself, or the parts after it would each land in the wrong file. A call
// that leaves out the last three arguments ends its input in three form feeds, and those three
// files are then absent.
void AppendFiles(std::vector<FUZZ_INPUT> &seed_array, const std::string &labels, const std::string &buttons,
                 const std::string &code_labels, const std::string &key_captions,
                 const std::string &layout_labels, const std::string &tutorial = "",
                 const std::string &fallbacks = "", const std::string &proper_names = "")
{
    const std::string input = labels + FILE_SEPARATOR + buttons + FILE_SEPARATOR + code_labels +
                              FILE_SEPARATOR + key_captions + FILE_SEPARATOR + layout_labels +
                              FILE_SEPARATOR + tutorial + FILE_SEPARATOR + fallbacks + FILE_SEPARATOR +
                              proper_names;
    seed_array.emplace_back(input.begin(), input.end());
}

void WriteDataLabelsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // Seven columns, so the rows below keep six tabs each, even where their last cells are empty.
    // The tutorial parts use the same header.
    const std::string header = "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n";
    AppendFiles(
        seed_array,
        header + "Hello\tBonjour {player}\tHello {player}\tHallo {player}\t\t\t\n"
                 "Again\t=[Hello]\t=[Hello]\t\t\t\t\n# note\n\n"
                 "PROFILE_LOADING_STATS_LEFT_1\t0000xx0000xx0000xx0000xx0000xx0000\t"
                 "0000xx0000xx0000xx0000xx0000xx0000\t\t\t\t\n",
        "label\tgameplay\tplatform\tkey\nbutton_a\tA\t1\tMenuA\n",
        "# what the code looks up\nHello\tplayer\nAgain\tplayer\nbutton_a\nPROFILE_LOADING_STATS_LEFT_1\n",
        "code\tcaption\n28\tEnter\n# the arrows\n200\tUp\n", "");
    // The doubled backslash puts a backslash and an n in the file, not a line break, which would
    // split the row.
    AppendFiles(seed_array,
                header + "Two\tDeux\\nlignes \xC3\xA9t\xC3\xA9\tTwo\\nlines\tTwee\tZwei\tDue\tDos\n",
                "label\tgameplay\tplatform\tkey\nbutton_b\tB {x}\t2\tMenuB\n", "Two\nbutton_b\tx\n",
                "code\tcaption\n1\tEsc\n", "");
    AppendFiles(seed_array, header + "Prompt\t[button_a] Valider\t[button_a] Select\t\t\t\t\n",
                "label\tgameplay\tplatform\tkey\nbutton_a\tEnter\tA\tMenuA\n", "",
                "code\tcaption\n28\tEnter\n", "# shown by the layouts\nPrompt\n");
    // The tutorial part repeats the label Prompt of the label part, and its row "bad" refers to a
    // label that no row has.
    AppendFiles(seed_array, header + "Prompt\tValider\tSelect\t\t\t\t\n", "label\tgameplay\tplatform\tkey\n",
                "", "code\tcaption\n", "Prompt\n",
                header + "bow_0\tSaluez\\nbien\tBow\t\t\t\t\nbow_1\t=[bow_0]\t=[bow_0]\tBuig\t\t\t\n"
                         "bad\t{x} [button_a]\t=[later]\t\t\t\t\nPrompt\tx\ty\t\t\t\t\n");
    // The fallback lines mix two kinds: Yes in Italian, No in Dutch and bow_0 in German are empty
    // cells, while Yes in French is filled, Missing has no row and the last line is one cell
    // short.
    AppendFiles(seed_array, header + "Yes\tOui\tYes\tJa\tJa\t\tS\xC3\xAD\nNo\tNon\tNo\t\tNein\tNo\tNo\n",
                "label\tgameplay\tplatform\tkey\n", "Yes\nNo\n", "code\tcaption\n", "",
                header + "bow_0\tSaluez\tBow\tBuig\t\tInchino\tbow_0\n",
                "# empty cells\nYes\titalian\tnot yet\nNo\tdutch\tnot yet\nbow_0\tgerman\tnot yet\n"
                "Yes\tfrench\twrong\nMissing\tdutch\tno row\nNo\tspanish\n",
                "No\tits own word\nNo\ttwice\n");
}
} // namespace

FUZZ_TARGET(data_labels, ReadDataLabels, WriteDataLabelsSeeds);
