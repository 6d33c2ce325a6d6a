// The loading screen and the file errors' line on the run folder's layout, drawn on the
// offscreen GL device from the test thread and from the service thread.

#include "COMMON/PRESENTATION/PANEL/game_loading_screen_callback.h"
#include "COMMON/PRESENTATION/PANEL/game_persistent_error_callback.h"
#include "COMMON/PRESENTATION/TEST/presentation_layout_draw_fixture.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/THREAD/host_thread.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{
// The frames presented, by any thread.
std::atomic<INT32> PresentCount{0};
// Bound to the present observer's signature, so the device goes unused. The count is atomic
// because the service thread presents while the test thread reads it.
void CountPresent(HOST_DEVICE &)
{
    ++PresentCount;
}
// The service thread's passes, counted as it waits after each.
std::atomic<INT32> PassCount{0};
// Takes the place of the service's own sleep function through SetServiceSleepFunction, so it is
// called with the wait the service asks for.
void CountPass(UINT32 millisecond_count)
{
    ++PassCount;
    // The wait is still carried out: without it the service thread would spin and its passes would
    // lose their pace.
    SleepHostThread(millisecond_count);
}

// The loading screen drawn from the run folder; the file errors' line installed when a test
// asks for it, and taken away after.
class GameLoadingScreenTest : public PresentationLayoutDrawTest
{
protected:
    // The installed callback is cleared before its reference is dropped, so that a late error
    // report cannot reach a released object. The base fixture comes last, once the screen and the
    // callback are gone. Tests that never made a callback simply clear null.
    void TearDown() override
    {
        SetPersistentErrorCallback(nullptr);
        ErrorCallback.Reset();
        Screen.Reset();
        PresentationLayoutDrawTest::TearDown();
    }

    // A new screen, started with the dojo name and animation.
    void Start(const char *dojo_name, bool it_is_animated)
    {
        // A second call in the same test drops the former screen's reference and begins with a
        // fresh one. The name and the animation flag are set before Start, which draws the first
        // frame from them.
        Screen = new GAME_LOADING_SCREEN_CALLBACK;
        Screen->SetDojoName(PRIMITIVE_TEXT(dojo_name));
        Screen->SetAnimated(it_is_animated);
        Screen->Start();
        // A fatal assertion in a helper leaves the helper alone: the calling test is marked failed
        // but goes on.
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    }
    // The mean brightness (0 to 255) of the pixels of the rectangle, right and bottom excluded.
    REAL32 GetBrightness(const std::vector<UINT8> &pixels, INT32 left, INT32 top, INT32 right, INT32 bottom)
    {
        // Summed in double precision: the 240 by 180 picture area in full white adds up to
        // 33,048,000, beyond the 16,777,216 up to which a 32-bit float holds each whole number.
        REAL64 sum = 0.0;
        for (INT32 row = top; row < bottom; ++row)
            for (INT32 column = left; column < right; ++column)
            {
                const UINT32 pixel = GetPixel(pixels, column, row);
                // Red, green and blue are added and the top byte, alpha, is left out. A pure red
                // area gives 255 / 3 = 85.
                sum += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
            }
        // Divides by three channels for each pixel, so the rectangle must not be empty.
        return REAL32(sum / (3.0 * (right - left) * (bottom - top)));
    }
    // The pixels of the rectangle, rows from the top.
    std::vector<UINT32> GetPixels(const std::vector<UINT8> &pixels, INT32 left, INT32 top, INT32 right,
                                  INT32 bottom)
    {
        // The order is fixed, so two areas read from the same rectangle can be compared element by
        // element to tell whether anything moved.
        std::vector<UINT32> area;
        for (INT32 row = top; row < bottom; ++row)
            for (INT32 column = left; column < right; ++column)
                area.push_back(GetPixel(pixels, column, row));
        return area;
    }
    // The strip's place, the dojo picture's middle, the loading text's and the error line's
    // places.
    std::vector<UINT32> GetStrip(const std::vector<UINT8> &pixels)
    {
        return GetPixels(pixels, 128, 440, 512, 452);
    }
    REAL32 GetPictureBrightness(const std::vector<UINT8> &pixels)
    {
        // 240 by 180 pixels centred on (320, 240), the middle of the 640 by 480 frame.
        return GetBrightness(pixels, 200, 150, 440, 330);
    }
    REAL32 GetLoadingTextBrightness(const std::vector<UINT8> &pixels)
    {
        return GetBrightness(pixels, 20, 400, 620, 430);
    }
    REAL32 GetErrorLineBrightness(const std::vector<UINT8> &pixels)
    {
        // The full width and the 50 rows that the error line's own rectangle covers.
        return GetBrightness(pixels, 0, 0, 640, 50);
    }

