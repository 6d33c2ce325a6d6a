// A broken install as a player meets it: a missing installed file, an archive cut short, a damaged
// archive table and damaged bytes of a stored or a compressed entry each stop the game with two
// boxes, the first naming the file as the player finds it (and the entry), the second asking for a
// new install; a missing or cut data archive stops the bout's program with one line naming the
// file; a flattened copy with a bad record of its reads and a run folder that cannot be written
// are each told in one line while a bout is drawn; a window destroyed by another program ends the
// game as its close button does.

#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_watch_bout.h"
#include "HOST/TEST/host_test_window_events.h"
#include "HOST/WINDOW/host_window.h"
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
// The frame whose pixels are read before the window is closed.
constexpr INT32 READ_FRAME = 6;
// More scene pixels than the models alone cover: the arena fills the view.
constexpr INT32 ARENA_PIXEL_COUNT = 200000;
// More pixels than the clear colour alone: the main menu is drawn.
constexpr INT32 MENU_PIXEL_COUNT = 1000;
// The sound line, there when the tests run without a sound output, after the start-up's lines.
const std::string SOUND_LINE = "(diza: sound is off [^[:cntrl:]]*\n)?";
// The box that follows the one naming a missing or damaged file.
const std::string REINSTALL_BOX = "Error: Please reinstall the game to solve this problem[.]\n\n";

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

// Hooks the frames: a bout is started in the arena of the name (or the game stays on the main
// menu), the read frame's pixels read and the window closed.
void HookFrames(bool it_starts_a_bout, const char *dojo_name)
{
    ItStartsABout = it_starts_a_bout;
    DojoName = dojo_name;
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
    hooks.TakeSnapshot = &ReadSceneAndClose;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
}

