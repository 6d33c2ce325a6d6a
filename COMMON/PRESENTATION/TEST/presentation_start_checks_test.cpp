/*
 * Checks what the game does around its start: the minimum configuration, the random seed, the
 * installed files, the name files and the splash pictures. Most tests call one start function over
 * a table of cases, and those that need files write them into a SCRATCH_FOLDER beside the working
 * folder. The name tables, the mounted folders and the working folder are shared by the whole
 * process, so the tests use names of their own and undo their mounts and folder changes. The
 * splash pictures are tested twice: by steps of time without a device, and in a child process that
 * draws them on a real one.
 */
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_bumper.h"
#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "COMMON/PRESENTATION/presentation_installed_file_table.h"
#include "COMMON/PRESENTATION/presentation_main.h"
#include "COMMON/PRESENTATION/presentation_name_preloading.h"
#include "HOST/THREAD/host_thread.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_table.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr UINT32 MIB = 1024u * 1024u;

// The number of characters of a UTF-8 text.
size_t CountCharacters(const std::string &text)
{
    size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: C3 A0 counts once, for
    // the C3.
    for (const char byte : text)
        count += (UINT8(byte) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// A folder beside the working folder, removed at the end; its files are written by the test.
class SCRATCH_FOLDER
{
public:
    // The process number keeps test processes that run at the same time apart. Two of these alive
    // in one process would share a folder, and the first to end would remove it for both.
    SCRATCH_FOLDER() : Name("presentation_scratch_" + std::to_string(::getpid()))
    {
        std::filesystem::create_directories(GetPath());
    }
    ~SCRATCH_FOLDER() { std::filesystem::remove_all(GetPath()); }
    // Worked out anew from the working folder on every call, the destructor's included. It
    // therefore names the same place only while the current folder is the starting one or a folder
    // beside it, such as the scratch folder itself.
    std::filesystem::path GetPath() const { return std::filesystem::current_path().parent_path() / Name; }
    // The folder as the file system names it.
    std::string GetPhysicalPath() const { return "..\\" + Name + "\\"; }
    // Missing parent folders are made on the way, so a path like PC/tech.pak works in an empty
    // folder. The stream is a temporary, so the file is closed when the statement ends.
    void Write(const std::string &relative_path, const std::string &text) const
    {
        const std::filesystem::path path = GetPath() / relative_path;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::string Name;
};
} // namespace

TEST(StartChecks, TheMinimumConfigurationIsReachedAtEachMinimumAndMissedJustBelow)
{
    struct CASE
    {
        const char *Name;
        UINT32 Frequency;
        UINT32 Total;
        UINT32 Available;
        bool ItMeets;
    };
    // Each failing case lowers one value and keeps the other two at the minimum, so a failure
    // points to one comparison. The case with 0xFFFFFFFF also demands unsigned comparisons, since
    // read as signed it would be -1.
    const CASE case_table[] = {{"exactly the minimum", 1000, 256 * MIB, 64 * MIB, true},
                               {"plenty", 3000, 0xFFFFFFFFu, 0xFFFFFFFFu, true},
                               {"a slower processor", 999, 256 * MIB, 64 * MIB, false},
                               {"an unknown processor", 0, 256 * MIB, 64 * MIB, false},
                               {"less memory", 1000, 256 * MIB - 1, 64 * MIB, false},
                               {"less free memory", 1000, 256 * MIB, 64 * MIB - 1, false}};
    for (const CASE &item : case_table)
        EXPECT_EQ(MeetsMinimumConfiguration(item.Frequency, item.Total, item.Available), item.ItMeets)
            << item.Name;
}

TEST(StartChecks, TheWarningIsThreeLinesOfFortyTwoCharacters)
{
    const std::string text = MINIMUM_CONFIGURATION_TEXT;
    // Three lines of 42 characters and their three line feeds make 129.
    EXPECT_EQ(CountCharacters(text), 129u);
    size_t line_start = 0;
    for (INT32 line = 0; line < 3; ++line)
    {
        const size_t line_end = text.find('\n', line_start);
        // Without a line feed the search gives npos, and adding one to it would wrap to 0, so the
        // test stops here.
        ASSERT_NE(line_end, std::string::npos);
        EXPECT_EQ(CountCharacters(text.substr(line_start, line_end - line_start)), 42u) << line;
        line_start = line_end + 1;
    }
    // Holds only if the third line feed is the last byte of the text.
    EXPECT_EQ(line_start, text.size());
    // The accented letter is spelt as its two UTF-8 bytes, so the text must be stored in that
    // encoding.
    EXPECT_EQ(text.rfind("- Processeur \xC3\xA0 1GHz", 0), 0u);
}

TEST(StartChecks, TheSeedIsTheWholeSecondOfTheDay)
{
    // 0.999 has to give 0, so the fraction is cut off and not rounded. The last case, 86399, is
    // the last second of a day of 86400.
    EXPECT_EQ(GetTimeOfDaySeed(PRIMITIVE_TIME(0.999f)), 0);
    EXPECT_EQ(GetTimeOfDaySeed(PRIMITIVE_TIME(3600.5f)), GetTimeOfDaySeed(PRIMITIVE_TIME(3600.0f)));
    EXPECT_EQ(GetTimeOfDaySeed(PRIMITIVE_TIME(86399.0f)), 86399);
}

TEST(StartChecks, TheFirstMissingInstalledFileIsNamed)
{
    struct CASE
    {
        const char *Name;
        std::vector<std::string> Missing;
        // Null when nothing is missing. The case of two archives lists tech.pak first but expects
        // diza.pak, so the order of the Missing list does not decide which file is named.
        const char *Named;
    };
    // Named as the player finds them below the folder the game runs in.
    const CASE case_table[] = {{"only the sound library", {"fmod.dll"}, "fmod.dll"},
                               {"two archives", {"PC/tech.pak", "PC/diza.pak"}, "PC/diza.pak"},
                               {"none", {}, nullptr}};
    const std::filesystem::path working_folder = std::filesystem::current_path();
    for (const CASE &item : case_table)
    {
        // Made anew for each case and removed at its end, so no file of one case can satisfy the
        // next.
        const SCRATCH_FOLDER folder;
        for (const char *path : INSTALLED_FILE_PATH_TABLE)
        {
            // The first two characters of the table's path are dropped and its backslashes turned,
            // which gives the form used in the Missing lists, such as PC/tech.pak.
            std::string relative(path + 2);
            for (char &character : relative)
                character = character == '\\' ? '/' : character;
            if (std::find(item.Missing.begin(), item.Missing.end(), relative) == item.Missing.end())
                folder.Write(relative, "x");
        }
        // The check looks for the files from the working folder, so it has to run inside the
        // scratch folder. The old folder is put back before the results are compared and before
        // the scratch folder is removed.
        std::filesystem::current_path(folder.GetPath());
        testing::internal::CaptureStderr();
        const bool it_has_all = CheckInstalledFiles();
        const std::string shown = testing::internal::GetCapturedStderr();
        std::filesystem::current_path(working_folder);
        EXPECT_EQ(it_has_all, item.Named == nullptr) << item.Name;
        // The whole error output is compared, both closing line feeds included, so any further
        // output during the check fails the case.
        if (item.Named != nullptr)
            EXPECT_EQ(shown, std::string("Error: Error detected: Missing file: ") + item.Named + ".\n\n")
                << item.Name;
        else
            EXPECT_EQ(shown, "") << item.Name;
    }
}

TEST(NamePreloading, AVariableNameLineIsANameAndTwoIntegersInTheirCForms)
{
    struct CASE
    {
        const char *Line;
        bool ItIsRead;
        const char *Name;
        INT32 Kind;
        INT32 Word;
    };
    // The integers follow C's prefixes: 0x10 is 16 and 010 is octal 8. Blanks around the commas
    // and a closing carriage return are dropped. A line is refused when an integer or a comma is
    // missing, when the name is empty, or when a word stands in an integer's place.
    const CASE case_table[] = {{"Translation, 3, 7", true, "Translation", 3, 7},
                               {"Rotation,0x10,010", true, "Rotation", 16, 8},
                               {"Scale , -2, 3\r", true, "Scale", -2, 3},
                               {"Visibility, 3", false, "", 0, 0},
                               {"Visibility 3, 4", false, "", 0, 0},
                               {", 3, 4", false, "", 0, 0},
                               {"", false, "", 0, 0},
                               {"Colour, three, 4", false, "", 0, 0}};
    for (const CASE &item : case_table)
    {
        PRESENTATION_VARIABLE_NAME_LINE line;
        const std::string text = item.Line;
        ASSERT_EQ(line.Read(text.c_str(), INT32(text.size())), item.ItIsRead) << item.Line;
        if (!item.ItIsRead)
            continue;
        EXPECT_STREQ(line.Name.GetCharacters(), item.Name) << item.Line;
        EXPECT_EQ(line.Kind, item.Kind) << item.Line;
        EXPECT_EQ(line.Word, item.Word) << item.Line;
    }
    const std::string long_name(300, 'n');
    PRESENTATION_VARIABLE_NAME_LINE line;
    // The 6 added to the length is that of ", 1, 2". The line is well formed apart from its name
    // of 300 characters, so the refusal comes from the name's length.
    EXPECT_FALSE(line.Read((long_name + ", 1, 2").c_str(), INT32(long_name.size() + 6)));
}

TEST(NamePreloading, TheNameFilesFillTheTablesAndARepeatedVariableKeepsItsFirstIntegers)
{
    const SCRATCH_FOLDER folder;
    // The tables outlive this test, so the process number makes the names unlikely to be in them
    // already.
    const std::string suffix = std::to_string(::getpid());
    const std::string first_name = "preloaded_first_" + suffix;
    const std::string second_name = "preloaded_second_" + suffix;
    const std::string variable_name = "PreloadedVariable" + suffix;
    // The first name is followed by blanks, a tab, a carriage return and an empty line, none of
    // which may end up in a name. The second has no line end, so the last line must count without
    // one.
    folder.Write(PRIMITIVE_NAME_FILE_NAME, first_name + " \t\r\n\n" + second_name);
    // The repeated variable brings 7 and 8, which must not replace 5 and 6, and the malformed last
    // line must be passed over without leaving an error pending.
    folder.Write(VARIABLE_NAME_FILE_NAME, variable_name + ", 5, 6\n" + variable_name + ", 7, 8\nbad line\n");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PERSISTENT_DIRECTORY_PATH mount(folder.GetPhysicalPath().c_str());
    // Mounted ahead of other folders, so that the name files found are the ones written above.
    system.MountFirstEnabledInputDirectory(mount);
    ASSERT_FALSE(IsErrorPending());

    PreloadVariableNames();
    PreloadPrimitiveNames();
    // Unmounted before the next assertion, which could leave the test early and the mount behind.
    system.UnmountDirectory(mount);
    ASSERT_FALSE(IsErrorPending());

    PRIMITIVE_NAME_TEXT_TABLE *names = PRIMITIVE_NAME_TEXT_TABLE::GetInstance();
    for (const std::string &name : {first_name, second_name})
    {
        const INT32 index = names->FindOrAddName(name.c_str(), false);
        // An assertion and not an expectation, because the index is used to fetch the entry on the
        // next line.
        ASSERT_GT(index, 0) << name;
        EXPECT_TRUE(names->GetEntry(index).IsPermanent()) << name << " was entered permanent";
    }
    VARIABLE_STACK_TABLE *variables = VARIABLE_STACK_TABLE::GetInstance();
    INT32 index = 0;
    ASSERT_TRUE(variables->FindEntry(PRIMITIVE_NAME(variable_name.c_str()), index));
    EXPECT_EQ(variables->GetEntry(index).ValueKind, 5);
    EXPECT_EQ(variables->GetEntry(index).InsertionWord, 6);
}

TEST(NamePreloading, WithoutTheFilesTheTablesStayAsTheyWere)
{
    // The file system's first look for the two files enters their names; the looks add nothing.
    PreloadVariableNames();
    PreloadPrimitiveNames();
    // The counts are taken after a first pass, so the equality below is about the second pass
    // alone.
    const INT32 name_count = PRIMITIVE_NAME_TEXT_TABLE::GetInstance()->GetEntryCount();
    const INT32 variable_count = VARIABLE_STACK_TABLE::GetInstance()->GetEntryCount();
    PreloadVariableNames();
    PreloadPrimitiveNames();
    EXPECT_EQ(PRIMITIVE_NAME_TEXT_TABLE::GetInstance()->GetEntryCount(), name_count);
    EXPECT_EQ(VARIABLE_STACK_TABLE::GetInstance()->GetEntryCount(), variable_count);
}

TEST(SplashPictures, TheBoxIsHalfTheScreenWideAndAsTallAsThePictureIsWide)
{
    struct CASE
    {
        const char *Name;
        UINT32 Width;
        UINT32 Height;
        REAL32 Bottom;
        REAL32 Top;
    };
    // The box is 0.5 wide and its height is the picture's width over its height, centred on 0.5:
    // 128 by 64 gives a height of 2, from -0.5 to 1.5. A height of 0 cannot be divided by and
    // gives the square's box.
    const CASE case_table[] = {{"square", 64, 64, 0.0f, 1.0f},
                               {"twice as wide", 128, 64, -0.5f, 1.5f},
                               {"no height", 64, 0, 0.0f, 1.0f}};
    for (const CASE &item : case_table)
    {
        const GEOMETRIC_RECTANGLE box = GAME_BUMPER::ComputePictureBox(item.Width, item.Height);
        EXPECT_FLOAT_EQ(box.Minimum.X, 0.25f) << item.Name;
        EXPECT_FLOAT_EQ(box.Maximum.X, 0.75f) << item.Name;
        EXPECT_FLOAT_EQ(box.Minimum.Y, item.Bottom) << item.Name;
        EXPECT_FLOAT_EQ(box.Maximum.Y, item.Top) << item.Name;
    }
}

// Without a device nothing is drawn, and the fade runs on the steps alone.
TEST(SplashPictures, EachPictureFadesInStaysAndFadesOutForASecondAndTwoTakeSixSeconds)
{
    if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
        GTEST_SKIP() << "a device of another test is up";
    const COUNTED_REF_TO_<GAME_BUMPER> bumper(new GAME_BUMPER);
    // Keeps the picture folder from staying mounted for the tests that follow.
    PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(GAME_BUMPER::PICTURE_FOLDER));
    ASSERT_EQ(bumper->GetPictureCount(), 2);
    EXPECT_EQ(bumper->GetPhase(), GAME_BUMPER::FADING_IN_PHASE);
    EXPECT_EQ(bumper->GetColour().X, 0.0f);
    // (time in seconds, picture, phase, fade) along the way, one step of 0.02 s at a time.
    struct MARK
    {
        REAL32 Time;
        INT32 Picture;
        INT32 Phase;
        REAL32 Fade;
    };
    // Every picture has three phases of one second, so the second starts at 3 s, and 5.5 s is the
    // middle of its fade-out. A step changes the fade by 0.02 and each finished phase may run one
    // step late. Before the last mark that adds up to 5 * 0.02 = 0.10, which the tolerance of 0.12
    // below covers.
    const MARK mark_table[] = {{0.5f, 0, GAME_BUMPER::FADING_IN_PHASE, 0.5f},
                               {1.5f, 0, GAME_BUMPER::SHOWING_PHASE, 1.0f},
                               {2.5f, 0, GAME_BUMPER::FADING_OUT_PHASE, 0.5f},
                               {3.5f, 1, GAME_BUMPER::FADING_IN_PHASE, 0.5f},
                               {5.5f, 1, GAME_BUMPER::FADING_OUT_PHASE, 0.5f}};
    INT32 step_count = 0;
    INT32 finished_step = -1;
    for (const MARK &mark : mark_table)
    {
        // The small margin absorbs rounding in the product: 0.5 s must stop at 25 steps, even if
        // 25 * 0.02f comes out a little below it.
        while (REAL32(step_count) * 0.02f < mark.Time - 1e-3f)
        {
            bumper->Advance(PRIMITIVE_TIME(0.02f));
            ++step_count;
        }
        EXPECT_EQ(bumper->GetPictureIndex(), mark.Picture) << mark.Time;
        EXPECT_EQ(bumper->GetPhase(), mark.Phase) << mark.Time;
        // Each phase ends on the step past its second: a step later each time.
        EXPECT_NEAR(bumper->GetColour().X, mark.Fade, 0.12f) << mark.Time;
        EXPECT_EQ(bumper->GetColour().W, bumper->GetColour().X) << mark.Time;
        EXPECT_FALSE(bumper->IsFinished()) << mark.Time;
    }
    // The limit of 1000 steps, 20 s of play, turns a fade that never ends into a failure instead
    // of a hang.
    while (!bumper->IsFinished() && step_count < 1000)
    {
        bumper->Advance(PRIMITIVE_TIME(0.02f));
        ++step_count;
    }
    finished_step = step_count;
    // Six phases of one second, each up to a step late, come to about 6.12 s.
    EXPECT_NEAR(REAL32(finished_step) * 0.02f, 6.1f, 0.1f);
    EXPECT_LT(bumper->GetColour().X, 0.05f) << "the last fade-out ends nearly black";
}

namespace
{
// The splash pictures as the screen shows them: each frame's back buffer is read before it is
// presented, with the thread that drew it.
class READ_BACK_BUMPER : public GAME_BUMPER
{
public:
    // Written by whichever thread draws, without a lock. The main thread therefore reads it only
    // before the bumper is registered as service client and after StopServiceThread.
    std::vector<UINT8> LastPixels;
    INT32 Width = 0;
    INT32 Height = 0;
    // Atomic because the service thread raises it in PresentFrame, in the running program's other
    // thread.
    std::atomic<INT32> ServiceFrameCount{0};
    // Taken when the object is made, so it has to be made on the thread that counts as the main
    // one.
    std::thread::id MainThread = std::this_thread::get_id();

protected:
    // The pixels are read before the base class presents, since a back buffer's content need not
    // survive that. A device must exist, as it is used without a test.
    void PresentFrame() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        std::int32_t width = 0, height = 0;
        device->GetBackBufferSize(width, height);
        LastPixels.assign(size_t(width) * size_t(height) * 4, 0);
        device->ReadBackBuffer(LastPixels.data(), LastPixels.size());
        Width = width;
        Height = height;
        if (std::this_thread::get_id() != MainThread)
            ++ServiceFrameCount;
        GAME_BUMPER::PresentFrame();
    }
};

// The pixel at a column and a row from the top, as blue, green, red.
std::array<INT32, 3> GetPixel(const READ_BACK_BUMPER &bumper, INT32 x, INT32 row)
{
    // Four bytes a pixel, rows from the top: in a width of 640, column 320 of row 240 starts at
    // byte 615680. Nothing checks the bounds, so a frame must have been drawn first.
    const size_t offset = (size_t(row) * size_t(bumper.Width) + size_t(x)) * 4;
    return {bumper.LastPixels[offset], bumper.LastPixels[offset + 1], bumper.LastPixels[offset + 2]};
}

// The tolerance applies to each channel by itself and is inclusive; 0 asks for equal values.
bool IsNear(const std::array<INT32, 3> &pixel, const std::array<INT32, 3> &expected, INT32 tolerance)
{
    for (INT32 index = 0; index < 3; ++index)
        if (std::abs(pixel[size_t(index)] - expected[size_t(index)]) > tolerance)
            return false;
    return true;
}

// On the GL device of a screen made as the game makes it, with the run folder's pictures and
// effects: black first, the first picture whole in the box at full colour, and the service
// thread drawing the fade to its end. Exits with 0 when all holds.
[[noreturn]] void DrawTheSplashPictures()
{
    InitializeModules();
    MountGameArchives();
    // The instance that is there already is taken out and released, so that the game's own
    // application can take its place.
    VIRTUAL_APPLICATION *former = VIRTUAL_APPLICATION::ExchangeInstance(nullptr);
    if (former != nullptr)
        former->Release();
    COUNTED_REF_TO_<GAME_APPLICATION> application(new GAME_APPLICATION);
    application->Initialize();
    std::string failures;
    const COUNTED_REF_TO_<READ_BACK_BUMPER> bumper(new READ_BACK_BUMPER);
    // Drawn before any Advance, so the fade is still at 0 and the screen must be black.
    bumper->DrawFrame();
    const std::array<INT32, 3> black = {0, 0, 0};
    // The test for an empty buffer has to come first, because GetPixel would index into it.
    if (bumper->LastPixels.empty() ||
        !IsNear(GetPixel(*bumper, bumper->Width / 2, bumper->Height / 2), black, 0))
        failures += "the first frames are not black\n";

    // The first picture's centre, blue, green, red.
    GRAPHIC_DDS_FILE picture;
    picture.SetFilePath(PRIMITIVE_TEXT("bumper1.dds"));
    picture.ReadAll();
    // A pitch of 0 in the file is replaced by the length of a row at four bytes a pixel, 1024 for
    // a width of 256.
    const UINT32 pitch = picture.GetPitch() != 0 ? picture.GetPitch() : picture.Header.Width * 4;
    const UINT8 *centre =
        picture.GetData() + (picture.Header.Height / 2) * pitch + (picture.Header.Width / 2) * 4;
    // Stepping by hand is possible here because the service thread does not know the bumper yet.
    // In this phase the fade is complete, so the picture's own colours can be expected.
    while (bumper->GetPhase() != GAME_BUMPER::SHOWING_PHASE)
        bumper->Advance(PRIMITIVE_TIME(0.02f));
    bumper->DrawFrame();
    if (!IsNear(GetPixel(*bumper, bumper->Width / 2, bumper->Height / 2), {centre[0], centre[1], centre[2]},
                8))
        failures += "the box's centre is not the picture's\n";
    // The box runs from a quarter to three quarters of the width, so an eighth lies beside it.
    if (!IsNear(GetPixel(*bumper, bumper->Width / 8, bumper->Height / 2), black, 0))
        failures += "beside the box is not black\n";

    // Set before the bumper is registered, so the service thread's waits for it are short from the
    // beginning.
    ShortenSplashPictures();
    RegisterServiceClient(bumper.Get());
    // The deadline ends the wait if the thread stalls, and the check below then reports it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!bumper->IsFinished() && std::chrono::steady_clock::now() < end)
        SleepHostThread(5);
    // Stopped before the last frame's pixels are looked at, since that thread writes them.
    StopServiceThread();
    if (!bumper->IsFinished() || bumper->ServiceFrameCount.load() < 100)
        failures += "the service thread did not draw the fade to its end\n";
    // The last frame drawn may come just before the fade reaches 0, hence a tolerance of 16 and
    // not 0.
    if (!IsNear(GetPixel(*bumper, bumper->Width / 2, bumper->Height / 2), black, 16))
        failures += "the last fade does not end nearly black\n";
    // The conversion cuts off the fraction, so a channel below 1/255 passes as black.
    if (!IsNear({INT32(GRAPHIC_SYSTEM::ClearColor.Red * 255.0f),
                 INT32(GRAPHIC_SYSTEM::ClearColor.Green * 255.0f),
                 INT32(GRAPHIC_SYSTEM::ClearColor.Blue * 255.0f)},
                black, 0))
        failures += "the clear colour is not black\n";
    std::fprintf(stderr, "%d service frames\n%s", bumper->ServiceFrameCount.load(), failures.c_str());
    // Leaves the process without destroying the local objects, so the application and the bumper
    // are not taken down on the way out.
    std::exit(failures.empty() ? 0 : 1);
}
} // namespace

// The program's modules start and stop, so the pictures are drawn in a child process.
TEST(SplashPictures, TheScreenIsBlackThenShowsThePictureInItsBoxAndTheServiceThreadFadesItOut)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The empty pattern matches any output, so only the exit code decides; the failures printed by
    // the child are there for the reader.
    EXPECT_EXIT(DrawTheSplashPictures(), testing::ExitedWithCode(0), "");
}
