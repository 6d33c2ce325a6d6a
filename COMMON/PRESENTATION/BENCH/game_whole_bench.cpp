// The whole game on a copy of the run folder, each run in a process of its own on the offscreen
// driver:
// - the start, from the game's main function to the first main-menu frame presented, against the
//   six seconds of service time the splash pictures hold it;
// - the loading behind the splash pictures (the same start without the construction's wait for
//   the pictures' end) against a bare SDL window with a GL 3.3 context presenting one cleared
//   frame;
// - one frame of the demonstration bout (the game's step and the screen's frame) against a bare
//   GL loop making the same draws from the same vertex and index buffers with one textured
//   program.

#include "COMMON/EXECUTION/game_demo_combat_sequence.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_bout_stage.h"
#include "COMMON/PRESENTATION/presentation_main.h"
#include "HOST/BENCH/host_bench_bare_frame.h"
#include "HOST/BENCH/host_bench_bare_window.h"
#include "HOST/BENCH/host_bench_child_process.h"
#include "HOST/BENCH/host_bench_draw_replay.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
typedef std::chrono::steady_clock CLOCK;

// The whole start's runs of each side: each takes about seven seconds.
constexpr INT32 START_RUN_COUNT = 3;
// The bout's frames: those before the measure bring the fighters onto the mat.
constexpr INT32 BOUT_WARM_UP_FRAME_COUNT = 300;
constexpr INT32 BOUT_FRAME_COUNT = 100;
// The window of the bare start, the game's own size.
constexpr INT32 WINDOW_WIDTH = 1024;
constexpr INT32 WINDOW_HEIGHT = 768;

double GetSecondsSince(CLOCK::time_point start)
{
    return std::chrono::duration<double>(CLOCK::now() - start).count();
}

// A copy of the run folder made the working folder for the whole benchmark program, removed at
// its end: the game writes its flattened archives and its profile beside its data.
class RUN_FOLDER_COPY
{
public:
    static void Enter()
    {
        static RUN_FOLDER_COPY copy;
        (void)copy;
    }

private:
    RUN_FOLDER_COPY()
        : Former(std::filesystem::current_path()),
          Copy(std::filesystem::temp_directory_path() /
               ("diza_bench_run_" + std::to_string(CLOCK::now().time_since_epoch().count())))
    {
        std::error_code error;
        std::filesystem::remove_all(Copy, error);
        std::filesystem::copy(DIZA_RUN_FOLDER, Copy, std::filesystem::copy_options::recursive, error);
        if (error)
        {
            std::fprintf(stderr, "cannot copy the run folder %s: %s\n", DIZA_RUN_FOLDER,
                         error.message().c_str());
            std::exit(1);
        }
        std::filesystem::current_path(Copy);
        // The offscreen driver, and no sound output needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    ~RUN_FOLDER_COPY()
    {
        std::error_code error;
        std::filesystem::current_path(Former, error);
        std::filesystem::remove_all(Copy, error);
    }

    std::filesystem::path Former;
    std::filesystem::path Copy;
};

// What the game's start measured in its child process.
struct START_MEASURE
{
    CLOCK::time_point Start;
    CLOCK::time_point WaitStart;
    // The construction's wait for the splash pictures' end.
    double WaitSeconds = 0.0;
    double FirstMenuFrameSeconds = -1.0;
    bool ItIsWaiting = false;
    bool ItIsBuilt = false;
};

START_MEASURE StartMeasure;

// Notes how long the construction waits for the splash pictures' end.
void NoteConstructionStep(const char *step_name)
{
    const CLOCK::time_point now = CLOCK::now();
    if (StartMeasure.ItIsWaiting)
        StartMeasure.WaitSeconds += std::chrono::duration<double>(now - StartMeasure.WaitStart).count();
    StartMeasure.WaitStart = now;
    StartMeasure.ItIsWaiting = std::string(step_name) == "splash pictures ended";
    StartMeasure.ItIsBuilt = std::string(step_name) == "menus";
}

// The first frame of the main loop, about to be presented: the main menu's.
void NoteFirstMenuFrame()
{
    if (!StartMeasure.ItIsBuilt || StartMeasure.FirstMenuFrameSeconds >= 0.0)
        return;
    FinishHostDrawing();
    StartMeasure.FirstMenuFrameSeconds = GetSecondsSince(StartMeasure.Start);
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->QuitApplication();
}

// The game's start in a child process: seconds to the first main-menu frame, and the same
// without the wait for the splash pictures' end: the loading.
std::vector<double> MeasureGameStart()
{
    RUN_FOLDER_COPY::Enter();
    return RunInChildProcess(
        []() -> std::vector<double>
        {
            GAME_APPLICATION::SetConstructionObserver(&NoteConstructionStep);
            GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
            hooks.TakeSnapshot = &NoteFirstMenuFrame;
            GRAPHIC_SCREEN::SetFrameHooks(hooks);
            char program_name[] = "main.exe";
            char *argument_table[] = {program_name, nullptr};
            StartMeasure.Start = CLOCK::now();
            // The modules were started by the benchmark program, as the game's own start does.
            if (GameMain(1, argument_table) != 0 || StartMeasure.FirstMenuFrameSeconds < 0.0)
                return {};
            return {StartMeasure.FirstMenuFrameSeconds,
                    StartMeasure.FirstMenuFrameSeconds - StartMeasure.WaitSeconds};
        });
}

// The loading of each run of the start, noted by the start's runs for the loading's comparison.
std::vector<double> LoadingSecondsOfRuns;

void RunGameStart(benchmark::State &state)
{
    for (auto _ : state)
    {
        const std::vector<double> figures = MeasureGameStart();
        if (figures.size() != 2)
        {
            state.SkipWithError("the game did not reach its main menu");
            return;
        }
        state.SetIterationTime(figures[0]);
        LoadingSecondsOfRuns.push_back(figures[1]);
    }
}

// A client of the service thread that ends after the splash pictures' six seconds of service
// time, as they do.
class SPLASH_TIME : public PERSISTENT_PHYSICAL_FILE_CALLBACK
{
public:
    void Run(PRIMITIVE_TIME step) override
    {
        Time += step;
        if (Time.GetSecondCount() >= 6.0f)
            ItIsFinished.store(true);
    }