// Runs the game on the GL device in a copy of the run folder changed by prepare, starts a bout
// in the arena of the name (or stays on the main menu), reads the frame's pixels and closes the
// window; then checks the copy. Exits with 0 when the game returned 0, its frame showed the arena
// (the main menu) and the check holds.
[[noreturn]] void RunGameOnChangedFolder(const std::function<void()> &prepare,
                                         const std::function<bool()> &check, bool it_starts_a_bout = true,
                                         const char *dojo_name = "traditional")
{
    HookFrames(it_starts_a_bout, dojo_name);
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

// The bytes of a file.
std::vector<char> ReadBytes(const std::filesystem::path &path)
{
    std::vector<char> bytes(std::size_t(std::filesystem::file_size(path)));
    std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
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

// Turns over the count bytes from the first one of the copy's file, made a file of its own first.
void TurnOverBytes(const char *path, std::size_t first_byte_index, std::size_t count)
{
    UnlinkCopiedFile(path);
    std::vector<char> bytes = ReadBytes(path);
    for (std::size_t index = first_byte_index; index < first_byte_index + count && index < bytes.size();
         ++index)
        bytes[index] ^= char(0xFF);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// Cuts the copy's file to the byte count, made a file of its own first.
void CutFile(const char *path, std::uintmax_t byte_count)
{
    UnlinkCopiedFile(path);
    std::filesystem::resize_file(path, byte_count);
}

// Turns over the count bytes in the middle of the stored bytes of the archive's entry.
void TurnOverEntryBytes(const char *archive_path, const std::string &entry_path, std::size_t count)
{
    const STORED_RANGE range = FindStoredRange(ReadBytes(archive_path), entry_path);
    ASSERT_GT(range.ByteCount, count) << entry_path;
    TurnOverBytes(archive_path, range.FirstByteIndex + (range.ByteCount - count) / 2, count);
}

// Turns over a byte of the entry's name in the archive's table.
void TurnOverNameInTable(const char *archive_path, const std::string &file_name)
{
    const std::vector<char> bytes = ReadBytes(archive_path);
    const auto found = std::search(bytes.begin(), bytes.end(), file_name.begin(), file_name.end());
    ASSERT_NE(found, bytes.end()) << file_name;
    TurnOverBytes(archive_path, std::size_t(found - bytes.begin()), 1);
}

// The whole standard error of a game stopped by a broken install: the box of the file's fault,
// then the box asking for a new install; after the sound line when the game got that far.
std::string StopBoxes(const std::string &fault, bool it_gets_past_the_start)
{
    return "^" + (it_gets_past_the_start ? SOUND_LINE : std::string()) + "Error: Error detected: " + fault +
           "[.]\n\n" + REINSTALL_BOX + "$";
}
} // namespace

// Each case is a copy of the run folder whose files are linked to the run folder's, the file the
// case breaks made its own first. The game, from its real start-up, stops with 1 and names what
// it could not read; it writes nothing on the way.
TEST(BrokenInstall, AMissingOrDamagedArchiveIsNamedAndStopsTheGame)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const struct
    {
        const char *Name;
        std::function<void()> Break;
        // Whether the broken entry is read only once a bout loads.
        bool ItStartsABout;
        std::string Fault;
    } cases[] = {
        {"diza.pak missing", [] { std::filesystem::remove("PC/diza.pak"); }, false,
         "Missing file: PC/diza[.]pak"},
        {"user_interface.pak missing", [] { std::filesystem::remove("PC/user_interface.pak"); }, false,
         "Missing file: PC/user_interface[.]pak"},
        {"diza.pak cut inside its table", [] { CutFile("PC/diza.pak", 60); }, false,
         "Damaged file: PC/diza[.]pak [(]table[)]"},
        {"diza.pak cut inside its data", [] { CutFile("PC/diza.pak", 200000); }, false,
         "Damaged file: PC/diza[.]pak [(]table[)]"},
        {"user_interface.pak cut inside its data", [] { CutFile("PC/user_interface.pak", 200000); }, false,
         "Damaged file: PC/user_interface[.]pak [(]table[)]"},
        {"tech.pak cut to half",
         [] { CutFile("PC/tech.pak", std::filesystem::file_size("PC/tech.pak") / 2); }, false,
         "Damaged file: PC/tech[.]pak [(]table[)]"},
        {"a name in the table of user_interface.pak",
         [] { TurnOverNameInTable("PC/user_interface.pak", "game_start_menu_gui.txt"); }, false,
         "Damaged file: PC/user_interface[.]pak [(]table[)]"},
        {"a stored entry of user_interface.pak",
         [] { TurnOverEntryBytes("PC/user_interface.pak", "LAYOUT\\game_start_menu_gui.txt", 16); }, false,
         "Damaged file: PC/user_interface[.]pak [(]LAYOUT[\\]game_start_menu_gui[.]txt[)]"},
        {"256 bytes in the middle of the motions, a compressed entry of diza.pak",
         [] { TurnOverEntryBytes("PC/diza.pak", "ANIMATIONS\\anim_pak.bin", 256); }, false,
         "Damaged file: PC/diza[.]pak [(]ANIMATIONS[\\]anim_pak[.]bin[)]"},
        {"a texture of diza.pak read as a bout loads",
         [] { TurnOverEntryBytes("PC/diza.pak", "TEXTURE\\judogi_white.dds", 64); }, true,
         "Damaged file: PC/diza[.]pak [(]TEXTURE[\\]judogi_white[.]dds[)]"},
    };
    for (const auto &test_case : cases)
    {
        EXPECT_EXIT(
            {
                HookFrames(test_case.ItStartsABout, "traditional");
                std::exit(RunInLinkedCopyOfRunFolder([] { return RunGameProgram() == 0 ? 0 : 3; },
                                                     test_case.Break));
            },
            testing::ExitedWithCode(1), StopBoxes(test_case.Fault, test_case.ItStartsABout))
            << test_case.Name;
    }
}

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

// Runs the bout's program in a copy of the run folder with the case's file broken and exits with
// its exit code.
[[noreturn]] void RunWatchBoutOnBrokenFile(const BROKEN_FILE_CASE &test_case)
{
    std::exit(RunInLinkedCopyOfRunFolder(
        []
        {
            char program_name[] = "diza_watch_bout";
            char *argument_table[] = {program_name, nullptr};
            return RunWatchBoutProgram(1, argument_table);
        },
        [&test_case]
        {
            const std::filesystem::path path = std::filesystem::path("PC") / test_case.File;
            if (test_case.CutByteCount < 0)
                std::filesystem::remove(path);
            else
                CutFile(path.c_str(), std::uintmax_t(test_case.CutByteCount));
        }));
}
} // namespace

