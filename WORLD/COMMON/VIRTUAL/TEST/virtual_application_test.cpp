/*
 * Checks how the application sets itself up, turns frame times into level steps, keeps its
 * singleton and registers its type and modules. The test application creates a recording input and
 * a level holding a recording entity, so the steps of a frame can be read back from both. Frames
 * are driven by setting the main frame clock and calling the screen's listeners, with devices that
 * draw nothing. Since much of the state is static, the fixture swaps it out before each of its
 * tests and puts it back afterwards.
 */
#include "HOST/DEVICE/host_recording_device.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/DEBUG/debug_retained_renderer.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"
#include "WORLD/COMMON/VIRTUAL/virtual_application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An input that records the steps it is updated with.
class TEST_INPUT : public VIRTUAL_INPUT
{
public:
    // The step is noted and then passed on, so the real input update still runs.
    void Update(const PRIMITIVE_TIME &step) override
    {
        StepArray.push_back(step.GetSecondCount());
        VIRTUAL_INPUT::Update(step);
    }

    std::vector<REAL32> StepArray;
};

// An entity that records the steps it is updated with.
class TEST_STEPPED_ENTITY : public VIRTUAL_ENTITY
{
public:
    void Update(REAL32 step) override { StepArray.push_back(step); }

    std::vector<REAL32> StepArray;
};

// An application as the game makes one: constructed without set-up, its own input, level and
// level step, then initialised. Each level step draws into the "gameplay" recorder, noting how
// many commands the recorder held before (2 right after a clear).
class TEST_APPLICATION : public VIRTUAL_APPLICATION
{
public:
    // Initialize is called here and not by the base constructor, because virtual calls made during
    // base construction would not reach the CreateInput and CreateLevel below. Entity is already
    // made by then, as member initialisers run before this body.
    TEST_APPLICATION() : VIRTUAL_APPLICATION(false) { Initialize(); }

    COUNTED_REF_TO_<VIRTUAL_INPUT> CreateInput() override
    {
        return COUNTED_REF_TO_<VIRTUAL_INPUT>(new TEST_INPUT);
    }
    COUNTED_REF_TO_<VIRTUAL_LEVEL> CreateLevel() override
    {
        COUNTED_REF_TO_<VIRTUAL_LEVEL> level(new VIRTUAL_LEVEL(true));
        // The level gets the same entity the application keeps, so tests can read its steps
        // without searching the level.
        level->AddEntity(Entity.Get());
        return level;
    }
    void UpdateLevel(const PRIMITIVE_TIME &step) override
    {
        // The cast is unchecked: the renderer registered as "gameplay" has to be a retained one.
        auto *recorder =
            static_cast<DEBUG_RETAINED_RENDERER *>(FindDebugRenderer(PRIMITIVE_TEXT("gameplay")));
        // The count is taken before this step draws its own line; -1 stands for a missing
        // recorder. A second step in the same frame therefore sees the first step's line unless a
        // clear came between.
        RecorderCountArray.push_back(recorder != nullptr ? recorder->GetCommandCount() : -1);
        if (recorder != nullptr)
            recorder->DrawLine(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 0, 0));
        VIRTUAL_APPLICATION::UpdateLevel(step);
    }

    // The cast holds because CreateInput makes nothing but a TEST_INPUT.
    TEST_INPUT &GetTestInput() const { return static_cast<TEST_INPUT &>(*Input); }

    COUNTED_REF_TO_<TEST_STEPPED_ENTITY> Entity{new TEST_STEPPED_ENTITY};
    std::vector<INT32> RecorderCountArray;
};

// An application whose frame method is overridden.
class TEST_FRAME_APPLICATION : public TEST_APPLICATION
{
public:
    // The base method is not called, so a frame is counted but runs no step.
    void OnFrame() override { ++FrameCount; }

    INT32 FrameCount = 0;
};

