/*
 * Checks recording, replaying and the saving of frames as picture files, by running real frames
 * and reading the results back from a test folder. A frame hook paints the two halves of the
 * viewport in different colours, so a loaded picture shows both its colours and which row comes
 * first. The screen, the replay system and the file system are global: the fixture points the
 * recording path into its folder and undoes its changes after the test. Frames are drawn by Frame,
 * while the replay system moves on by its own Update, so tests that record or replay pictures call
 * both in turn.
 */
#include "HOST/TEST/host_test_video.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_jpeg_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_screen_test.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A screen that shows whether it saves replayed frames.
class SNAPSHOT_SCREEN : public GRAPHIC_SCREEN
{
public:
    // Serves the toggling test, which draws no frame and so needs no size.
    SNAPSHOT_SCREEN() = default;
    SNAPSHOT_SCREEN(INT32 width, INT32 height) : GRAPHIC_SCREEN(width, height, 50, false, "DizaSnapshotTest")
    {
    }
    // Reads the flag that ToggleReplaying stores from its argument, which it does even when no
    // replay starts.
    bool TakesSnapshotsWhileReplaying() const { return ItIsSnapshotWhileReplaying; }
};

// Clears the top or the bottom half of the current viewport to the colour.
void ClearHalf(bool it_is_top, UINT32 color)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    HOST_VIEWPORT viewport;
    device->GetViewport(viewport);
    HOST_VIEWPORT half = viewport;
    // The division rounds down: a height of 48 gives rows 0 to 23 and 24 to 47, while a height of
    // 5 gives two halves of 2 rows and leaves the last row as it was.
    half.Height = viewport.Height / 2;
    half.Y = it_is_top ? viewport.Y : viewport.Y + viewport.Height / 2;
    device->SetViewport(half);
    device->Clear(HOST_CLEAR_TARGET, color, 1.0f, 0);
    // The whole viewport must come back, because the next call takes its half from the current
    // one. Otherwise the bottom half would be half of the top half.
    device->SetViewport(viewport);
}

// Clears the top half of the current viewport red and the bottom half blue.
void ClearRedOverBlue()
{
    ClearHalf(true, 0x00FF0000u);
    ClearHalf(false, 0x000000FFu);
}

// Clears the top half of the current viewport red; the bottom keeps the frame's clear colour.
void ClearTopRed()
{
    ClearHalf(true, 0x00FF0000u);
}

// The file system, the replay system, the recording path, the fixed frame rate and the snapshot
// sequence as they were, and a folder for the files.
class GRAPHIC_SNAPSHOT_TEST : public GRAPHIC_SCREEN_TEST
{
protected:
    void SetUp() override
    {
        GRAPHIC_SCREEN_TEST::SetUp();
        ResetFileSystem();
        // These values are read before the test path below replaces the recording path, and before
        // a test starts a sequence or installs its own hooks.
        SavedRecordingPath = GRAPHIC_SCREEN::RecordingFilePath;
        SavedFixedFrameRate = VARIABLE_CLOCK::FixedFrameRateEnabled;
        SavedHooks = GRAPHIC_SCREEN::GetFrameHooks();
        GRAPHIC_SCREEN::RecordingFilePath = Folder.GetPhysicalPath("recording.rec");
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test in the middle of its steps, so a recording, a replay or a
        // snapshot sequence may still be running here. Each is stopped according to the state it
        // reports.
        REPLAYING_SYSTEM *replaying_system = REPLAYING_SYSTEM::GetInstance();
        if (replaying_system->GetMode() == REPLAYING_SYSTEM::RECORDING_MODE)
            replaying_system->StopRecording();
        if (replaying_system->GetMode() == REPLAYING_SYSTEM::REPLAYING_MODE)
            replaying_system->StopReplaying();
        // A negative counter means that no sequence is running.
        if (GRAPHIC_SCREEN::GetSnapshotSequenceCounter() >= 0)
            GRAPHIC_SCREEN::StopSnapshotSequence();
        // This follows the stop above, since stopping a sequence changes the flag too.
        VARIABLE_CLOCK::FixedFrameRateEnabled = SavedFixedFrameRate;
        GRAPHIC_SCREEN::RecordingFilePath = SavedRecordingPath;
        GRAPHIC_SCREEN::SetFrameHooks(SavedHooks);
        // An error left pending would otherwise be seen by the next test's checks.
        ClearPendingError();
        ResetFileSystem();
        GRAPHIC_SCREEN_TEST::TearDown();
    }
    // Nothing is saved here: SetUp and TearDown both force the same state, with no mounts and the
    // current directory as the physical one. A test therefore does not depend on what an earlier
    // one mounted.
    static void ResetFileSystem()
    {
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        system.UnmountAll();
        system.SetPhysicalDirectoryPath(PERSISTENT_DIRECTORY_PATH(".\\"));
    }
    // A window screen of the size whose frames are red above blue.
    COUNTED_REF_TO_<SNAPSHOT_SCREEN> MakeWindowScreen(INT32 width, INT32 height)
    {
        // Start from the saved hooks so that just the drawing hook is replaced and the others keep
        // working. The caller still has to check GetWindow, as the window may not have been made.
        GRAPHIC_FRAME_HOOKS hooks = SavedHooks;
        hooks.RenderShownUserInterfaces = &ClearRedOverBlue;
        GRAPHIC_SCREEN::SetFrameHooks(hooks);
        COUNTED_REF_TO_<SNAPSHOT_SCREEN> screen(new SNAPSHOT_SCREEN(width, height));
        KeepGlDriverLoaded();
        return screen;
    }