TEST(BrokenInstall, AMissingOrCutDataArchiveStopsTheBoutsProgramWithOneLineNamingIt)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const BROKEN_FILE_CASE cases[] = {
        {"diza.pak missing", "diza.pak", -1, "missing file"},
        {"diza.pak cut inside its table", "diza.pak", 60, "bad byte count"},
        {"diza.pak cut inside its data", "diza.pak", 200000, "bad archive table"},
        {"user_interface.pak missing", "user_interface.pak", -1, "missing file"},
        {"user_interface.pak cut inside its data", "user_interface.pak", 200000, "bad archive table"},
    };
    for (const BROKEN_FILE_CASE &test_case : cases)
    {
        std::string file(test_case.File);
        file.replace(file.find('.'), 1, "[.]");
        EXPECT_EXIT(RunWatchBoutOnBrokenFile(test_case), testing::ExitedWithCode(1),
                    std::string("^diza_watch_bout: mount: ") + test_case.Fault + " : PC/" + file + "\n$")
            << test_case.Name;
    }
}

namespace
{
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
                    "diza: could not write file : PC/DOJO_PAK/championship_dojo_flattened[.]pak "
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
                    "diza: bad flattened archive : PC/HEAD_PAK/judoka_body_flattened[.]pak "
                    "[(]judoka_body[.]pak is read in its place[)]\n"
                    "result 0, [0-9]+ scene pixels, close pushed 1, check 1\n$");
}

namespace
{
// The frame at which another program destroys the window.
constexpr INT32 LOST_WINDOW_FRAME = 3;

// Tells the window's handler of display errors, at the main menu, what X11 tells it when another
// program destroys the window; later frames are drawn into a window that is gone.
void LoseWindowAtMainMenu()
{
    if (++FrameCount == LOST_WINDOW_FRAME)
        HandleHostDisplayError(nullptr, nullptr);
}

// The files of the folder and below whose names end with the text.
std::vector<std::string> FindFilesEndingWith(const std::filesystem::path &folder, const std::string &ending)
{
    std::vector<std::string> found;
    std::error_code error;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            found.push_back(entry.path().string());
    }
    return found;
}
} // namespace

// A window destroyed by another program (xdotool windowclose): the display's error ends the game
// as the window's close button does, with 0, no line on the standard error and no file left
// half written in the run folder or the player's data folder.
TEST(LostWindow, ADestroyedWindowEndsTheGameAsACloseRequestDoes)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
            hooks.TakeSnapshot = &LoseWindowAtMainMenu;
            GRAPHIC_SCREEN::SetFrameHooks(hooks);
            std::vector<std::string> half_written;
            const int result = RunInLinkedCopyOfRunFolder(
                [&]
                {
                    const int game_result = RunGameProgram();
                    half_written = FindFilesEndingWith(std::filesystem::current_path(), ".~new");
                    return game_result;
                },
                {});
            for (const std::string &path : half_written)
                std::fprintf(stderr, "half written: %s\n", path.c_str());
            std::fprintf(stderr, "result %d after frame %d\n", result, int(FrameCount));
            std::exit(result == 0 && half_written.empty() && FrameCount >= LOST_WINDOW_FRAME ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^" + SOUND_LINE + "result 0 after frame [0-9]+\n$");
}