// Makes a render target of the test's own current while it lives.
class TEST_RENDER_TARGET : public GRAPHIC_RENDER_TARGET
{
public:
    // SetCurrentRenderTarget answers the target that was current before, which the destructor puts
    // back.
    TEST_RENDER_TARGET() : Previous(SetCurrentRenderTarget(this)) {}
    ~TEST_RENDER_TARGET()
    {
        // Cameras that a level pushed during the test are popped before the previous target
        // returns.
        while (GetTopCamera() != nullptr)
            PopCamera();
        SetCurrentRenderTarget(Previous);
    }

private:
    GRAPHIC_RENDER_TARGET *Previous;
};

// Runs frames on the screen as a headless frame loop does: the frame clock advances by the step,
// then the frame listeners are called.
void RunFrames(GRAPHIC_SCREEN &screen, const std::vector<REAL32> &step_array)
{
    // The clock is set anew for every entry, so one list can mix frame lengths, a zero one
    // included.
    for (const REAL32 step : step_array)
    {
        GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = PRIMITIVE_TIME(step);
        screen.FrameListenerTable.Call();
    }
}

// The screens' devices draw nothing.
HOST_DEVICE *MakeRecordingDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
{
    return new HOST_RECORDING_DEVICE(presentation);
}

// The message loop's source: the quit message at once.
bool PeekQuit(HOST_WINDOW_EVENT &event)
{
    // The event is reset first, so no field but the kind carries anything over from an earlier
    // use.
    event = HOST_WINDOW_EVENT();
    event.Kind = HOST_WINDOW_EVENT_QUIT;
    return true;
}
bool WaitForNothing(HOST_WINDOW_EVENT &)
{
    return false;
}
bool IsAlwaysDrawable(const HOST_WINDOW *)
{
    return true;
}

// The tests put the process's application and screen aside and back; their screens make
// recording devices and their message loops end at once.
class VirtualApplicationTest : public testing::Test
{
protected:
    // The setters answer the former values, which are kept for the destructor. Members are
    // initialised in their order of declaration, so the process's application is taken out before
    // anything else changes and each test starts with an empty singleton.
    VirtualApplicationTest()
        : ProcessApplication(VIRTUAL_APPLICATION::ExchangeInstance(nullptr)),
          HadScreen(GRAPHIC_SCREEN::HasInstance()), SavedWindowOwner(GRAPHIC_SCREEN::GetWindowOwner()),
          SavedDeviceReady(GRAPHIC_SCREEN::IsDeviceReady()),
          SavedFactory(GRAPHIC_SYSTEM::SetDeviceFactory(&MakeRecordingDevice)),
          SavedSource(GRAPHIC_SCREEN::SetMessageSource({&PeekQuit, &WaitForNothing, &IsAlwaysDrawable})),
          SavedClearColor(GRAPHIC_SYSTEM::ClearColor),
          SavedTexturesLoaded(GRAPHIC_SYSTEM::AreTexturesLoaded())
    {
        // The instance is asked for only when one exists; otherwise SavedScreen stays null and the
        // destructor puts null back.
        if (HadScreen)
            SavedScreen = &GRAPHIC_SCREEN::GetInstance();
    }
    // This body runs before the members are destroyed, so the test's render target is still
    // current while the test application is released.
    ~VirtualApplicationTest() override
    {
        // The exchange hands over the singleton's reference to the test's application, which has
        // to be released here or the application would leak.
        VIRTUAL_APPLICATION *test_application = VIRTUAL_APPLICATION::ExchangeInstance(ProcessApplication);
        if (test_application != nullptr)
            test_application->Release();
        GRAPHIC_SCREEN::SetInstance(SavedScreen.Get());
        SavedScreen.Reset();
        // The constructor saves no device, so this one is cleared and not restored.
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        GRAPHIC_SCREEN::SetWindowOwner(SavedWindowOwner);
        GRAPHIC_SCREEN::SetDeviceReady(SavedDeviceReady);
        GRAPHIC_SCREEN::SetMessageSource(SavedSource);
        GRAPHIC_SYSTEM::SetDeviceFactory(SavedFactory);
        GRAPHIC_SYSTEM::ClearColor = SavedClearColor;
        GRAPHIC_SYSTEM::SetTexturesLoaded(SavedTexturesLoaded);
        // An error left pending by one test would otherwise be visible to the next.
        ClearPendingError();
    }

