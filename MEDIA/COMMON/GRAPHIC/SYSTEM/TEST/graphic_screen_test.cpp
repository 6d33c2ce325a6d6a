/*
 * Checks the life of the GRAPHIC_SCREEN singleton, its window, and what the screen and its
 * companion types register with the meta system and the module table. One test opens a real
 * window; the others use a plain or a tracing screen. Much of the screen's state is static, so the
 * fixture puts it aside and each test builds the state it needs, often by first emptying the
 * singleton with SetInstance(nullptr). The registration tests compare names, order, offsets and
 * addresses literally, so a change to a registered member has to be made here as well.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_screen_test.h"
#include "HOST/TEST/host_test_video.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_pool_key.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

TEST_F(GRAPHIC_SCREEN_TEST, TheWindowedScreenOwnsItsWindowUntilItGoes)
{
    // The constructor does more than open the window: it makes the screen the singleton and the
    // window owner, marks the device as ready and turns the screen saver off, as the checks below
    // show.
    COUNTED_REF_TO_<GRAPHIC_SCREEN> screen(new GRAPHIC_SCREEN(320, 240, 50, false, "DizaScreenTest"));
    HOST_WINDOW *window = screen->GetWindow();
    ASSERT_NE(window, nullptr) << GetHostWindowErrorText();
    KeepGlDriverLoaded();
    EXPECT_EQ(GetApplicationWindowHandle(), window);
    EXPECT_EQ(&GRAPHIC_SCREEN::GetInstance(), screen.Get());
    // One reference is the local one, the other was taken by the singleton during construction.
    EXPECT_EQ(screen->GetReferenceCount(), 2) << "the singleton holds one reference";
    EXPECT_EQ(GRAPHIC_SCREEN::GetWindowOwner(), screen.Get());
    EXPECT_TRUE(GRAPHIC_SCREEN::IsDeviceReady());
    EXPECT_FALSE(screen->IsFullScreen());
    EXPECT_EQ(screen->GetWidth(), 320);
    EXPECT_EQ(screen->GetHeight(), 240);
    std::int32_t width = 0;
    std::int32_t height = 0;
    GetHostWindowClientSize(window, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_FALSE(IsHostScreenSaverEnabled());

    // The screen-saver pair puts back what it found.
    EnableHostScreenSaver();
    GRAPHIC_SCREEN::DisableScreenSaver();
    EXPECT_FALSE(IsHostScreenSaverEnabled());
    GRAPHIC_SCREEN::RestoreScreenSaver();
    EXPECT_TRUE(IsHostScreenSaverEnabled());
    GRAPHIC_SCREEN::DisableScreenSaver();

    // The window's events reach the screen that owns it.
    HOST_WINDOW_EVENT event = MakeEvent(HOST_WINDOW_EVENT_SIZE_CHANGED);
    event.Width = 400;
    event.Height = 300;
    screen->DispatchHostEvent(event);
    EXPECT_EQ(screen->GetWidth(), 400);
    EXPECT_EQ(screen->GetHeight(), 300);

    // Gives up the singleton's reference, 2 - 1 = 1. The local one is then the last, so Reset
    // destroys the screen, and with it go the window handle, the owner and the ready flag.
    GRAPHIC_SCREEN::SetInstance(nullptr);
    EXPECT_EQ(screen->GetReferenceCount(), 1);
    screen.Reset();
    EXPECT_EQ(GetApplicationWindowHandle(), nullptr);
    EXPECT_EQ(GRAPHIC_SCREEN::GetWindowOwner(), nullptr);
    EXPECT_FALSE(GRAPHIC_SCREEN::IsDeviceReady());
}

TEST_F(GRAPHIC_SCREEN_TEST, ThePlainScreenHasTablesAndCounterButNoWindow)
{
    // With no singleton set, the next GetInstance creates a plain screen on demand, which opens no
    // window.
    GRAPHIC_SCREEN::SetInstance(nullptr);
    GRAPHIC_SCREEN &screen = GRAPHIC_SCREEN::GetInstance();
    EXPECT_EQ(screen.GetWindow(), nullptr);
    EXPECT_TRUE(screen.FrameRateCounter.IsEnabled());
    EXPECT_EQ(screen.FrameListenerTable.GetConnectionCount(), 0);
    EXPECT_EQ(GRAPHIC_SCREEN::GetInstanceAddress(), UINT64(reinterpret_cast<std::uintptr_t>(&screen)));
    EXPECT_EQ(&GRAPHIC_SCREEN::GetInstance(), &screen) << "one singleton";
    EXPECT_FALSE(GRAPHIC_SCREEN::IsWindowDrawable(nullptr));

    // Removed, the singleton is marked by all ones and is not there any more.
    COUNTED_REF_TO_<GRAPHIC_SCREEN> kept(&screen);
    GRAPHIC_SCREEN::RemoveInstance();
    EXPECT_FALSE(GRAPHIC_SCREEN::HasInstance());
    EXPECT_EQ(kept->GetReferenceCount(), 1);
    // Has to exist before the next GetInstance to count its abort. The call still returns a usable
    // new screen, so the test can go on.
    TEST_DIAGNOSTICS diagnostics;
    GRAPHIC_SCREEN &fresh = GRAPHIC_SCREEN::GetInstance();
    EXPECT_NE(&fresh, kept.Get());
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Abort), 1) << "used after its removal";
}

TEST_F(GRAPHIC_SCREEN_TEST, ManageRedrawEventDrawsOneFrame)
{
    COUNTED_REF_TO_<TEST_TRACING_SCREEN> screen(new TEST_TRACING_SCREEN);
    META_METHOD *method = GRAPHIC_SCREEN::GetStaticMetaType()->GetMethodByName("ManageRedrawEvent");
    ASSERT_NE(method, nullptr);
    // The only word is the object to draw, passed as a pointer to the class that registered the
    // method. The virtual Frame still reaches the tracing screen.
    const META_METHOD_WORD words[] = {META_METHOD_WORD(static_cast<GRAPHIC_SCREEN *>(screen.Get()))};
    method->Call(words);
    EXPECT_EQ(ScreenTrace, (std::vector<std::string>{"frame lost=0 regained=0"}));
}

TEST_F(GRAPHIC_SCREEN_TEST, ToggleMaximizedTakesTheCaptionAwayAndGivesItBack)
{
    const UINT32 windowed_style = GRAPHIC_WINDOW_PROCEDURE::STYLE_OverlappedVisible;
    // The style is static, so a style left over from elsewhere would spoil the comparisons; the
    // assertion stops the test in that case.
    ASSERT_EQ(GRAPHIC_SCREEN::GetWindowStyle(), windowed_style);
    COUNTED_REF_TO_<TEST_TRACING_SCREEN> screen(new TEST_TRACING_SCREEN);
    // The toggles below are given no window and no screen, so they find this one, and later its
    // full-screen flag, through the static state set here.
    GRAPHIC_SCREEN::SetInstance(screen.Get());
    GRAPHIC_SCREEN::SetWindowOwner(screen.Get());

    GRAPHIC_SCREEN::ToggleMaximized(nullptr);
    EXPECT_EQ(GRAPHIC_SCREEN::GetWindowStyle(), 0x100B0000u);
    GRAPHIC_SCREEN::ToggleMaximized(nullptr);
    EXPECT_EQ(GRAPHIC_SCREEN::GetWindowStyle(), windowed_style);

    // A double click on the caption toggles too.
    GRAPHIC_WINDOW_PROCEDURE::MESSAGE double_click;
    double_click.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_NonClientLeftButtonDoubleClick;
    // The result 0 is that of a message the procedure has handled itself.
    EXPECT_EQ(screen->HandleWindowMessage(double_click), 0);
    EXPECT_EQ(GRAPHIC_SCREEN::GetWindowStyle(), 0x100B0000u);
    screen->HandleWindowMessage(double_click);
    EXPECT_EQ(GRAPHIC_SCREEN::GetWindowStyle(), windowed_style);

    // Full screen, nothing happens.
    screen->SetItIsFullScreen(true);
    GRAPHIC_SCREEN::ToggleMaximized(nullptr);
    EXPECT_EQ(GRAPHIC_SCREEN::GetWindowStyle(), windowed_style);
}

TEST_F(GRAPHIC_SCREEN_TEST, RegistersItsScriptInterfaceAndModuleEntry)
{
    META_TYPE &type = *GRAPHIC_SCREEN::GetStaticMetaType();
    EXPECT_EQ(DescribeRegistration(type), std::to_string(sizeof(GRAPHIC_SCREEN)) + " object : META_OBJECT");
    ASSERT_EQ(type.GetStaticMethodCount(), 3);
    // The methods are looked up by index, so the order of registration counts.
    const char *method_names[] = {"GetInstance", "GetInstanceAddress", "RemoveInstance"};
    for (INT32 index = 0; index < 3; ++index)
        EXPECT_STREQ(type.GetStaticMethod(index)->GetName().GetCharacters(), method_names[index]);
    EXPECT_EQ(type.GetStaticMethod(0)->GetResult().GetType(), &type);
    EXPECT_TRUE(type.GetStaticMethod(0)->GetResult().ItIsReference());
    EXPECT_EQ(type.GetStaticMethod(1)->GetResult().GetType(), GetStaticMetaTypeOf<UINT64>());
    // Starts without a singleton. The address from the script method can equal that of GetInstance
    // only if both calls meet the same new screen.
    GRAPHIC_SCREEN::SetInstance(nullptr);
    EXPECT_EQ(UINT64(type.GetStaticMethod(1)->CallForResult()),
              UINT64(reinterpret_cast<std::uintptr_t>(&GRAPHIC_SCREEN::GetInstance())));

    struct STATIC_CASE
    {
        const char *Name;
        META_TYPE *Type;
        void *Address;
    };
    const STATIC_CASE statics[] = {
        {"RenderingIsDisabledWhenApplicationIsPaused", GetStaticMetaTypeOf<bool>(),
         &GRAPHIC_SCREEN::RenderingIsDisabledWhenApplicationIsPaused},
        {"RecordingFilePath", PRIMITIVE_TEXT::GetStaticMetaType(), &GRAPHIC_SCREEN::RecordingFilePath},
        {"CardGuid", GRAPHIC_GUID::GetStaticMetaType(), &GRAPHIC_SCREEN::CardGuid}};
    ASSERT_EQ(type.GetStaticAttributeCount(), 3);
    for (INT32 index = 0; index < 3; ++index)
    {
        const META_ATTRIBUTE &attribute = *type.GetStaticAttribute(index);
        EXPECT_STREQ(attribute.GetName().GetCharacters(), statics[index].Name);
        EXPECT_EQ(attribute.GetType(), statics[index].Type);
        // A static field needs no object, so null is passed and the address of the variable itself
        // comes back.
        EXPECT_EQ(attribute.GetAddress(nullptr), statics[index].Address);
        EXPECT_EQ(attribute.GetFlags(), META_ATTRIBUTE_StaticField);
    }
    // These are the initial values, so a test that changes one has to put it back or this one
    // fails.
    EXPECT_TRUE(GRAPHIC_SCREEN::RenderingIsDisabledWhenApplicationIsPaused);
    EXPECT_STREQ(GRAPHIC_SCREEN::RecordingFilePath.GetCharacters(), "recording.rec");
    EXPECT_EQ(GRAPHIC_SCREEN::CardGuid, GRAPHIC_GUID());

    const MODULE_ENTRY *entry = nullptr;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        // The conversion to std::string compares the characters; two char pointers would be
        // compared by address.
        if (std::string(GetModuleEntry(index).Name) == "GRAPHIC_SCREEN")
            entry = &GetModuleEntry(index);
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ShutdownFunction, &GRAPHIC_SCREEN::RemoveInstance);
    // Nothing needs to be set up in advance, since GetInstance creates the screen on demand, but a
    // screen that exists has to be removed at shutdown.
    EXPECT_EQ(entry->InitFunction, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY");
    EXPECT_STREQ(entry->LibraryName, "QOR_MEDIA");
}

TEST(GraphicSystemTypes, GuidAndPoolKeyRegisterTheirAttributes)
{
    // Four UINT32 of 4 bytes at 0, 4, 8 and 12 make up the 16 bytes.
    EXPECT_EQ(DescribeRegistration(*GRAPHIC_GUID::GetStaticMetaType()),
              "16 simple value1:UINT32@0 value2:UINT32@4 value3:UINT32@8 value4:UINT32@12");
    // The size follows sizeof, but the offset 16 of KeyText is fixed here, so a change in the size
    // of the base class shows up as a failure.
    EXPECT_EQ(DescribeRegistration(*GRAPHIC_POOL_KEY::GetStaticMetaType()),
              std::to_string(sizeof(GRAPHIC_POOL_KEY)) + " object : META_OBJECT KeyText:PRIMITIVE_TEXT@16");

    const GRAPHIC_POOL_KEY empty;
    const GRAPHIC_POOL_KEY key(PRIMITIVE_TEXT("key textures\\floor.tga"));
    const GRAPHIC_POOL_KEY copy(key);
    EXPECT_EQ(empty.KeyText.GetCharacterCount(), 0);
    EXPECT_STREQ(copy.KeyText.GetCharacters(), "key textures\\floor.tga");
    EXPECT_TRUE(copy == key);
    EXPECT_FALSE(key == empty);
    // One character shorter, so a comparison that accepts a common beginning would fail here.
    EXPECT_FALSE(key == GRAPHIC_POOL_KEY(PRIMITIVE_TEXT("key textures\\floor.tg")));
    // Bytes after a zero count as well.
    PRIMITIVE_TEXT first("ab");
    PRIMITIVE_TEXT second("ab");
    // The two texts differ only in the character behind the zero, x or y. A comparison that stops
    // at the zero, as strcmp does, would take the keys for equal.
    first.SetCharacter('\0');
    first.AppendCharacters("x");
    second.SetCharacter('\0');
    second.AppendCharacters("y");
    EXPECT_FALSE(GRAPHIC_POOL_KEY(first) == GRAPHIC_POOL_KEY(second));
}

TEST(GraphicSystemTypes, TheBuildEntryEntersTheContainerInstancesUnderTheirTemplateNames)
{
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_GRAPHIC_SYSTEM");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    // Runs the registration directly, so that the names below can be looked up without a start of
    // the whole module system.
    entry->RunInitFunction();
    const char *names[] = {
        "GRAPHIC_GUID",
        "GRAPHIC_POOL_KEY",
        "GRAPHIC_SCREEN",
        "GRAPHIC_HDR_SYSTEM",
        "CALLABLE_VOID_METHOD_TABLE",
        "PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION>>",
        "COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION>",
        "CALLABLE_VOID_METHOD_TABLE_1_OF_<PRIMITIVE_TEXT>",
        "PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<PRIMITIVE_TEXT>>>",
        "COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<PRIMITIVE_TEXT>>",
        "CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<PRIMITIVE_TEXT>",
        "SCRIPT_PROPERTY_EVALUATOR_OF_<PRIMITIVE_TEXT>",
        "SCRIPT_PROPERTY_EVALUATOR_OF_<bool>"};
    for (const char *name : names)
    {
        // The lookup yields a list, so the exact name is searched in it; a type that is registered
        // under a differently written template name fails and is reported by the name expected.
        const std::vector<std::string> found = GetRegisteredTypeNames(name);
        EXPECT_NE(std::find(found.begin(), found.end(), std::string(name)), found.end()) << name;
    }
}