    PERSISTENT_TEST_FOLDER Folder;
    PRIMITIVE_TEXT SavedRecordingPath;
    bool SavedFixedFrameRate = false;
    GRAPHIC_FRAME_HOOKS SavedHooks = {};
};
} // namespace

// The extension is replaced or added and the directory is kept with its own kind of slash:
// "dumps/game.txt" becomes "dumps/game.rec", and "C:\\dumps\\game" gains ".rec". The path is a
// global that each row overwrites; the fixture restores it.
TEST_F(GRAPHIC_SNAPSHOT_TEST, TheRecordingFileTakesTheDirectoryAndBaseNameOfThePath)
{
    const struct
    {
        const char *Path;
        const char *Expected;
    } cases[] = {{"recording.rec", "recording.rec"},
                 {"dumps/game.txt", "dumps/game.rec"},
                 {"C:\\dumps\\game", "C:\\dumps\\game.rec"},
                 {"", ".rec"}};
    for (const auto &test_case : cases)
    {
        GRAPHIC_SCREEN::RecordingFilePath = PRIMITIVE_TEXT(test_case.Path);
        EXPECT_STREQ(GRAPHIC_SCREEN::GetRecordingFileName().GetCharacters(), test_case.Expected)
            << test_case.Path;
    }
}

// Walks one screen through the modes in order: idle, recording, idle, replaying, idle. Each step
// relies on the mode left by the one before, and the replay needs the file that the recording
// wrote.
TEST_F(GRAPHIC_SNAPSHOT_TEST, TogglingRecordsSavesReplaysAndStops)
{
    COUNTED_REF_TO_<SNAPSHOT_SCREEN> screen(new SNAPSHOT_SCREEN);
    REPLAYING_SYSTEM *replaying_system = REPLAYING_SYSTEM::GetInstance();

    // A missing file starts nothing and is logged, the texts joined as they stand.
    {
        TEST_DIAGNOSTICS diagnostics;
        screen->ToggleReplaying(true);
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log),
                  "Recording file " + std::string(Folder.GetPhysicalPath("recording.rec").GetCharacters()) +
                      "not found");
    }
    EXPECT_EQ(replaying_system->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
    EXPECT_TRUE(screen->TakesSnapshotsWhileReplaying());

    // Two recorded frames: the file holds the stream's bytes, no header.
    screen->ToggleRecording();
    ASSERT_EQ(replaying_system->GetMode(), REPLAYING_SYSTEM::RECORDING_MODE);
    // Each update records one frame, so these two calls give the two equal halves that are checked
    // below.
    replaying_system->Update();
    replaying_system->Update();
    // Replaying while recording keeps the recording and only stores its argument.
    screen->ToggleReplaying(false);
    EXPECT_EQ(replaying_system->GetMode(), REPLAYING_SYSTEM::RECORDING_MODE);
    EXPECT_FALSE(screen->TakesSnapshotsWhileReplaying());
    screen->ToggleRecording();
    EXPECT_EQ(replaying_system->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
    // Each frame is its index, then the registered objects' bytes.
    INT32 byte_count = 0;
    // The stream can still be asked for its size after the recording has stopped, which lets the
    // file be compared with it.
    replaying_system->GetStream().PhysicalGetByteCount(byte_count);
    const std::string file = Folder.ReadFile("recording.rec");
    ASSERT_EQ(INT32(file.size()), byte_count);
    // Two frames of the same length make an even count, and the second frame starts at half of it.
    ASSERT_EQ(byte_count % 2, 0);
    // The index is four bytes, lowest first: 0 for the first frame and 1 for the second. The
    // length of 4 is passed because a plain C string would end at its first zero byte.
    EXPECT_EQ(file.substr(0, 4), std::string("\0\0\0\0", 4));
    EXPECT_EQ(file.substr(size_t(byte_count / 2), 4), std::string("\1\0\0\0", 4));

    // The file replays; recording while replaying does nothing; a second toggle stops.
    screen->ToggleReplaying(false);
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_EQ(replaying_system->GetMode(), REPLAYING_SYSTEM::REPLAYING_MODE);
    screen->ToggleRecording();
    EXPECT_EQ(replaying_system->GetMode(), REPLAYING_SYSTEM::REPLAYING_MODE);
    screen->ToggleReplaying(false);
    EXPECT_EQ(replaying_system->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
}

namespace
{
// The pixels of a JPEG file, red, green, blue, its last row first.
std::vector<UINT8> ReadJpegPixels(const PRIMITIVE_TEXT &path, RASTER_JPEG_IMAGE_FORMAT &format)
{
    // When the file can't be opened the arrays stay empty, an empty vector is returned and the
    // error stays pending. The caller must therefore check for an error before indexing the
    // pixels. The size of the picture comes back through the format.
    PRIMITIVE_UINT8_ARRAY pixel_array, palette_array;
    PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(path);
    if (!IsErrorPending())
    {
        file->OpenBinaryInput();
        format.ReadFile(pixel_array, palette_array, *file);
    }
    return std::vector<UINT8>(pixel_array.GetItemArray(),
                              pixel_array.GetItemArray() + pixel_array.GetItemCount());
}

// True when every channel is within 8 of the expected one.
bool IsNear(const UINT8 *pixel, UINT8 red, UINT8 green, UINT8 blue)
{
    // JPEG is lossy, so exact values can't be expected. The subtraction is done in int and may go
    // below zero: 247 against 255 gives -8 and passes, 246 gives -9 and fails.
    return std::abs(pixel[0] - red) <= 8 && std::abs(pixel[1] - green) <= 8 && std::abs(pixel[2] - blue) <= 8;
}
} // namespace

// Runs three frames of one sequence with three extensions, then a frame outside the sequence and a
// numbered snapshot, and finally compares the saved files with what was drawn.
TEST_F(GRAPHIC_SNAPSHOT_TEST, ASnapshotSequenceSavesTheBackBufferAsJpegAndTarga)
{
    constexpr INT32 WIDTH = 64, HEIGHT = 48;
    COUNTED_REF_TO_<SNAPSHOT_SCREEN> screen = MakeWindowScreen(WIDTH, HEIGHT);
    ASSERT_NE(screen->GetWindow(), nullptr) << GetHostWindowErrorText();
    // Starting the sequence sets its counter to 0 and switches the fixed frame rate on; stopping
    // it makes the counter negative and switches the rate off.
    GRAPHIC_SCREEN::StartSnapshotSequence();
    EXPECT_TRUE(VARIABLE_CLOCK::FixedFrameRateEnabled);
    // The path is a pattern: the counter goes in front of the extension as eight digits, so
    // "shot.jpg" is saved as "shot_00000000.jpg" and the next frame uses number 1.
    screen->SetSnapshotFilePath(Folder.GetPhysicalPath("shot.jpg"));
    {
        TEST_DIAGNOSTICS diagnostics;
        screen->Frame();
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log),
                  "Saving snapshot into " +
                      std::string(Folder.GetPhysicalPath("shot_00000000.jpg").GetCharacters()) + "\n");
    }
    screen->SetSnapshotFilePath(Folder.GetPhysicalPath("shot.tga"));
    screen->Frame();
    // The extension is compared exactly: an upper-case one saves nothing.
    screen->SetSnapshotFilePath(Folder.GetPhysicalPath("shot.JPG"));
    {
        TEST_DIAGNOSTICS diagnostics;
        screen->Frame();
        EXPECT_EQ(diagnostics.GetTexts(DIAGNOSTIC_KIND::Abort),
                  std::vector<std::string>{"bad snapshot file extension"});
    }
    // The frame with the refused extension saved no file but still used number 2, so the counter
    // stands at 3.
    EXPECT_EQ(GRAPHIC_SCREEN::GetSnapshotSequenceCounter(), 3);
    GRAPHIC_SCREEN::StopSnapshotSequence();
    EXPECT_FALSE(VARIABLE_CLOCK::FixedFrameRateEnabled);
    EXPECT_LT(GRAPHIC_SCREEN::GetSnapshotSequenceCounter(), 0);
    // A frame after the stop must save nothing; the entry count below would show an extra file.
    screen->Frame();
    // A numbered snapshot: "snapshot_" and four digits of its own counter.
    std::string saved;
    {
        // The numbered snapshot's counter can't be read here, so the file name is taken from the
        // logged text.
        TEST_DIAGNOSTICS diagnostics;
        GRAPHIC_SCREEN::SaveNumberedSnapshot(Folder.GetPhysicalPath());
        saved = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    }
    GRAPHIC_SCREEN::SetInstance(nullptr);
    const std::string prefix =
        "Saving " + std::string(Folder.GetPhysicalPath().GetCharacters()) + "snapshot_";
    // Nine characters follow the prefix: four digits, ".jpg" and the line end.
    ASSERT_EQ(saved.size(), prefix.size() + 9) << saved;
    EXPECT_EQ(saved.substr(0, prefix.size()), prefix);
    EXPECT_EQ(saved.substr(prefix.size() + 4), ".jpg\n");
    // Stepping back 9 characters from the end of the prefix reaches the start of "snapshot_". The
    // name is then 9 + 4 + 4 = 17 characters long, without the line end.
    EXPECT_FALSE(Folder.ReadFile(saved.substr(prefix.size() - 9, 17)).empty()) << saved;
    // The three files are the JPEG, the Targa and the numbered snapshot.
    EXPECT_EQ(Folder.GetEntryCount(), 3);

    // The JPEG file's first image row is the bottom of the screen: blue, then red at the top.
    RASTER_JPEG_IMAGE_FORMAT jpeg_format;
    const std::vector<UINT8> jpeg = ReadJpegPixels(Folder.GetPhysicalPath("shot_00000000.jpg"), jpeg_format);
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    ASSERT_EQ(jpeg_format.Width, WIDTH);
    ASSERT_EQ(jpeg_format.Height, HEIGHT);
    // The left, middle and right pixels of the outermost rows are enough, as these rows lie far
    // from the border between the colours, where JPEG would blend them.
    for (const INT32 x : {0, WIDTH / 2, WIDTH - 1})
    {
        EXPECT_TRUE(IsNear(&jpeg[size_t(x) * 3], 0, 0, 255)) << "row 0, x " << x;
        // Three bytes per pixel: the last row starts at pixel 47 * 64 = 3008, which is byte 9024.
        EXPECT_TRUE(IsNear(&jpeg[(size_t(HEIGHT - 1) * WIDTH + size_t(x)) * 3], 255, 0, 0))
            << "last row, x " << x;
    }

    // The Targa file holds the back buffer exactly, blue first, the bottom row first.
    RASTER_TARGA_IMAGE_FORMAT targa_format;
    PRIMITIVE_UINT8_ARRAY targa, palette;
    targa_format.Load(targa, palette, Folder.GetPhysicalPath("shot_00000001.tga"), false);
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    ASSERT_EQ(targa_format.Width, WIDTH);
    ASSERT_EQ(targa_format.Height, HEIGHT);
    // 64 * 48 * 3 = 9216 bytes, so the rows follow each other without padding.
    ASSERT_EQ(targa.GetItemCount(), WIDTH * HEIGHT * 3);
    for (INT32 y = 0; y < HEIGHT; ++y)
        for (INT32 x = 0; x < WIDTH; ++x)
        {
            const UINT8 *pixel = targa.GetItemArray() + (y * WIDTH + x) * 3;
            // Rows 0 to 23 are the lower half of the screen because the bottom row is stored
            // first.
            const bool it_is_blue = y < HEIGHT / 2;
            ASSERT_EQ(pixel[0], it_is_blue ? 255 : 0) << x << ", " << y;
            ASSERT_EQ(pixel[1], 0) << x << ", " << y;
            ASSERT_EQ(pixel[2], it_is_blue ? 0 : 255) << x << ", " << y;
        }
}

