/*
 * Runs a bout through a fixed order of calls: OpenData, ReadStartUpData, MakeApplication, Start,
 * then Step and Draw for each frame, and ReleaseApplication at the end. Start and Step use the
 * application without testing it, so MakeApplication must come before them. The calls that take an
 * error list finish by moving the pending error into it under their own stage name, and carry on
 * rather than stop. The stage also swaps global state, namely the application instances and the
 * world's visibility flag, and undoes the flag when the application goes.
 */
#include "COMMON/PRESENTATION/game_bout_stage.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_technique_statistics.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// The device of a setup that names none: it records and draws nothing.
HOST_DEVICE *MakeRecordingDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
{
    return new HOST_RECORDING_DEVICE(presentation);
}
} // namespace

GAME_BOUT_STAGE::GAME_BOUT_STAGE(const GAME_BOUT_SETUP &setup) : Setup(setup)
{
}

// Takes things down in the reverse order of their making: the application goes while the data and
// modules it may use are still there, then the mount, then the modules. A stage whose OpenData
// never ran has nothing more to undo.
GAME_BOUT_STAGE::~GAME_BOUT_STAGE()
{
    ReleaseApplication();
    if (!ItIsOpen)
        return;
    if (Setup.Unmount)
        Setup.Unmount();
    // There is no error list to fill here, so an error left by the unmount is dropped before the
    // modules go.
    ClearPendingError();
    if (Setup.ItStartsModules)
        ShutdownModules();
}

// Clearing the error after noting it keeps it from being noted again under the next stage's name.
// An error with the text "no file" left by the mount becomes "mount: no file".
void GAME_BOUT_STAGE::TakePendingError(const char *stage, std::vector<std::string> &errors)
{
    if (!IsErrorPending())
        return;
    errors.push_back(std::string(stage) + ": " + GetPendingError()->GetMessage());
    ClearPendingError();
}

void GAME_BOUT_STAGE::OpenData(std::vector<std::string> &errors)
{
    if (Setup.ItStartsModules)
        InitializeModules();
    // Set before the mount is tried, so the destructor unmounts and shuts down even after a mount
    // that left an error.
    ItIsOpen = true;
    TakePendingError("start-up", errors);
    if (Setup.Mount)
        Setup.Mount();
    TakePendingError("mount", errors);
    if (FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        system->SetLanguage(PRIMITIVE_NAME(Setup.LanguageName.c_str()));
    TakePendingError("language", errors);
    if (Setup.Prepare)
        Setup.Prepare(errors);
    TakePendingError("preparation", errors);
}

void GAME_BOUT_STAGE::ReadStartUpData(UINT32 seed, std::vector<std::string> &errors)
{
    MATH_RANDOMIZER::GetInstance()->SetSeed(seed);
    // The factory has to be in place before MakeApplication, whose application opens the screen. A
    // null factory in the setup selects the recording device.
    GRAPHIC_SYSTEM::SetDeviceFactory(Setup.DeviceFactory != nullptr ? Setup.DeviceFactory
                                                                    : &MakeRecordingDevice);
    GAME_INPUT::ReadKeyboardConfiguration();
    // The technique statistics, the training paths over the pair-state graph, which raise the
    // zones of the techniques on them, the rules and the zone lengths.
    LoadTechniqueStatistics();
    // Comes after the technique statistics, because the paths raise the zones of techniques that
    // must already be loaded.
    GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().ReadTrainingPaths();
    GetGameInformationConfiguration();
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance();
    TakePendingError("start-up data", errors);
}

void GAME_BOUT_STAGE::MakeApplication(std::vector<std::string> &errors)
{
    // Takes out the application instance that was there before and releases the reference it held,
    // so that the new application does not meet it.
    VIRTUAL_APPLICATION *former = VIRTUAL_APPLICATION::ExchangeInstance(nullptr);
    if (former != nullptr)
        former->Release();
    Application = new GAME_APPLICATION;
    Application->Initialize();
    // The flag is global, so its former value is kept for ReleaseApplication to put back.
    ItTestedVisibility = SPATIAL_STATIC_WORLD::ItTestsVisibility;
    SPATIAL_STATIC_WORLD::ItTestsVisibility = false;
    GAME_APPLICATION::SetInstance(Application.Get());
    TakePendingError("application", errors);
}

// Returns at once when no application is held, so the destructor can call it after an explicit
// release without restoring the flag twice.
void GAME_BOUT_STAGE::ReleaseApplication()
{
    if (Application.IsNull())
        return;
    // The mode is stopped first, while the application is still the current instance and its level
    // still exists.
    Application->GetLevel().StopSequence();
    GAME_APPLICATION::SetInstance(nullptr);
    // The singleton's reference is separate from the stage's own, so both are given up: this one
    // here, the other by the Reset below.
    VIRTUAL_APPLICATION *singleton = VIRTUAL_APPLICATION::ExchangeInstance(nullptr);
    if (singleton != nullptr)
        singleton->Release();
    Application.Reset();
    SPATIAL_STATIC_WORLD::ItTestsVisibility = ItTestedVisibility;
}

void GAME_BOUT_STAGE::Start(GAME_COMBAT_SEQUENCE &mode, std::vector<std::string> &errors)
{
    // The stage holds its own reference to the mode and does not drop it in ReleaseApplication, so
    // IsFinished and GetMode still answer after that call.
    Mode = &mode;
    Application->GetLevel().StartSequence(&mode);
    TakePendingError("mode start", errors);
}

bool GAME_BOUT_STAGE::IsFinished() const
{
    return !Mode.IsNull() && Mode->IsFinished();
}

void GAME_BOUT_STAGE::Step(std::vector<std::string> &errors)
{
    // The frame clock moves one fixed step, as a frame at a fixed rate moves it.
    if (VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock())
    {
        // The old time is taken before the clock moves, so the difference of the two times equals
        // the step: from 1.00 the clock goes to 1.04 with 1.00 as its old time. This is done
        // before the update, which then runs at the new frame's time.
        clock->OldTime = clock->Time;
        clock->Time += PRIMITIVE_TIME(FRAME_SECONDS);
        clock->TimeStep = PRIMITIVE_TIME(FRAME_SECONDS);
    }
    Application->Update(PRIMITIVE_TIME(FRAME_SECONDS));
    TakePendingError("frame", errors);
}

bool GAME_BOUT_STAGE::Draw(std::vector<UINT8> *pixels, INT32 *width, INT32 *height)
{
    GRAPHIC_SCREEN *screen = Application.IsNull() ? nullptr : Application->GetScreen();
    if (screen == nullptr || GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return false;
    // The stage's own recording device keeps only the frame being drawn: a long watch would
    // otherwise hold every call of every frame.
    if (Setup.DeviceFactory == nullptr)
        if (auto *recording = dynamic_cast<HOST_RECORDING_DEVICE *>(GRAPHIC_SYSTEM::GetDevice()))
            recording->ClearLines();
    screen->RenderScene();
    bool it_is_read = true;
    if (pixels != nullptr)
    {
        // The sizes start at 0, so a read that fails before setting them reports 0 by 0 to the
        // caller.
        INT32 read_width = 0, read_height = 0;
        it_is_read = GRAPHIC_SCREEN::ReadFramePixels(*pixels, read_width, read_height);
        if (width != nullptr)
            *width = read_width;
        if (height != nullptr)
            *height = read_height;
    }
    // The frame is ended even when the read failed, since it has already been rendered; the
    // failure only shows in the result.
    screen->EndFrame();
    return it_is_read;
}