    PRIMITIVE_TIME Time;
    std::atomic<bool> ItIsFinished{false};
};

void RunSplashServiceTime(benchmark::State &state)
{
    for (auto _ : state)
    {
        const CLOCK::time_point start = CLOCK::now();
        COUNTED_REF_TO_<SPLASH_TIME> splash(new SPLASH_TIME);
        RegisterServiceClient(splash.Get());
        while (!splash->ItIsFinished.load())
            SleepAsServiceThread(10);
        StopServiceThread();
        state.SetIterationTime(GetSecondsSince(start));
    }
}

void RunGameLoading(benchmark::State &state)
{
    size_t run_index = 0;
    for (auto _ : state)
    {
        if (run_index >= LoadingSecondsOfRuns.size())
        {
            const std::vector<double> figures = MeasureGameStart();
            if (figures.size() != 2)
            {
                state.SkipWithError("the game did not reach its main menu");
                return;
            }
            LoadingSecondsOfRuns.push_back(figures[1]);
        }
        state.SetIterationTime(LoadingSecondsOfRuns[run_index++]);
    }
}

void RunBareWindowStart(benchmark::State &state)
{
    RUN_FOLDER_COPY::Enter();
    for (auto _ : state)
    {
        const std::vector<double> figures = RunInChildProcess(
            []() -> std::vector<double>
            {
                const CLOCK::time_point start = CLOCK::now();
                if (!OpenBareHostWindowAndPresent(WINDOW_WIDTH, WINDOW_HEIGHT))
                    return {};
                const double seconds = GetSecondsSince(start);
                CloseBareHostWindow();
                return {seconds};
            });
        if (figures.size() != 1)
        {
            state.SkipWithError("no bare window");
            return;
        }
        state.SetIterationTime(figures[0]);
    }
}

// The bout's frame and the bare loop's, in one child process: the loop draws what the bout's
// last measured frame drew.
std::vector<double> MeasureBoutFrames()
{
    RUN_FOLDER_COPY::Enter();
    return RunInChildProcess(
        []() -> std::vector<double>
        {
            std::vector<std::string> errors;
            const auto it_failed = [&errors]
            {
                for (const std::string &error : errors)
                    std::fprintf(stderr, "bout: %s\n", error.c_str());
                return !errors.empty();
            };
            GAME_BOUT_SETUP setup = GAME_BOUT_SETUP::FromRunFolder();
            setup.DeviceFactory = &CreateHostGlDevice;
            GAME_BOUT_STAGE stage(setup);
            stage.OpenData(errors);
            stage.ReadStartUpData(7, errors);
            stage.MakeApplication(errors);
            COUNTED_REF_TO_<GAME_DEMO_COMBAT_SEQUENCE> mode(new GAME_DEMO_COMBAT_SEQUENCE);
            stage.Start(*mode, errors);
            if (it_failed())
                return {};
            const auto run_frame = [&stage, &errors]
            {
                stage.Step(errors);
                stage.Draw();
                GRAPHIC_SYSTEM::EnterDeviceLock();
                FinishHostDrawing();
                GRAPHIC_SYSTEM::LeaveDeviceLock();
            };
            for (INT32 frame = 0; frame < BOUT_WARM_UP_FRAME_COUNT; ++frame)
                run_frame();
            const CLOCK::time_point start = CLOCK::now();
            for (INT32 frame = 0; frame < BOUT_FRAME_COUNT; ++frame)
                run_frame();
            const double engine_seconds = GetSecondsSince(start) / BOUT_FRAME_COUNT;
            if (it_failed() || stage.IsFinished())
                return {};
            // One more frame, its draws noted.
            stage.Step(errors);
            GRAPHIC_SYSTEM::EnterDeviceLock();
            StartRecordingHostDraws(GRAPHIC_SYSTEM::GetDevice());
            GRAPHIC_SYSTEM::LeaveDeviceLock();
            stage.Draw();
            GRAPHIC_SYSTEM::EnterDeviceLock();
            const INT32 draw_count = StopRecordingHostDraws();
            HOST_WINDOW *window = stage.GetApplication().GetScreen()->GetWindow();
            double reference_seconds = -1.0;
            if (draw_count > 0 && CreateHostDrawReplay())
            {
                ReplayHostDraws(window);
                const CLOCK::time_point replay_start = CLOCK::now();
                for (INT32 frame = 0; frame < BOUT_FRAME_COUNT; ++frame)
                    ReplayHostDraws(window);
                reference_seconds = GetSecondsSince(replay_start) / BOUT_FRAME_COUNT;
            }
            ReleaseHostDrawReplay();
            GRAPHIC_SYSTEM::LeaveDeviceLock();
            std::fprintf(stderr, "bout frame: %d draws\n", int(draw_count));
            if (reference_seconds < 0.0)
                return {};
            return {engine_seconds, reference_seconds};
        });
}

// The bare loop's frame time of the bout's run, for the reference side.
double BareLoopFrameSeconds = -1.0;

void RunBoutFrame(benchmark::State &state)
{
    for (auto _ : state)
    {
        const std::vector<double> figures = MeasureBoutFrames();
        if (figures.size() != 2)
        {
            state.SkipWithError("the bout did not run");
            return;
        }
        state.SetIterationTime(figures[0]);
        BareLoopFrameSeconds = figures[1];
    }
}

void RunBareDrawLoop(benchmark::State &state)
{
    for (auto _ : state)
    {
        if (BareLoopFrameSeconds < 0.0)
        {
            state.SkipWithError("the bout's draws were not noted");
            return;
        }
        state.SetIterationTime(BareLoopFrameSeconds);
    }
}

const bool ComparisonsAreRegistered =
    (RegisterTimedComparison("game start to main menu frame", "splash 6 s", 1.1, &RunGameStart,
                             &RunSplashServiceTime, START_RUN_COUNT),
     RegisterTimedComparison("game loading behind splash", "bare window+GL+frame", 10.0, &RunGameLoading,
                             &RunBareWindowStart, START_RUN_COUNT),
     RegisterTimedComparison("bout frame (step + Frame)", "bare GL same draws", 2.0, &RunBoutFrame,
                             &RunBareDrawLoop, 1),
     true);
} // namespace