// Records five frames, replays them twice in ways that must save nothing, then replays them with
// snapshots and expects five pictures.
TEST_F(GRAPHIC_SNAPSHOT_TEST, AReplayWithSnapshotsSavesOnePicturePerReplayedFrame)
{
    COUNTED_REF_TO_<SNAPSHOT_SCREEN> screen = MakeWindowScreen(32, 24);
    ASSERT_NE(screen->GetWindow(), nullptr) << GetHostWindowErrorText();
    screen->SetSnapshotFilePath(Folder.GetPhysicalPath("snapshot.jpg"));
    REPLAYING_SYSTEM *replaying_system = REPLAYING_SYSTEM::GetInstance();
    screen->ToggleRecording();
    for (INT32 frame = 0; frame < 5; ++frame)
    {
        // The frame is drawn before the update that moves the recording on, the same order as in
        // the replay loop below.
        screen->Frame();
        replaying_system->Update();
    }
    screen->ToggleRecording();
    // The one entry is the recording file itself.
    EXPECT_EQ(Folder.GetEntryCount(), 1) << "a recording saves no snapshot";

    // Without snapshots a replay saves nothing; an empty path saves nothing either.
    screen->ToggleReplaying(false);
    screen->Frame();
    // Toggling again stops the replay after its first frame, so the next toggle starts from the
    // beginning of the file.
    screen->ToggleReplaying(false);
    screen->SetSnapshotFilePath(PRIMITIVE_TEXT());
    screen->ToggleReplaying(true);
    screen->Frame();
    screen->ToggleReplaying(true);
    EXPECT_EQ(Folder.GetEntryCount(), 1);

    screen->SetSnapshotFilePath(Folder.GetPhysicalPath("snapshot.jpg"));
    screen->ToggleReplaying(true);
    ASSERT_EQ(replaying_system->GetMode(), REPLAYING_SYSTEM::REPLAYING_MODE);
    // The replay system leaves its replaying mode by itself when the recorded frames are used up,
    // and that ends the loop.
    while (replaying_system->GetMode() == REPLAYING_SYSTEM::REPLAYING_MODE)
    {
        screen->Frame();
        replaying_system->Update();
    }
    GRAPHIC_SCREEN::SetInstance(nullptr);
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    // The recording and five pictures make six entries. The names start at number 0 although two
    // replays ran before, as those saved nothing.
    EXPECT_EQ(Folder.GetEntryCount(), 6);
    for (const char *name : {"snapshot_00000000.jpg", "snapshot_00000001.jpg", "snapshot_00000002.jpg",
                             "snapshot_00000003.jpg", "snapshot_00000004.jpg"})
        EXPECT_FALSE(Folder.ReadFile(name).empty()) << name;
}

