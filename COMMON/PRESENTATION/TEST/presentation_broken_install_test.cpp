// A broken install as a player meets it: a missing installed file stops the game with its two
// boxes, the first naming the file; a missing or cut data archive stops the bout's program, and a
// cut one the game, at once with one line naming the file, with its folder, and what is wrong
// with it; changed bytes of a compressed entry, a flattened copy with a bad record of its reads
// and a run folder that cannot be written are each told in one line while a bout is drawn.

#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_watch_bout.h"
#include "HOST/TEST/host_test_window_events.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A data archive of the run folder taken away or cut short.
struct BROKEN_FILE_CASE
{
    const char *Name;
    const char *File;
    // The bytes left; -1 removes the file.
    long CutByteCount;
    // What the line says is wrong, before the file's path.
    const char *Fault;
};

const BROKEN_FILE_CASE BrokenFileCases[] = {
    {"diza.pak missing", "diza.pak", -1, "missing file"},
    {"diza.pak cut inside its table", "diza.pak", 60, "bad byte count"},
    {"diza.pak cut inside its data", "diza.pak", 200000, "bad archive table"},
    {"user_interface.pak missing", "user_interface.pak", -1, "missing file"},
    {"user_interface.pak cut inside its data", "user_interface.pak", 200000, "bad archive table"},
};

// Breaks the file of the case in the working folder's PC folder.
void BreakFile(const BROKEN_FILE_CASE &test_case)
{
    const std::filesystem::path path = std::filesystem::path("PC") / test_case.File;
    if (test_case.CutByteCount < 0)
        std::filesystem::remove(path);
    else
        std::filesystem::resize_file(path, std::uintmax_t(test_case.CutByteCount));
}

// Runs the program in a copy of the run folder with the case's file broken and exits with its
// exit code.
[[noreturn]] void RunProgramOnBrokenFile(const BROKEN_FILE_CASE &test_case, bool it_watches_the_bout)
{
    std::exit(RunInCopyOfRunFolder(
        [it_watches_the_bout]
        {
            char program_name[] = "diza_watch_bout";
            char *argument_table[] = {program_name, nullptr};
            return it_watches_the_bout ? RunWatchBoutProgram(1, argument_table) : RunGameProgram();
        },
        [&test_case] { BreakFile(test_case); }));
}

// The whole standard error of the program: its one line, naming the file in its PC folder. The
// error output is matched as an extended regular expression.
std::string OneLineNaming(const char *prefix, const BROKEN_FILE_CASE &test_case)
{
    std::string file(test_case.File);
    file.replace(file.find('.'), 1, "[.]");
    return std::string("^") + prefix + test_case.Fault + " : [.][\\]PC[\\]" + file + "\n$";
}
} // namespace

// The programs shut every module down, so each runs in a child process.
TEST(BrokenInstall, AMissingOrCutDataArchiveStopsEachProgramWithOneLineNamingIt)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const BROKEN_FILE_CASE &test_case : BrokenFileCases)
    {
        if (test_case.CutByteCount < 0)
            EXPECT_EXIT(
                RunProgramOnBrokenFile(test_case, false), testing::ExitedWithCode(1),
                std::string("^Error: Error detected: Missing file: [.][\\]PC[\\]") +
                    std::string(test_case.File).replace(std::string(test_case.File).find('.'), 1, "[.]") +
                    "[.]\n\nError: Please reinstall the game to solve this problem[.]\n\n$")
                << test_case.Name;
        else
            EXPECT_EXIT(RunProgramOnBrokenFile(test_case, false), testing::ExitedWithCode(1),
                        OneLineNaming("diza: the game's data cannot be read: ", test_case))
                << test_case.Name;
        EXPECT_EXIT(RunProgramOnBrokenFile(test_case, true), testing::ExitedWithCode(1),
                    OneLineNaming("diza_watch_bout: mount: ", test_case))
            << test_case.Name << ", watching the bout";
    }
}