    // The service thread is handed the raw pointer, so a test that registers the screen must
    // unregister it before this reference goes.
    COUNTED_REF_TO_<GAME_LOADING_SCREEN_CALLBACK> Screen;
    COUNTED_REF_TO_<GAME_PERSISTENT_ERROR_CALLBACK> ErrorCallback;
};
} // namespace

TEST_F(GameLoadingScreenTest, TheStripScrollsHalfItsWidthEachSecondAndWrapsPastMinusOne)
{
    // Made without Start, to read the values a new screen holds; Start below replaces it.
    Screen = new GAME_LOADING_SCREEN_CALLBACK;
    EXPECT_EQ(Screen->Period.GetSecondCount(), 0.05f);
    EXPECT_TRUE(Screen->IsAnimated());
    EXPECT_EQ(Screen->GetDojoName().GetCharacterCount(), 0);
    EXPECT_EQ(Screen->GetProgressOffset(), 0.0f);

    Start("", false);
    std::vector<UINT8> previous = ReadBack();
    // Each update of 0.05 s moves the offset by -0.5 * 0.05 = -0.025, so 40 updates reach -1 and
    // the 41st is surely past the wrap, whichever side of -1 the rounding left the 40th. The final
    // check has a wider tolerance for the rounding gathered over the steps.
    for (INT32 update = 1; update <= 41; ++update)
    {
        Screen->Update(PRIMITIVE_TIME(0.05f));
        const std::vector<UINT8> frame = ReadBack();
        EXPECT_TRUE(GetStrip(frame) != GetStrip(previous)) << "the strip moves at update " << update;
        previous = frame;
        if (update == 10)
        {
            EXPECT_NEAR(Screen->GetProgressOffset(), -0.25f, 1e-5f);
        }
    }
    // 41 steps of -0.025 went past -1 once: -1.025 is moved up to -0.025.
    EXPECT_NEAR(Screen->GetProgressOffset(), -0.025f, 1e-4f);
    // One for each Update; the frame drawn by Start is not counted.
    EXPECT_EQ(Screen->GetUpdateCount(), 41);
    // Not animated, the strip is drawn over the screen's clear colour alone.
    EXPECT_LT(GetPictureBrightness(previous), 1.0f);
    EXPECT_LT(GetLoadingTextBrightness(previous), 1.0f);
}

TEST_F(GameLoadingScreenTest, AnAnimatedStartShowsTheLayoutWithTheDojoPictureAndKeepsIt)
{
    Start("", true);
    std::vector<UINT8> frame = ReadBack();
    EXPECT_LT(GetPictureBrightness(frame), 1.0f) << "the picture is hidden";
    EXPECT_GT(GetLoadingTextBrightness(frame), 5.0f) << "the layout is drawn";

    Start("traditional", true);
    frame = ReadBack();
    const REAL32 picture = GetPictureBrightness(frame);
    EXPECT_GT(picture, 120.0f) << "the light dojo picture";
    const REAL32 loading_text = GetLoadingTextBrightness(frame);
    EXPECT_GT(loading_text, 5.0f);
    // Rows 50 to 80 are where the loading text's rows 400 to 430 would fall if the 480 rows were
    // upside down (480 - 430 = 50), so darkness here proves the orientation.
    EXPECT_LT(GetBrightness(frame, 20, 50, 620, 80), 1.0f);

    // Each update draws the kept frame the right way up, then the strip.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFF000000u, 1.0f, 0));
    Screen->Update(PRIMITIVE_TIME(0.05f));
    const std::vector<UINT8> updated = ReadBack();
    EXPECT_NEAR(GetPictureBrightness(updated), picture, 2.0f);
    EXPECT_NEAR(GetLoadingTextBrightness(updated), loading_text, 2.0f);
    EXPECT_LT(GetBrightness(updated, 20, 50, 620, 80), 1.0f);
    EXPECT_GT(GetBrightness(updated, 128, 440, 512, 452), 20.0f) << "the strip";
}

