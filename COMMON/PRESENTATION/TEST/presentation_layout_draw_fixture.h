#pragma once

// The game's layouts drawn from the run folder's archives on the GL device of the offscreen
// driver, in French after the gameplay buttons, as the screens show them.

#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The game's mounts over the run folder (the tests' working folder), a back buffer of the
// virtual screen's size drawn through a render target of its own, the game's fonts and fresh
// texture pool, French after the gameplay buttons; all put back after.
class PresentationLayoutDrawTest : public GraphicTextureDrawTest
{
protected:
    // The folder the game's fonts are preloaded from.
    static constexpr const char *FONT_FOLDER = "DIZA\\DATA\\COMMON\\FONT\\";
    static constexpr INT32 SCREEN_WIDTH = 640;
    static constexpr INT32 SCREEN_HEIGHT = 480;

    // A rectangle of virtual-screen pixels, right and bottom excluded.
    struct PIXEL_RECTANGLE
    {
        INT32 Left, Top, Right, Bottom;
    };

    // The configuration script's grammar and the font types the font files name, which the
    // game's start makes.
    static void SetUpTestSuite()
    {
        PARSED_GRAMMAR::DefineReadyMadeRules();
        GRAPHIC_FONT::GetStaticMetaType();
        GRAPHIC_FONT_DATA::GetStaticMetaType();
    }

    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        HOST_PRESENTATION presentation;
        presentation.BackBufferWidth = SCREEN_WIDTH;
        presentation.BackBufferHeight = SCREEN_HEIGHT;
        ASSERT_TRUE(Device->Reset(presentation)) << Device->GetErrorText();
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        SaveDirectory = SAVED_SYSTEM::GetInstance().GetOutputDirectoryPath();
        MountGameArchives();
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();
        GRAPHIC_INTERFACE_TEXT::ReleaseSharedObjects();
        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            SavedTexturePool = GRAPHIC_TEXTURE_POOL::GetInstance();
        GRAPHIC_TEXTURE_POOL::SetInstance(
            COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL>(new GRAPHIC_TEXTURE_POOL).Get());
        if (GRAPHIC_FONT_POOL::HasInstance())
            SavedFontPool = &GRAPHIC_FONT_POOL::GetInstance();
        GRAPHIC_FONT_POOL::SetInstance(new GRAPHIC_FONT_POOL);
        GRAPHIC_FONT_POOL::GetInstance().LoadFolder(PRIMITIVE_TEXT(FONT_FOLDER));
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        FOREIGN_SYSTEM &language = *FOREIGN_SYSTEM::GetInstance();
        SavedLanguage = language.GetLanguageName();
        SavedSharedDictionary = language.GetSharedDictionaryName();
        language.SetSharedDictionaryName(PRIMITIVE_TEXT("gameplay_buttons"));
        language.SetLanguage(PRIMITIVE_NAME("french"));
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        Target = new GRAPHIC_RENDER_TARGET;
        Target->SetViewport(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        SavedTarget = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Target.Get());
        GRAPHIC_SYSTEM::ResetViewportStack();
    }
    void TearDown() override
    {
        DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
        UserInterface.Reset();
        if (SavedTarget != nullptr || !Target.IsNull())
            GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(SavedTarget);
        GRAPHIC_SYSTEM::ResetViewportStack();
        FOREIGN_SYSTEM &language = *FOREIGN_SYSTEM::GetInstance();
        language.SetSharedDictionaryName(SavedSharedDictionary);
        language.SetLanguage(SavedLanguage);
        GRAPHIC_TEXTURE_POOL::SetInstance(SavedTexturePool.Get());
        if (SavedFontPool.IsNull())
            GRAPHIC_FONT_POOL::SetInstance(nullptr);
        else
            GRAPHIC_FONT_POOL::SetInstance(SavedFontPool.Get());
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();
        GRAPHIC_INTERFACE_TEXT::ReleaseSharedObjects();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        system.UnmountArchive(PERSISTENT_FILE_PATH("user_interface.pak"));
        system.UnmountArchive(PERSISTENT_FILE_PATH("diza.pak"));
        system.UnmountDirectories(PERSISTENT_DIRECTORY_PATH("PC\\"));
        SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(
            PERSISTENT_DIRECTORY_PATH(SaveDirectory.GetCharacters()));
        GraphicTextureDrawTest::TearDown();
    }

    // Loads the layout as the screens do, its interface objects made, nothing dimmed, and
    // shows it.
    void Show(const char *controls_file, const char *behaviour_file)
    {
        UserInterface =
            LoadUserInterfaceLayout(PRIMITIVE_TEXT(controls_file), PRIMITIVE_TEXT(behaviour_file));
        ASSERT_FALSE(UserInterface.IsNull());
        UserInterface->CreateInterfaceObjects();
        UserInterface->RootControl->SetUseNonFocusColor(false);
        EXPECT_EQ(TakePendingErrorMessage(), "");
        DISPLAY_USER_INTERFACE::AddUserInterface(UserInterface.Get());
    }
    // The control of the shown layout; fails the test when it is missing.
    DISPLAY_CONTROL &Find(const char *name)
    {
        DISPLAY_CONTROL *control = UserInterface->FindControlByName(PRIMITIVE_TEXT(name));
        EXPECT_NE(control, nullptr) << name;
        static DISPLAY_CONTROL none;
        return control != nullptr ? *control : none;
    }

    // Clears black, draws the shown interfaces and reads the pixels back.
    std::vector<UINT8> DrawFrame()
    {
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000u, 1.0f, 0));
        DISPLAY_USER_INTERFACE::RenderShownUserInterfaces();
        return ReadBack();
    }
    // The pixels the control draws: those that change when it is hidden.
    std::vector<bool> GetDrawnPixels(DISPLAY_CONTROL &control)
    {
        const std::vector<UINT8> shown = DrawFrame();
        control.ItIsVisible = false;
        const std::vector<UINT8> hidden = DrawFrame();
        control.ItIsVisible = true;
        std::vector<bool> drawn(size_t(SCREEN_WIDTH * SCREEN_HEIGHT));
        for (INT32 row = 0; row < SCREEN_HEIGHT; ++row)
            for (INT32 column = 0; column < SCREEN_WIDTH; ++column)
                drawn[size_t(row * SCREEN_WIDTH + column)] =
                    GetPixel(shown, column, row) != GetPixel(hidden, column, row);
        return drawn;
    }
    // The smallest rectangle holding the drawn pixels; empty when there are none.
    static PIXEL_RECTANGLE GetBounds(const std::vector<bool> &drawn)
    {
        PIXEL_RECTANGLE bounds{SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0};
        for (INT32 row = 0; row < SCREEN_HEIGHT; ++row)
            for (INT32 column = 0; column < SCREEN_WIDTH; ++column)
                if (drawn[size_t(row * SCREEN_WIDTH + column)])
                    bounds = {std::min(bounds.Left, column), std::min(bounds.Top, row),
                              std::max(bounds.Right, column + 1), std::max(bounds.Bottom, row + 1)};
        return bounds;
    }
    // The runs of rows holding drawn pixels, from the top.
    static INT32 CountRowRuns(const std::vector<bool> &drawn)
    {
        INT32 run_count = 0;
        bool it_was_drawn = false;
        for (INT32 row = 0; row < SCREEN_HEIGHT; ++row)
        {
            const auto first = drawn.begin() + row * SCREEN_WIDTH;
            const bool it_is_drawn = std::find(first, first + SCREEN_WIDTH, true) != first + SCREEN_WIDTH;
            run_count += it_is_drawn && !it_was_drawn ? 1 : 0;
            it_was_drawn = it_is_drawn;
        }
        return run_count;
    }

    DISPLAY_USER_INTERFACE_REF UserInterface;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    PRIMITIVE_TEXT SaveDirectory;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> SavedTexturePool;
    COUNTED_REF_TO_<GRAPHIC_FONT_POOL> SavedFontPool;
    PRIMITIVE_NAME SavedLanguage;
    PRIMITIVE_TEXT SavedSharedDictionary;
    COUNTED_REF_TO_<GRAPHIC_RENDER_TARGET> Target;
    GRAPHIC_RENDER_TARGET *SavedTarget = nullptr;
};
