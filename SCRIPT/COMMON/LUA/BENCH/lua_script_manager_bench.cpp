// One thousand scripts that wait a frame at a time, resumed by the manager's update for 100
// frames, against a bare loop of lua_resume over the same threads.

#include "KERNEL/BENCH/bench_comparison.h"
#include "SCRIPT/COMMON/LUA/lua_script_manager.h"

#include <lua.hpp>

#include <vector>

namespace
{
constexpr INT32 SCRIPT_COUNT = 1000;
constexpr INT32 FRAME_COUNT = 100;

// The count goes up before the wait, so a script that has just been started already stands at 1.
// The loop has no end, so a healthy script yields on each resume.
const char *const WAITING_BODY =
    "Frames = 0 while true do Frames = Frames + 1 Script.WaitFrameCount( 1 ) end";

// A manager of its own with the scripts started: each has counted its first frame and waits.
bool StartScripts(LUA_SCRIPT_MANAGER &manager, std::vector<LUA_SCRIPT_REF> &scripts)
{
    for (INT32 index = 0; index < SCRIPT_COUNT; ++index)
    {
        LUA_SCRIPT_REF script = manager.CreateScript();
        // LUA_YIELD shows that the body ran up to its first wait; a script that finished or failed
        // would give another status.
        if (script.IsNull() || !script->Compile(WAITING_BODY, "bench") || script->Resume(0.0f) != LUA_YIELD)
            return false;
        scripts.push_back(script);
    }
    return true;
}

// The frames the script's body counted.
lua_Number GetFrameCount(LUA_SCRIPT &script)
{
    lua_State *thread = script.GetThread();
    // Reads the global from the script's own thread. The pop below restores the stack, which must
    // hold nothing extra when the thread is resumed.
    lua_getfield(thread, LUA_GLOBALSINDEX, "Frames");
    const lua_Number count = lua_tonumber(thread, -1);
    lua_pop(thread, 1);
    return count;
}

void RunScriptManager(benchmark::State &state)
{
    LUA_SCRIPT_MANAGER_REF manager(new LUA_SCRIPT_MANAGER);
    // Declared after the manager, so the script references are released before the manager's.
    std::vector<LUA_SCRIPT_REF> scripts;
    if (!StartScripts(*manager, scripts))
    {
        state.SkipWithError("a script did not start");
        return;
    }
    const PRIMITIVE_TIME step(0.02f);
    for (auto _ : state)
    {
        for (INT32 frame = 0; frame < FRAME_COUNT; ++frame)
            manager->Update(step);
    }
    // One frame from the start plus 100 for each iteration: 3 iterations must give 301. This
    // relies on scripts not sharing the global, as a shared count would include the frames of the
    // others.
    if (GetFrameCount(*scripts.back()) != lua_Number(1 + FRAME_COUNT * state.iterations()))
        state.SkipWithError("a script was not resumed every frame");
}

void RunBareResume(benchmark::State &state)
{
    LUA_SCRIPT_MANAGER_REF manager(new LUA_SCRIPT_MANAGER);
    std::vector<LUA_SCRIPT_REF> scripts;
    if (!StartScripts(*manager, scripts))
    {
        state.SkipWithError("a script did not start");
        return;
    }
    // Collected before the timed loop, so that it measures little beyond the resumes.
    std::vector<lua_State *> threads;
    for (const LUA_SCRIPT_REF &script : scripts)
        threads.push_back(script->GetThread());
    for (auto _ : state)
    {
        for (INT32 frame = 0; frame < FRAME_COUNT; ++frame)
        {
            for (lua_State *thread : threads)
            {
                // The pushed number is the single argument announced to lua_resume and becomes the
                // result of the yield inside the script.
                lua_pushnumber(thread, 0.0);
                if (lua_resume(thread, 1) != LUA_YIELD)
                {
                    state.SkipWithError("a thread did not yield");
                    return;
                }
                // Drops whatever the yield passed out, so that the next resume finds its one
                // argument alone on the stack.
                lua_settop(thread, 0);
            }
        }
    }
    if (GetFrameCount(*scripts.back()) != lua_Number(1 + FRAME_COUNT * state.iterations()))
        state.SkipWithError("a thread was not resumed every frame");
}
} // namespace

BENCH_COMPARISON(ScriptFrames, "Lua: 1,000 scripts x 100 frames", "bare lua_resume loop", 1.5,
                 RunScriptManager, RunBareResume);