// An offscreen frame is a picture of its own size, cleared and drawn like the window's and read
// back through the snapshot path; after the end the window draws at its own size again.
TEST_F(GRAPHIC_SNAPSHOT_TEST, AnOffscreenFrameIsAPictureOfItsOwnSizeThenTheWindowDrawsAgain)
{
    // The picture is larger than the window in both directions, so a frame drawn at the window's
    // size could not pass for it.
    constexpr INT32 WIDTH = 64, HEIGHT = 48, PICTURE_SIDE = 128;
    COUNTED_REF_TO_<SNAPSHOT_SCREEN> screen = MakeWindowScreen(WIDTH, HEIGHT);
    ASSERT_NE(screen->GetWindow(), nullptr) << GetHostWindowErrorText();
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    // The hook now paints the top half alone. The lower half then shows the clear colour, which
    // proves that the frame itself cleared the target.
    hooks.RenderShownUserInterfaces = &ClearTopRed;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    // The fixture does not save the clear colour, so the test keeps it and puts it back after its
    // last frame.
    const RASTER_RGBA_REAL_PIXEL saved_color = GRAPHIC_SYSTEM::ClearColor;
    GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(0.0f, 1.0f, 0.0f, 1.0f);
    GRAPHIC_RENDER_TARGET *main_target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    ASSERT_NE(main_target, nullptr);
    EXPECT_EQ(GRAPHIC_SCREEN::GetOffscreenTarget(), nullptr);

    // A value is planted in the state cache to show that switching to the offscreen target drops
    // it. The same is done again before switching back.
    SetCachedDeviceState(GRAPHIC_CACHED_SHADER_STATE_INDEX, 5u);
    screen->BeginOffscreenRendering(PICTURE_SIDE, PICTURE_SIDE);
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_CACHED_SHADER_STATE_INDEX), 0xFFFFFFFFu);
    GRAPHIC_RENDER_TO_TEXTURE_TARGET *picture = GRAPHIC_SCREEN::GetOffscreenTarget();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(screen->IsRenderingOffscreen());
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTarget(0), picture);
    EXPECT_EQ(picture->ColorFormat, 3);
    EXPECT_EQ(picture->DepthKind, 2);
    EXPECT_EQ(picture->ViewportXPixelCount.GetValue(), PICTURE_SIDE);
    EXPECT_EQ(picture->ViewportYPixelCount.GetValue(), PICTURE_SIDE);
    EXPECT_EQ(screen->GetWidth(), PICTURE_SIDE);
    EXPECT_EQ(screen->GetHeight(), PICTURE_SIDE);
    // A different size is asked for, so that a second begin that did take effect would give
    // another target or a picture of the wrong size.
    screen->BeginOffscreenRendering(32, 32);
    EXPECT_EQ(GRAPHIC_SCREEN::GetOffscreenTarget(), picture) << "a second begin changes nothing";

    // The sequence spans both targets: the offscreen frame gets number 0 and the window's frame
    // after the end gets number 1.
    GRAPHIC_SCREEN::StartSnapshotSequence();
    screen->SetSnapshotFilePath(Folder.GetPhysicalPath("shot.tga"));
    screen->Frame();
    SetCachedDeviceState(GRAPHIC_CACHED_SHADER_STATE_INDEX, 5u);
    screen->EndOffscreenRendering();
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_CACHED_SHADER_STATE_INDEX), 0xFFFFFFFFu);
    EXPECT_FALSE(screen->IsRenderingOffscreen());
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTarget(0), main_target);
    EXPECT_EQ(GRAPHIC_SCREEN::GetOffscreenTarget(), nullptr);
    EXPECT_EQ(screen->GetWidth(), WIDTH);
    EXPECT_EQ(screen->GetHeight(), HEIGHT);
    screen->EndOffscreenRendering();
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTarget(0), main_target) << "a second end changes nothing";
    screen->Frame();
    GRAPHIC_SCREEN::StopSnapshotSequence();
    GRAPHIC_SCREEN::SetInstance(nullptr);
    GRAPHIC_SYSTEM::ClearColor = saved_color;

    // Each picture, blue first and its bottom row first: green below, red above.
    const struct
    {
        const char *Name;
        INT32 Width, Height;
    } pictures[] = {{"shot_00000000.tga", PICTURE_SIDE, PICTURE_SIDE}, {"shot_00000001.tga", WIDTH, HEIGHT}};
    for (const auto &expected : pictures)
    {
        SCOPED_TRACE(expected.Name);
        RASTER_TARGA_IMAGE_FORMAT format;
        PRIMITIVE_UINT8_ARRAY targa, palette;
        format.Load(targa, palette, Folder.GetPhysicalPath(expected.Name), false);
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        ASSERT_EQ(format.Width, expected.Width);
        ASSERT_EQ(format.Height, expected.Height);
        // The two sizes give 128 * 128 * 3 = 49152 and 64 * 48 * 3 = 9216 bytes.
        ASSERT_EQ(targa.GetItemCount(), expected.Width * expected.Height * 3);
        for (INT32 y = 0; y < expected.Height; ++y)
            for (INT32 x = 0; x < expected.Width; ++x)
            {
                const UINT8 *pixel = targa.GetItemArray() + (y * expected.Width + x) * 3;
                // Green fills rows 0 to 63 of the offscreen picture and rows 0 to 23 of the
                // window's.
                const bool it_is_green = y < expected.Height / 2;
                ASSERT_EQ(pixel[0], 0) << x << ", " << y;
                ASSERT_EQ(pixel[1], it_is_green ? 255 : 0) << x << ", " << y;
                ASSERT_EQ(pixel[2], it_is_green ? 0 : 255) << x << ", " << y;
            }
    }
}
