/*
 * Runs the texture list on arbitrary picture words and key settings. The same bytes serve as both
 * files, while the texture list itself is fixed, so that its captions and texts have words and
 * keys to look up. Pictures are made only when the list reads.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <map>
#include <string>

namespace
{
const TEST_FOLDER &GetPictureWordsFolder()
{
    static const TEST_FOLDER folder("fuzz_data_picture_words");
    return folder;
}

// Reads the input as both "TEXT/picture_words.tsv" and "CONFIG/keyboard_configuration.txt" and
// makes a language picture of two words and two keys in each language.
void ReadDataPictureWords(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetPictureWordsFolder();
    const FUZZ_INPUT input(bytes, bytes + byte_count);
    folder.WriteBytes(std::string("DATA/") + DATA_TEXTURE_LIST::WORD_FILE_PATH, input);
    folder.WriteBytes(std::string("DATA/") + DATA_TEXTURE_LIST::KEYBOARD_FILE_PATH, input);
    // Three lines for the same pictures: a fill, then a caption and a text that name both words
    // (@hips, @back) and keys (key:Hips, key:MenuB).
    const std::string textures = "keyboard_control_* 8x8 fill 000000\n"
                                 "keyboard_control_* 8x8 caption futuram 12 ffffff key:Hips @hips\n"
                                 "keyboard_control_* 8x8 text futuram 12 ffffff @back key:MenuB U+0262\n";
    folder.WriteBytes(std::string("DATA/") + DATA_TEXTURE_LIST::FILE_PATH,
                      FUZZ_INPUT(textures.begin(), textures.end()));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_TEXTURE_LIST list;
    if (list.Read(report, data_folder))
        list.MakeLanguagePictures(report, data_folder, {{75, u"Num 4"}, {1, u"Esc"}});
    ClearPendingError();
}

void WriteDataPictureWordsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/TEXT/picture_words.tsv");
    AppendSeedFile(seed_array, "DATA/CONFIG/keyboard_configuration.txt");
    // One text holds the word rows and the key settings, as both files get the same bytes. The
    // literal is split before "fte" because f is a hex digit and would be read as part of the \xBC
    // escape.
    AppendSeedText(seed_array, "word\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n"
                               "hips\tHanches\tHips\tHeupen\tH\xC3\xBC"
                               "fte\tAnche\tCaderas\nback\t\tBack\n"
                               "define\n    PlayerAlone\n        Hips = 75 -- pad 4\n        MenuB = 1\n");
}
} // namespace

FUZZ_TARGET(data_picture_words, ReadDataPictureWords, WriteDataPictureWordsSeeds);