namespace
{
// The frame whose pixels are read before the window is closed.
constexpr INT32 READ_FRAME = 6;
// More scene pixels than the models alone cover: the arena fills the view.
constexpr INT32 ARENA_PIXEL_COUNT = 200000;
// More pixels than the clear colour alone: the main menu is drawn.
constexpr INT32 MENU_PIXEL_COUNT = 1000;
// The sound line, there when the tests run without a sound output, after the start-up's lines.
const std::string SOUND_LINE = "(diza: sound is off [^[:cntrl:]]*\n)?";

INT32 FrameCount = 0;
INT32 ScenePixelCount = -1;
bool ItHasPushedTheClose = false;
bool ItStartsABout = true;
// The arena of the bout.
const char *DojoName = "traditional";

// Starts a quick-play bout in the arena from the main menu on the first frame,
// reads the read frame's pixels and closes the window.
void ReadSceneAndClose()
{
    ++FrameCount;
    if (FrameCount == 1 && ItStartsABout)
        StartBoutFromFrameHook(DojoName, 0);
    if (FrameCount != READ_FRAME)
        return;
    ScenePixelCount = CountScenePixels();
    ItHasPushedTheClose = PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle()));
}

// Runs the game on the GL device in a copy of the run folder changed by prepare, starts a bout
// in the arena of the name (or stays on the main menu), reads the frame's pixels and closes the
// window; then checks the copy. Exits with 0 when the game returned 0, its frame showed the arena
// (the main menu) and the check holds.
[[noreturn]] void RunGameOnChangedFolder(const std::function<void()> &prepare,
                                         const std::function<bool()> &check, bool it_starts_a_bout = true,
                                         const char *dojo_name = "traditional")
{
    ItStartsABout = it_starts_a_bout;
    DojoName = dojo_name;
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
    hooks.TakeSnapshot = &ReadSceneAndClose;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    bool it_checks = false;
    const int result = RunInCopyOfRunFolder(
        [&]
        {
            const int game_result = RunGameProgram();
            it_checks = check();
            return game_result;
        },
        prepare);
    std::fprintf(stderr, "result %d, %d scene pixels, close pushed %d, check %d\n", result, ScenePixelCount,
                 ItHasPushedTheClose, it_checks);
    const INT32 pixel_count = it_starts_a_bout ? ARENA_PIXEL_COUNT : MENU_PIXEL_COUNT;
    std::exit(result == 0 && ItHasPushedTheClose && ScenePixelCount > pixel_count && it_checks ? 0 : 1);
}

// Where an entry's stored bytes lie in an archive: its first byte and byte count, read from the
// archive's table; a count of 0 when the archive has no such entry.
struct STORED_RANGE
{
    std::uint32_t FirstByteIndex = 0;
    std::uint32_t ByteCount = 0;
};

STORED_RANGE FindStoredRange(const std::vector<char> &archive, const std::string &entry_path)
{
    std::size_t position = 0;
    const auto read_word = [&]
    {
        std::uint32_t word = 0;
        for (int shift = 0; shift < 32 && position < archive.size(); shift += 8)
            word |= std::uint32_t(std::uint8_t(archive[position++])) << shift;
        return word;
    };
    const auto read_text = [&]
    {
        const std::uint32_t length = read_word();
        const std::string text(
            archive.data() + std::min(position, archive.size()),
            std::min<std::size_t>(length, archive.size() - std::min(position, archive.size())));
        position += length;
        return text;
    };
    read_word();
    read_text();
    read_word();
    const std::uint32_t entry_count = read_word();
    for (std::uint32_t index = 0; index < entry_count && position < archive.size(); ++index)
    {
        const std::string directory = read_text();
        const std::string path = directory + read_text();
        STORED_RANGE range;
        range.FirstByteIndex = read_word();
        read_word();
        range.ByteCount = read_word();
        read_word();
        if (path == entry_path)
            return range;
    }
    return STORED_RANGE();
}

// Turns over 64 bytes in the middle of the stored bytes of each entry of diza.pak.
void ChangeStoredBytes(const std::vector<std::string> &entry_paths)
{
    const std::filesystem::path path = "PC/diza.pak";
    std::vector<char> archive(std::size_t(std::filesystem::file_size(path)));
    std::ifstream(path, std::ios::binary).read(archive.data(), std::streamsize(archive.size()));
    for (const std::string &entry_path : entry_paths)
    {
        const STORED_RANGE range = FindStoredRange(archive, entry_path);
        for (std::uint32_t index = 0; range.ByteCount > 128 && index < 64; ++index)
            archive[range.FirstByteIndex + range.ByteCount / 2 + index] ^= char(0xFF);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(archive.data(), std::streamsize(archive.size()));
}

// The size of a file, -1 when there is none.
long GetFileSize(const std::filesystem::path &path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? -1 : long(size);
}
} // namespace

