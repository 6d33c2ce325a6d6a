/*
 * Drives a program frame by frame around one shared application object. Run enters the screen's
 * message pump, and OnFrame, connected to the screen's frame listeners, hands the frame clock's
 * step to Update, which cuts the time into steps for the input and then the level. Set-up has an
 * order to keep: the input takes the screen's window and the level takes the input. The slot
 * Instance is empty, filled or marked as removed, and the static functions at the end move it
 * between these states.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_application.h"

#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_real_connection_of_.h"
#include "KERNEL/COMMON/DEBUG/debug_retained_renderer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <cstdint>

// The largest finite single-precision value, so the test against 0 in UpdateInput passes until
// something lowers it.
REAL32 VIRTUAL_APPLICATION::InactivityTime = 3.4028235e38f;
INT32 VIRTUAL_APPLICATION::XPixelCount = 1024;
INT32 VIRTUAL_APPLICATION::YPixelCount = 768;
INT32 VIRTUAL_APPLICATION::RefreshRate = 50;
bool VIRTUAL_APPLICATION::WatchDisplayed = false;
bool VIRTUAL_APPLICATION::ProfilerDisplayed = false;
bool VIRTUAL_APPLICATION::SolidWorldRendered = false;
bool VIRTUAL_APPLICATION::SurroundingWorldRendered = false;
bool VIRTUAL_APPLICATION::WindowIsFullscreen = true;
bool VIRTUAL_APPLICATION::ShowFramerate = false;
bool VIRTUAL_APPLICATION::TexturesAreLoaded = true;
RASTER_RGBA_REAL_PIXEL VIRTUAL_APPLICATION::ClearColor;

namespace
{
// The slot of the singleton: constant-initialised.
VIRTUAL_APPLICATION *Instance = nullptr;

// The slot's mark once the singleton is removed.
VIRTUAL_APPLICATION *GetRemovedInstance()
{
    // A non-null address that is no object: it may be compared but must not be dereferenced or
    // released. Null cannot serve as the mark, because GetInstance takes null as the order to
    // create an application.
    return reinterpret_cast<VIRTUAL_APPLICATION *>(std::uintptr_t(0xFFFFFFFFu));
}

// The three debug recorders the application makes. First asked for once a recorder exists, so
// that the table goes at exit before the renderer list the recorders leave.
COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> *GetRecorderTable()
{
    static COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> recorder_table[3];
    return recorder_table;
}

// The application's end: releases the singleton.
void ShutdownVirtualApplication()
{
    VIRTUAL_APPLICATION::RemoveInstance();
}

// The interface library's entry: every interface module follows the kernel.
void InitializeInterfaceLibrary()
{
}
} // namespace

REGISTER_MODULE_SHUTDOWN(ShutdownVirtualApplication, "VIRTUAL_APPLICATION", "QOR_KERNEL", "QOR_WORLD");
REGISTER_MODULE_INIT(InitializeInterfaceLibrary, "QOR_INTERFACE", "QOR_KERNEL", "");

// The 0.02 s step is one frame at the default RefreshRate of 50. Without a fixed step the first
// ordinary frame overwrites it, so it counts only if a frame longer than a second comes before
// that.
VIRTUAL_APPLICATION::VIRTUAL_APPLICATION(bool it_initializes)
    : StepTime(PRIMITIVE_TIME::GetSecond() * 0.02f), Accumulator(0.0f), ItHasFixedStep(false)
{
    CheckFirstConstruction(this);
    // Virtual calls made during construction stop at this class, so overrides in a derived
    // application do not run from here. Instance is not set yet either: nothing reached from
    // Initialize may call GetInstance while the slot is empty, as that would construct another
    // application.
    if (it_initializes)
        Initialize();
    // The first application takes the slot. One constructed while the slot is filled or marked as
    // removed leaves it alone and takes no extra reference.
    if (Instance == nullptr)
    {
        Instance = this;
        AddReference();
    }
}

VIRTUAL_APPLICATION::~VIRTUAL_APPLICATION()
{
    // An application that did not live on the heap may end while it is the singleton.
    if (Instance == this)
        Instance = nullptr;
    // The connection made in CreateScreen holds this object's address. If something else kept the
    // screen alive, a later frame would otherwise call OnFrame on a destroyed application.
    if (!Screen.IsNull())
        Screen->FrameListenerTable.RemoveAllConnections();
    // The level was handed the input, so it is let go while the input still exists.
    Level.Reset();
    Input.Reset();
}

void VIRTUAL_APPLICATION::CreateScreen()
{
    Screen =
        new GRAPHIC_SCREEN(XPixelCount, YPixelCount, RefreshRate, WindowIsFullscreen, "VarekBrannocDiza");
    // The switches are copied once: changing ClearColor, ShowFramerate or TexturesAreLoaded later
    // does nothing through this class until CreateScreen runs again.
    GRAPHIC_SYSTEM::ClearColor = ClearColor;
    Screen->FrameRateCounter.SetItIsEnabled(ShowFramerate);
    GRAPHIC_SYSTEM::SetTexturesLoaded(TexturesAreLoaded);
    // OnFrame through the application's own operations, so that an override runs.
    typedef CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_<VIRTUAL_APPLICATION> FRAME_CONNECTION;
    const COUNTED_REF_TO_<FRAME_CONNECTION> connection(
        new FRAME_CONNECTION(this, GetCallableMethod<&VIRTUAL_APPLICATION::OnFrame>()));
    Screen->FrameListenerTable.AddConnection(connection.Get());
}

COUNTED_REF_TO_<VIRTUAL_INPUT> VIRTUAL_APPLICATION::CreateInput()
{
    return COUNTED_REF_TO_<VIRTUAL_INPUT>(new VIRTUAL_INPUT);
}

void VIRTUAL_APPLICATION::InitializeInput()
{
    Input = CreateInput();
    // CreateInput may answer null: UpdateInput then does nothing and the level is handed a null
    // input. Without a screen the input is initialised with a null window.
    if (!Input.IsNull())
        Input->Initialize(Screen.IsNull() ? nullptr : Screen->GetWindow(), 2);
}

COUNTED_REF_TO_<VIRTUAL_LEVEL> VIRTUAL_APPLICATION::CreateLevel()
{
    return COUNTED_REF_TO_<VIRTUAL_LEVEL>(new VIRTUAL_LEVEL(true));
}

void VIRTUAL_APPLICATION::InitializeLevel()
{
    Level = CreateLevel();
    if (Level.IsNull())
        return;
    Level->SetInput(Input.Get());
    if (!Level->GraphicWorld.IsNull())
        Level->GraphicWorld->MakeCurrent();
    GRAPHIC_RENDER_TARGET &render_target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    // Only the top camera is replaced, and the test avoids popping an empty stack. The pop happens
    // even when the new level has no perspective camera to push.
    if (render_target.GetTopCamera() != nullptr)
        render_target.PopCamera();
    if (!Level->Camera.IsNull() && Level->Camera->GetPerspectiveCamera() != nullptr)
        render_target.PushCamera(Level->Camera->GetPerspectiveCamera());
}

void VIRTUAL_APPLICATION::Initialize()
{
    CreateScreen();
    InitializeInput();
    InitializeLevel();
    // "gameplay" must stay equal to the text Update passes to FindDebugRenderer, or the recorder
    // is no longer cleared before each step.
    const char *const recorder_names[3] = {"gameplay", "physics", "graphic"};
    for (INT32 index = 0; index < 3; ++index)
    {
        const COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> recorder(
            new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT(recorder_names[index])));
        // The table's reference keeps the recorder alive after the local one ends with the loop
        // body. Function statics are destroyed in reverse order of construction, which is why the
        // recorder is built in its own statement before the table is first asked for.
        GetRecorderTable()[index] = recorder;
    }
}

void VIRTUAL_APPLICATION::Merge(const PERSISTENT_FILE_PATH &)
{
}

void VIRTUAL_APPLICATION::UpdateInput(const PRIMITIVE_TIME &step)
{
    if (Input.IsNull())
        return;
    // When neither condition holds, the input is not updated and keeps the state its last update
    // left.
    if (InactivityTime > 0.0f || REPLAYING_SYSTEM::IsReplaying())
        Input->Update(step);
}

void VIRTUAL_APPLICATION::UpdateLevel(const PRIMITIVE_TIME &step)
{
    if (!Level.IsNull())
        Level->Update(step.GetSecondCount());
}

void VIRTUAL_APPLICATION::Update(const PRIMITIVE_TIME &elapsed_time)
{
    // A frame without elapsed time runs nothing; a frame longer than a second runs one step of
    // the stored length and drops the rest.
    if (!(elapsed_time.GetSecondCount() > 0.0f))
        return;
    // The accumulator is not touched here, so a remainder from earlier frames waits for the next
    // ordinary frame.
    if (elapsed_time.GetSecondCount() > 1.0f)
    {
        UpdateInput(StepTime);
        UpdateLevel(StepTime);
        return;
    }
    Accumulator = Accumulator + elapsed_time;
    // The value stays in StepTime afterwards, so a frame longer than a second reuses the length of
    // the last ordinary frame.
    if (!ItHasFixedStep)
        StepTime = elapsed_time;
    // With a fixed step of 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s; a next
    // frame of 0.035 s makes 0.045 s, runs two more and leaves 0.005 s. The second test ends the
    // loop for a step of zero, which would never lower the accumulator.
    while (Accumulator.GetSecondCount() >= StepTime.GetSecondCount() && StepTime.GetSecondCount() > 0.0f)
    {
        UpdateInput(StepTime);
        DEBUG_RENDERER *gameplay_recorder = FindDebugRenderer(PRIMITIVE_TEXT("gameplay"));
        if (gameplay_recorder != nullptr)
            gameplay_recorder->Clear(1.0f, 1.0f, 1.0f, 1.0f);
        UpdateLevel(StepTime);
        Accumulator = Accumulator - StepTime;
    }
}

void VIRTUAL_APPLICATION::FirstSpareHook()
{
}

void VIRTUAL_APPLICATION::SecondSpareHook()
{
}

void VIRTUAL_APPLICATION::OnFrame()
{
    // The replay system goes first, so that the IsReplaying test in UpdateInput sees this frame's
    // state.
    REPLAYING_SYSTEM *replaying_system = REPLAYING_SYSTEM::GetInstance();
    if (replaying_system != nullptr)
        replaying_system->Update();
    const VARIABLE_CLOCK *frame_clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    if (frame_clock != nullptr)
        Update(frame_clock->TimeStep);
}

void VIRTUAL_APPLICATION::ThirdSpareHook()
{
}

void VIRTUAL_APPLICATION::Run()
{
    if (!Level.IsNull())
        Level->Reset();
    if (!Screen.IsNull())
        Screen->PumpMessages();
}

VIRTUAL_APPLICATION *VIRTUAL_APPLICATION::GetInstance()
{
    // The mark is not null, so without this test it would be returned as if it were an
    // application.
    if (Instance == GetRemovedInstance())
        return nullptr;
    // The result of new is not kept because the constructor stores itself in Instance. A derived
    // application must therefore be in the slot before the first call here.
    if (Instance == nullptr)
        new VIRTUAL_APPLICATION(true);
    return Instance;
}

UINT64 VIRTUAL_APPLICATION::GetInstanceAddress()
{
    // Asking for the address can create the application, since it goes through GetInstance; 0
    // comes back once the singleton was removed.
    return UINT64(reinterpret_cast<std::uintptr_t>(GetInstance()));
}

void VIRTUAL_APPLICATION::RemoveInstance()
{
    VIRTUAL_APPLICATION *old_instance = Instance;
    // The mark is set before the release, so that code run by the destructor gets null from
    // GetInstance instead of the dying object. A second call finds the mark and releases nothing.
    Instance = GetRemovedInstance();
    if (old_instance != nullptr && old_instance != GetRemovedInstance())
        old_instance->Release();
}

VIRTUAL_APPLICATION *VIRTUAL_APPLICATION::ExchangeInstance(VIRTUAL_APPLICATION *application)
{
    VIRTUAL_APPLICATION *old_instance = Instance;
    // No reference count changes here: the caller supplies the reference that RemoveInstance later
    // releases, and takes over the old one's. Storing over the mark also revives the slot, and
    // after a null the next GetInstance creates an application.
    Instance = application;
    return old_instance == GetRemovedInstance() ? nullptr : old_instance;
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_APPLICATION)

void VIRTUAL_APPLICATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_APPLICATION", sizeof(VIRTUAL_APPLICATION),
                        META_OBJECT::GetStaticMetaType());
}

void VIRTUAL_APPLICATION::RegisterMetaMembers(META_TYPE &type)
{
    struct STATIC_SETTING
    {
        const char *Name;
        void *Address;
        META_TYPE *Type;
    };
    // The entries point at the live variables through void pointers, so the type given in each row
    // must match the variable's declared type.
    const STATIC_SETTING settings[] = {
        {"InactivityTime", &InactivityTime, GetStaticMetaTypeOf<REAL32>()},
        {"XPixelCount", &XPixelCount, GetStaticMetaTypeOf<INT32>()},
        {"YPixelCount", &YPixelCount, GetStaticMetaTypeOf<INT32>()},
        {"RefreshRate", &RefreshRate, GetStaticMetaTypeOf<INT32>()},
        {"WatchDisplayed", &WatchDisplayed, GetStaticMetaTypeOf<bool>()},
        {"ProfilerDisplayed", &ProfilerDisplayed, GetStaticMetaTypeOf<bool>()},
        {"SolidWorldRendered", &SolidWorldRendered, GetStaticMetaTypeOf<bool>()},
        {"SurroundingWorldRendered", &SurroundingWorldRendered, GetStaticMetaTypeOf<bool>()},
        {"WindowIsFullscreen", &WindowIsFullscreen, GetStaticMetaTypeOf<bool>()},
        {"ShowFramerate", &ShowFramerate, GetStaticMetaTypeOf<bool>()},
        {"TexturesAreLoaded", &TexturesAreLoaded, GetStaticMetaTypeOf<bool>()},
        {"ClearColor", &ClearColor, GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>()}};
    for (const STATIC_SETTING &setting : settings)
        type.AddStaticAttribute(setting.Name, setting.Address, setting.Type, "", META_ATTRIBUTE_StaticField);

    META_METHOD *method = type.AddStaticMethod("GetInstance", META_TEXT(), false);
    SetMethodFunction<&VIRTUAL_APPLICATION::GetInstance>(*method);
    // The type ends up referring to itself through this result; ReleaseVirtualApplicationTypes
    // clears it at shutdown.
    method->SetResult(META_QUALIFIED_TYPE(&type, true, false, false));
    method->SetSignatureText("VIRTUAL_APPLICATION &");
    // The address is pointer-sized: 64 bits here.
    method = type.AddStaticMethod("GetInstanceAddress", META_TEXT(), false);
    SetMethodFunction<&VIRTUAL_APPLICATION::GetInstanceAddress>(*method);
    method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<UINT64>(), false, false, false));
    method->SetSignatureText("UINT64");
    method = type.AddStaticMethod("RemoveInstance", META_TEXT(), false);
    SetMethodFunction<&VIRTUAL_APPLICATION::RemoveInstance>(*method);
    method = type.AddMethod("Merge", META_TEXT(), true);
    SetMethodFunction<&VIRTUAL_APPLICATION::Merge>(*method);
    method->AddParameter(META_QUALIFIED_TYPE(PERSISTENT_FILE_PATH::GetStaticMetaType(), true, false, false));
    method->SetSignatureText("const PERSISTENT_FILE_PATH &");
}