    // A plain pointer, as the singleton's own reference is carried here and given back by the
    // exchange in the destructor.
    VIRTUAL_APPLICATION *ProcessApplication;
    bool HadScreen;
    COUNTED_REF_TO_<GRAPHIC_SCREEN> SavedScreen;
    GRAPHIC_SCREEN *SavedWindowOwner;
    bool SavedDeviceReady;
    GRAPHIC_DEVICE_FACTORY SavedFactory;
    GRAPHIC_SCREEN_MESSAGE_SOURCE SavedSource;
    RASTER_RGBA_REAL_PIXEL SavedClearColor;
    bool SavedTexturesLoaded;
    // Gives levels a target on which to push their camera; as a member it is replaced for every
    // test.
    TEST_RENDER_TARGET RenderTarget;
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace

TEST_F(VirtualApplicationTest, InitializeMakesTheScreenInputLevelAndRecorders)
{
    const RASTER_RGBA_REAL_PIXEL clear_color = VIRTUAL_APPLICATION::ClearColor;
    // The statics must be set before construction, because the test application initialises itself
    // in its constructor. They are put back right after it, ahead of the first ASSERT, which could
    // leave the test early.
    VIRTUAL_APPLICATION::ClearColor = RASTER_RGBA_REAL_PIXEL(0.25f, 0.5f, 0.75f, 1.0f);
    VIRTUAL_APPLICATION::ShowFramerate = true;
    VIRTUAL_APPLICATION::TexturesAreLoaded = false;
    COUNTED_REF_TO_<TEST_APPLICATION> application(new TEST_APPLICATION);
    VIRTUAL_APPLICATION::ClearColor = clear_color;
    VIRTUAL_APPLICATION::ShowFramerate = false;
    VIRTUAL_APPLICATION::TexturesAreLoaded = true;

    GRAPHIC_SCREEN *screen = application->GetScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(&GRAPHIC_SCREEN::GetInstance(), screen);
    ASSERT_NE(screen->GetWindow(), nullptr) << "the screen opened its window";
    EXPECT_EQ(screen->GetWidth(), 1024);
    EXPECT_EQ(screen->GetHeight(), 768);
    EXPECT_TRUE(screen->IsFullScreen());
    EXPECT_EQ(screen->GetPresentation().RefreshRate, 50);
    EXPECT_NE(GRAPHIC_SYSTEM::GetDevice(), nullptr);
    EXPECT_TRUE(screen->FrameRateCounter.IsEnabled());
    EXPECT_EQ(GRAPHIC_SYSTEM::ClearColor, RASTER_RGBA_REAL_PIXEL(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_FALSE(GRAPHIC_SYSTEM::AreTexturesLoaded());
    // The single connection is the application's own; the destructor test below builds on this
    // count.
    EXPECT_EQ(screen->FrameListenerTable.GetConnectionCount(), 1);

    ASSERT_FALSE(application->Input.IsNull());
    EXPECT_EQ(application->Input->GetJoypadCount(), 2);
    ASSERT_FALSE(application->Level.IsNull());
    EXPECT_EQ(application->Level->Input.Get(), application->Input.Get());
    EXPECT_EQ(GRAPHIC_WORLD::GetCurrentGraphicWorld(), application->Level->GraphicWorld.Get());
    EXPECT_EQ(RenderTarget.GetTopCameraIndex(), 0) << "the level's camera, pushed once";
    EXPECT_EQ(RenderTarget.GetTopCamera(), application->Level->Camera->GetPerspectiveCamera());
    for (const char *name : {"gameplay", "physics", "graphic"})
        EXPECT_NE(FindDebugRenderer(PRIMITIVE_TEXT(name)), nullptr) << name;

    EXPECT_EQ(application->StepTime.GetSecondCount(), 0.02f);
    EXPECT_EQ(application->Accumulator.GetSecondCount(), 0.0f);
    EXPECT_FALSE(application->ItHasFixedStep);
    // This is the largest finite 32-bit float, so the limit is practically out of reach unless a
    // test lowers it.
    EXPECT_EQ(VIRTUAL_APPLICATION::InactivityTime, 3.4028235e38f);
}

TEST_F(VirtualApplicationTest, UpdateRunsStepsOfTheFrameTime)
{
    struct CASE
    {
        // Steps is expected from the input and the entity alike; the last flag tells whether the
        // recorder is cleared before a step.
        const char *Name;
        bool ItHasFixedStep;
        REAL32 Accumulator;
        REAL32 ElapsedTime;
        std::vector<REAL32> Steps;
        REAL32 ExpectedAccumulator;
        bool ItClearsTheRecorder;
    };
    // Without a fixed step the frame time is the step: 1.0 is still taken whole, but 1.5 is
    // replaced by a single 0.02 and leaves the accumulator at 0.3. With a fixed step the time is
    // collected: 0.05 gives two steps of 0.02 and leaves 0.01, while 0.01 alone gives none.
    const CASE cases[] = {{"nothing elapsed", false, 0.0f, 0.0f, {}, 0.0f, true},
                          {"negative", false, 0.0f, -0.5f, {}, 0.0f, true},
                          {"a long frame", false, 0.3f, 1.5f, {0.02f}, 0.3f, false},
                          {"one second", false, 0.0f, 1.0f, {1.0f}, 0.0f, true},
                          {"a frame's step", false, 0.0f, 0.04f, {0.04f}, 0.0f, true},
                          {"fixed, short frame", true, 0.0f, 0.01f, {}, 0.01f, true},
                          {"fixed, two steps", true, 0.0f, 0.05f, {0.02f, 0.02f}, 0.01f, true}};
    for (const CASE &test : cases)
    {
        // A new application per case keeps recorded steps from carrying over. The first one also
        // stays alive as the singleton until the fixture releases it.
        COUNTED_REF_TO_<TEST_APPLICATION> application(new TEST_APPLICATION);
        application->ItHasFixedStep = test.ItHasFixedStep;
        application->Accumulator = PRIMITIVE_TIME(test.Accumulator);
        // Something recorded before the frame shows whether a clear came before a step.
        FindDebugRenderer(PRIMITIVE_TEXT("gameplay"))
            ->DrawLine(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(0, 1, 0));
        application->Update(PRIMITIVE_TIME(test.ElapsedTime));
        EXPECT_EQ(application->GetTestInput().StepArray, test.Steps) << test.Name;
        EXPECT_EQ(application->Entity->StepArray, test.Steps) << test.Name;
        // Compared with a tolerance, since repeated subtraction of 0.02 is not exact in floating
        // point.
        EXPECT_NEAR(application->Accumulator.GetSecondCount(), test.ExpectedAccumulator, 1e-6f) << test.Name;
        // The three cases without steps record no counts, so the flag has no effect for them.
        for (const INT32 count : application->RecorderCountArray)
        {
            // With two fixed steps the second count is 2 again only if the line drawn by the first
            // step was cleared as well.
            if (test.ItClearsTheRecorder)
                EXPECT_EQ(count, 2) << test.Name << ": cleared before each step";
            else
                EXPECT_NE(count, 2) << test.Name << ": not cleared";
        }
    }
}

TEST_F(VirtualApplicationTest, AnInactiveApplicationUpdatesItsLevelButNotItsInput)
{
    COUNTED_REF_TO_<TEST_APPLICATION> application(new TEST_APPLICATION);
    // A limit of 0 makes the application count as inactive at once. The limit is static, so it is
    // raised again straight after the update.
    VIRTUAL_APPLICATION::InactivityTime = 0.0f;
    application->Update(PRIMITIVE_TIME(0.05f));
    VIRTUAL_APPLICATION::InactivityTime = 3.4028235e38f;
    EXPECT_TRUE(application->GetTestInput().StepArray.empty());
    // The level still gets the whole 0.05 as one step, as the application has no fixed step by
    // default.
    EXPECT_EQ(application->Entity->StepArray, std::vector<REAL32>{0.05f});
}

TEST_F(VirtualApplicationTest, FramesRunTheStepsThroughTheOverridableFrameOperation)
{
    COUNTED_REF_TO_<TEST_APPLICATION> application(new TEST_APPLICATION);
    // Run comes back because the fixture's message source answers quit on the first peek.
    application->Run();
    RunFrames(*application->GetScreen(), {0.02f, 0.03f, 0.0f, 0.5f});
    // Four frames give three steps, as the 0.0 frame runs none. The exact match also shows that
    // Run added no step of its own.
    const std::vector<REAL32> expected = {0.02f, 0.03f, 0.5f};
    EXPECT_EQ(application->GetTestInput().StepArray, expected);
    EXPECT_EQ(application->Entity->StepArray, expected);

    COUNTED_REF_TO_<TEST_FRAME_APPLICATION> overriding(new TEST_FRAME_APPLICATION);
    RunFrames(*overriding->GetScreen(), {0.02f, 0.02f});
    EXPECT_EQ(overriding->FrameCount, 2);
    EXPECT_TRUE(overriding->Entity->StepArray.empty());
}

TEST_F(VirtualApplicationTest, TheDestructorEmptiesTheWholeListenerTable)
{
    COUNTED_REF_TO_<TEST_APPLICATION> application(new TEST_APPLICATION);
    // The singleton lets go, so that the test holds the last reference.
    VIRTUAL_APPLICATION::ExchangeInstance(nullptr)->Release();
    // This reference keeps the screen alive, so its table can still be examined once the
    // application is gone.
    COUNTED_REF_TO_<GRAPHIC_SCREEN> screen(application->GetScreen());
    // A connection the application did not make: the count has to fall from 2 to 0, not just to 1.
    COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION> other(new CALLABLE_VOID_METHOD_TABLE_CONNECTION);
    screen->FrameListenerTable.AddConnection(other.Get());
    EXPECT_EQ(screen->FrameListenerTable.GetConnectionCount(), 2);
    application.Reset();
    EXPECT_EQ(screen->FrameListenerTable.GetConnectionCount(), 0);
}

TEST_F(VirtualApplicationTest, TheSingletonIsMadeOnDemandAndNotAgainAfterRemoval)
{
    COUNTED_REF_TO_<TEST_APPLICATION> first(new TEST_APPLICATION);
    EXPECT_EQ(VIRTUAL_APPLICATION::GetInstance(), first.Get());
    COUNTED_REF_TO_<TEST_APPLICATION> second(new TEST_APPLICATION);
    EXPECT_EQ(VIRTUAL_APPLICATION::GetInstance(), first.Get()) << "the first stays";
    EXPECT_EQ(VIRTUAL_APPLICATION::GetInstanceAddress(), UINT64(reinterpret_cast<uintptr_t>(first.Get())));
    VIRTUAL_APPLICATION::RemoveInstance();
    // The one remaining reference is the test's own.
    EXPECT_EQ(first->GetReferenceCount(), 1) << "the singleton's reference is released";
    EXPECT_EQ(VIRTUAL_APPLICATION::GetInstance(), nullptr) << "removed, not made again";

    // Exchanging also lifts the effect of the removal: GetInstance answered null just before and
    // makes an application just after.
    VIRTUAL_APPLICATION::ExchangeInstance(nullptr);
    // Not released here, as the singleton owns it and the fixture's destructor lets it go.
    VIRTUAL_APPLICATION *made = VIRTUAL_APPLICATION::GetInstance();
    ASSERT_NE(made, nullptr);
    // An application made on demand is of the base type, not the test's class.
    EXPECT_EQ(made->GetMetaType(), VIRTUAL_APPLICATION::GetStaticMetaType());
    EXPECT_FALSE(made->Level.IsNull()) << "made initialised";
    // No expectation follows; the call only has to return.
    made->Merge(PERSISTENT_FILE_PATH("anything.txt"));
}

TEST_F(VirtualApplicationTest, AnApplicationEndingAsTheSingletonLeavesItsPlace)
{
    {
        // This one lives on the stack, so the end of the block destroys it whatever its reference
        // count is.
        TEST_APPLICATION application;
        EXPECT_EQ(VIRTUAL_APPLICATION::GetInstance(), &application);
    }
    // The place is read by an exchange, since GetInstance could make a new application and hide
    // the answer.
    EXPECT_EQ(VIRTUAL_APPLICATION::ExchangeInstance(nullptr), nullptr) << "no ended application stays";
}

// Needs no fixture, as it only looks up registered entries and makes no application.
TEST(VirtualApplication, TheTypeAndEntriesAreRegistered)
{
    META_TYPE *type = VIRTUAL_APPLICATION::GetStaticMetaType();
    EXPECT_STREQ(type->GetName().GetCharacters(), "VIRTUAL_APPLICATION");
    for (const char *name : {"GetInstance", "GetInstanceAddress", "RemoveInstance"})
        EXPECT_NE(type->GetStaticMethodByName(name), nullptr) << name;
    EXPECT_EQ(type->GetStaticMethodByName("GetInstanceAddress")->GetResult().GetType(),
              GetStaticMetaTypeOf<UINT64>());
    EXPECT_NE(type->GetMethodByName("Merge"), nullptr);
    for (const char *name :
         {"InactivityTime", "XPixelCount", "WatchDisplayed", "SurroundingWorldRendered", "ClearColor"})
    {
        // Both are filled by the lookup; the test asks only that each name is found.
        void *address = nullptr;
        META_TYPE *attribute_type = nullptr;
        EXPECT_TRUE(type->GetStaticAttributeAddress(META_TEXT(name), address, attribute_type)) << name;
    }

    struct CASE
    {
        const char *Name;
        const char *DependencyList;
        const char *LibraryName;
        // Selects which function has to be present: the shutdown one when true, the init one
        // otherwise.
        bool ItIsShutdown;
    };
    const CASE cases[] = {{"VIRTUAL_APPLICATION", "QOR_KERNEL", "QOR_WORLD", true},
                          {"QOR_INTERFACE", "QOR_KERNEL", "", false},
                          {"BUILD_VIRTUAL_APPLICATION", "MEMORY META", "QOR_KERNEL", false}};
    for (const CASE &test : cases)
    {
        const MODULE_ENTRY *entry = nullptr;
        for (INT32 index = 0; index < GetModuleCount(); ++index)
        {
            // Turning the name into a std::string compares characters and not pointers. The loop
            // does not stop at a match, so the last entry of a name would count.
            if (std::string(GetModuleEntry(index).Name) == test.Name)
                entry = &GetModuleEntry(index);
        }
        // Has to be an ASSERT, because the lines below dereference the entry.
        ASSERT_NE(entry, nullptr) << test.Name;
        EXPECT_STREQ(entry->DependencyList, test.DependencyList) << test.Name;
        EXPECT_STREQ(entry->LibraryName, test.LibraryName) << test.Name;
        if (test.ItIsShutdown)
            EXPECT_NE(entry->ShutdownFunction, nullptr) << test.Name;
        else
            EXPECT_NE(entry->InitFunction, nullptr) << test.Name;
    }
}