TEST_F(GameLoadingScreenTest, TheErrorLineIsBuiltEmptyAndTakesThePlaceOfTheStripOnceItHasAText)
{
    ErrorCallback = new GAME_PERSISTENT_ERROR_CALLBACK;
    const DISPLAY_TEXT_BOX &line = ErrorCallback->GetTextBox();
    EXPECT_STREQ(line.FontName.GetCharacters(), "futuram");
    EXPECT_EQ(line.FontSize, 30);
    // A sum of 4 stands for opaque white, with each of the four components at 1.
    EXPECT_EQ(line.FontColor.Red + line.FontColor.Green + line.FontColor.Blue + line.FontColor.Alpha, 4.0f);
    EXPECT_STREQ(ErrorCallback->GetPanel().TextureName.GetCharacters(), "dummy");
    // The casts give both elements the one type that the initializer list needs.
    for (const DISPLAY_CONTROL *control : {static_cast<const DISPLAY_CONTROL *>(&line),
                                           static_cast<const DISPLAY_CONTROL *>(&ErrorCallback->GetPanel())})
    {
        MATH_VECTOR_2 top_left, bottom_right;
        control->GetLocalPixelRectangle(top_left, bottom_right);
        EXPECT_NEAR(top_left.X, 0.0f, 0.01f);
        EXPECT_NEAR(top_left.Y, 0.0f, 0.01f);
        EXPECT_NEAR(bottom_right.X, 640.0f, 0.01f);
        EXPECT_NEAR(bottom_right.Y, 50.0f, 0.01f);
    }
    SetPersistentErrorCallback(ErrorCallback.Get());
    // A reported error shows nothing.
    ReportPersistentError(PERSISTENT_ERROR_CODE_Read);
    EXPECT_EQ(line.LiteralText.GetItemCount(), 0);
    EXPECT_EQ(line.TextLabel, PRIMITIVE_NAME());

    Start("", false);
    Screen->Update(PRIMITIVE_TIME(0.05f));
    const std::vector<UINT8> plain = ReadBack();
    EXPECT_GT(GetBrightness(plain, 128, 440, 512, 452), 20.0f) << "the strip";
    EXPECT_LT(GetErrorLineBrightness(plain), 1.0f);

    // The text is set by hand, since the report above left the line empty.
    ErrorCallback->GetTextBox().SetText(
        FOREIGN_TEXT(reinterpret_cast<const UINT16 *>(u"Lecture impossible")));
    // Read after one update, so it is no longer the starting 0: a strip that moved on or was reset
    // would both fail the comparison below.
    const REAL32 offset = Screen->GetProgressOffset();
    Screen->Update(PRIMITIVE_TIME(0.05f));
    const std::vector<UINT8> error = ReadBack();
    EXPECT_LT(GetBrightness(error, 128, 440, 512, 452), 1.0f) << "no strip";
    EXPECT_GT(GetErrorLineBrightness(error), 1.0f) << "the error line";
    EXPECT_EQ(Screen->GetProgressOffset(), offset) << "the strip waits";
}