// An arena's flattened copy (one the installation does not hold) is missing and cannot be
// written: a directory stands where its new file would be made, which refuses even a user
// allowed everything.
TEST(BrokenInstall, ARunFolderThatCannotBeWrittenDrawsTheArenaAndSaysWhy)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::filesystem::path flattened = "PC/DOJO_PAK/championship_dojo_flattened.pak";
    EXPECT_EXIT(RunGameOnChangedFolder(
                    [&]
                    {
                        std::filesystem::remove(flattened);
                        std::filesystem::remove("PC/DOJO_PAK/championship_dojo_flattened.reads");
                        std::filesystem::create_directory(flattened.string() + ".~new");
                    },
                    [&] { return GetFileSize(flattened) < 0; }, true, "championship"),
                testing::ExitedWithCode(0),
                "^" + SOUND_LINE +
                    "diza: could not write file : "
                    "[.][\\]PC[\\]DOJO_PAK[\\]championship_dojo_flattened[.]pak "
                    "[(]championship_dojo[.]pak is read in its place[)]\n"
                    "result 0, [0-9]+ scene pixels, close pushed 1, check 1\n$");
}

// The bodies' flattened copy has a record of its reads made of other bytes: the bodies are read
// from their archive, which writes a whole copy and record again.
TEST(BrokenInstall, ABadRecordOfAFlattenedCopyReadsTheArchiveAndSaysSo)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::filesystem::path record = "PC/HEAD_PAK/judoka_body_flattened.reads";
    constexpr long BAD_RECORD_SIZE = 64;
    EXPECT_EXIT(RunGameOnChangedFolder(
                    [&]
                    {
                        std::ofstream file(record, std::ios::binary | std::ios::trunc);
                        for (long index = 0; index < BAD_RECORD_SIZE; ++index)
                            file.put(char(index * 97 + 13));
                    },
                    [&] { return GetFileSize(record) > 0 && GetFileSize(record) != BAD_RECORD_SIZE; }),
                testing::ExitedWithCode(0),
                "^" + SOUND_LINE +
                    "diza: bad flattened archive : [.][\\]PC[\\]HEAD_PAK[\\]judoka_body_flattened[.]pak "
                    "[(]judoka_body[.]pak is read in its place[)]\n"
                    "result 0, [0-9]+ scene pixels, close pushed 1, check 1\n$");
}

// Bytes changed inside a compressed entry of diza.pak: a bout's texture, refused as it inflates,
// and the game's motions, refused as they load behind the splash pictures; the one line of each
// names the archive and the entry, and the game goes on.
TEST(BrokenInstall, ChangedBytesOfACompressedEntryAreRefusedWithOneLineNamingIt)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        RunGameOnChangedFolder([] { ChangeStoredBytes({"TEXTURE\\judogi_white.dds"}); }, [] { return true; }),
        testing::ExitedWithCode(0),
        "^" + SOUND_LINE +
            "diza: texture judogi_white[.]dds not created: bad compressed data : "
            "[.][\\]PC[\\]diza[.]pak [(]TEXTURE[\\]judogi_white[.]dds[)]\n"
            "result 0, [0-9]+ scene pixels, close pushed 1, check 1\n$");
    EXPECT_EXIT(RunGameOnChangedFolder([] { ChangeStoredBytes({"ANIMATIONS\\anim_pak.bin"}); },
                                       [] { return true; }, false),
                testing::ExitedWithCode(0),
                "^diza: could not read motion file anim_pak[.]bin : bad compressed data : "
                "[.][\\]PC[\\]diza[.]pak [(]ANIMATIONS[\\]anim_pak[.]bin[)]\n" +
                    SOUND_LINE + "result 0, [0-9]+ scene pixels, close pushed 1, check 1\n$");
}