TEST_F(GameLoadingScreenTest, TheServiceThreadDrawsWholeFramesWhileTheMainThreadCreatesTextures)
{
    Start("traditional", true);
    // The device is given up by this thread before the service thread has to draw with it; Enter
    // takes it back below.
    Device->Leave();
    RegisterServiceClient(Screen.Get());
    // The main thread goes on making textures under the device lock, and reads the frames back
    // between two of the service's.
    std::vector<std::vector<UINT8>> frames;
    INT32 texture_count = 0;
    // Bounded, so that a service thread that never draws fails the test instead of hanging it.
    for (INT32 pass = 0; pass < 20000 && frames.size() < 2; ++pass)
    {
        // Held from the creation to the read back, so the service cannot draw in the middle and a
        // frame is read whole.
        GRAPHIC_SYSTEM::EnterDeviceLock();
        HOST_TEXTURE_HANDLE texture = 0;
        const std::vector<UINT8> bytes(32 * 32 * 4, UINT8(pass));
        if (Device->CreateTexture(32, 32, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, texture))
        {
            texture_count +=
                Device->FillTextureLevel(texture, 0, 0, bytes.data(), UINT32(bytes.size())) ? 1 : 0;
            Device->ReleaseTexture(texture);
        }
        // The first frame is read from 2 updates on and the second from 4 on.
        if (Screen->GetUpdateCount() >= 2 * INT32(frames.size() + 1))
            frames.push_back(ReadBack());
        // Released before the sleep, which gives the service thread its turn.
        GRAPHIC_SYSTEM::LeaveDeviceLock();
        SleepHostThread(1);
    }
    // Unregistered and the device retaken before the assertions: one that returns early would
    // otherwise let TearDown drop a screen still in the service's hands.
    UnregisterServiceClient(Screen.Get());
    Device->Enter();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_GT(texture_count, 0);
    for (const std::vector<UINT8> &frame : frames)
    {
        EXPECT_GT(GetPictureBrightness(frame), 120.0f) << "the dojo picture";
        EXPECT_GT(GetBrightness(frame, 128, 440, 512, 452), 20.0f) << "the strip";
    }
    EXPECT_TRUE(GetStrip(frames[0]) != GetStrip(frames[1])) << "the strip moved";
    const INT32 update_count = Screen->GetUpdateCount();
    // Longer than the screen's period of 0.05 s, so a screen still registered would have come due.
    SleepHostThread(60);
    EXPECT_EQ(Screen->GetUpdateCount(), update_count) << "no update once unregistered";
}

TEST_F(GameLoadingScreenTest, ALatePassOfTheServiceThreadMovesTheStripAndDrawsNothing)
{
    Start("traditional", true);
    Device->Leave();
    const HOST_PRESENT_OBSERVER former_observer = ObserveHostPresents(&CountPresent);
    const SERVICE_SLEEP_FUNCTION former_sleep = SetServiceSleepFunction(&CountPass);
    const struct
    {
        bool ItIsLate;
        const char *Name;
    } cases[] = {{true, "late passes"}, {false, "passes on time"}};
    for (const auto &test_case : cases)
    {
        const bool formerly_late = MakeServicePassesLate(test_case.ItIsLate);
        PresentCount = 0;
        // Both cases use the same screen, so its count and offset carry over and are compared with
        // their values at the start of the case.
        const INT32 update_count = Screen->GetUpdateCount();
        const REAL32 offset = Screen->GetProgressOffset();
        RegisterServiceClient(Screen.Get());
        // Three updates' passes, and on time a frame drawn, however slow the machine.
        PassCount = 0;
        // Fifteen passes make five for each of the three updates. A late case cannot wait for the
        // update count, which must stay still, so it waits for the passes alone.
        const auto is_done = [&]
        { return PassCount >= 15 && (test_case.ItIsLate || Screen->GetUpdateCount() > update_count); };
        for (INT32 wait = 0; wait < 20000 && !is_done(); ++wait)
            SleepHostThread(1);
        // Taken off the service before the offset is read, so that it no longer changes under the
        // checks.
        UnregisterServiceClient(Screen.Get());
        MakeServicePassesLate(formerly_late);
        // Two updates move the strip by 0.05; the bound sits a little below that for rounding.
        EXPECT_LE(Screen->GetProgressOffset(), offset - 0.045f) << test_case.Name << ": the strip moves";
        if (test_case.ItIsLate)
        {
            EXPECT_EQ(PresentCount.load(), 0) << test_case.Name;
            EXPECT_EQ(Screen->GetUpdateCount(), update_count) << test_case.Name;
        }
        else
        {
            EXPECT_GT(PresentCount.load(), 0) << test_case.Name;
            EXPECT_GT(Screen->GetUpdateCount(), update_count) << test_case.Name;
        }
    }
    // The sleep function and the observer are shared by the whole process, so the former ones go
    // back, and the device returns to this thread for TearDown.
    SetServiceSleepFunction(former_sleep);
    ObserveHostPresents(former_observer);
    Device->Enter();
}
