/*
 * Exercises a single Lua script: its private globals, printing, waits, failures, running from a
 * file and the beep. A script has one thread, used in two ways: Compile followed by Execute, or
 * ExecuteText, runs code straight through, whereas Compile followed by Resume makes it a body that
 * may wait and be continued by Update. Start wraps the second way for the tests. Many steps build
 * on the state left by the one before, such as elapsed time, a pending wait or an error that
 * stopped the thread, so their order matters.
 */
#include "SCRIPT/COMMON/LUA/TEST/lua_script_test.h"
#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_device.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"

#include <cstdlib>

namespace
{
using LuaScriptTest = LUA_SCRIPT_TEST;

TEST_F(LuaScriptTest, GlobalsArePrivateAndFallBackToTheSharedOnes)
{
    LUA_SCRIPT_REF first = Manager->CreateScript();
    LUA_SCRIPT_REF second = Manager->CreateScript();
    // Defining print here writes to the script's own globals and hides the shared function from
    // this script alone.
    ASSERT_TRUE(first->ExecuteText("Mine = 1 function print( value ) Printed = value end print( 'x' )"));
    EXPECT_EQ(GetGlobal(*first, "Mine"), "1");
    EXPECT_EQ(GetGlobal(*second, "Mine"), "nil");
    EXPECT_EQ(GetGlobal(*first, "Printed"), "x");
    EXPECT_TRUE(first->HasFunction("print"));
    EXPECT_TRUE(second->HasFunction("InitEntity"));
    EXPECT_FALSE(second->HasFunction("Mine"));
    // Mine exists in this script but is a number, so the name alone does not make it a function.
    EXPECT_FALSE(first->HasFunction("Mine"));
    // The lookups above must take off whatever they pushed, or values would pile up on the
    // thread's stack.
    EXPECT_EQ(lua_gettop(first->GetThread()), 0);

    // The other script still writes through the shared print; nil shows it again.
    ASSERT_TRUE(second->ExecuteText("print( 'shared' )"));
    // Assigning nil removes the private entry, so the lookup falls back to the shared print and
    // the text reaches the log.
    ASSERT_TRUE(first->ExecuteText("print = nil print( 'again' )"));
    EXPECT_EQ(TakeLog(), "shared\n|again\n|");
}

TEST_F(LuaScriptTest, PrintWritesTabSeparatedTextsAndALineFeed)
{
    LUA_SCRIPT_REF script = Manager->CreateScript();
    // With no arguments print writes "nil" and Script:Print an empty line. A value left out still
    // keeps its tab, hence "\tb" in the last case.
    const struct
    {
        const char *Code;
        const char *Log;
    } case_array[] = {
        {"print( 12 )", "12\n|"},
        {"print()", "nil\n|"},
        {"Script:Print( 'a', 2.5, true )", "a\t2.5\ttrue\n|"},
        {"Script:Print()", "\n|"},
        // A value whose tostring answers no text is left out.
        {"Script:Print( setmetatable( {}, { __tostring = function() return 5 end } ), 'b' )", "\tb\n|"},
    };
    for (const auto &test_case : case_array)
    {
        ASSERT_TRUE(script->ExecuteText(test_case.Code)) << script->GetLastError().GetCharacters();
        EXPECT_EQ(TakeLog(), test_case.Log) << test_case.Code;
    }
    // An error raised by a tostring is the caller's error.
    EXPECT_FALSE(script->ExecuteText(
        "Script:Print( setmetatable( {}, { __tostring = function() error( 'no text' ) end } ) )"));
    EXPECT_EQ(TakeLog(), "Error : [string \"?\"]:1: no text\n|");
}

// Starts the code as the body of the script's thread.
void Start(LUA_SCRIPT &script, const char *code)
{
    // A failed ASSERT leaves just this helper and not the test that called it, so the caller goes
    // on after the failure is recorded.
    ASSERT_TRUE(script.Compile(code, "waits"));
    ASSERT_EQ(script.Resume(0.0f), LUA_YIELD) << script.GetLastError().GetCharacters();
}

TEST_F(LuaScriptTest, WaitFrameCountResumesAfterTheFramesAndZeroAtTheFirstUpdate)
{
    LUA_SCRIPT_REF script = Manager->CreateScript();
    Start(*script, "Step = 1 Got = Script.WaitFrameCount( 3 ) Step = 2 Script.WaitFrameCount( 0 ) Step = 3");
    EXPECT_EQ(script->GetRunState(), LUA_SCRIPT::FRAME_WAIT_RUN_STATE);
    // Three frames means the third update resumes the script: Step is still 1 after two of them
    // and becomes 2 at the next.
    EXPECT_EQ(script->GetFrameWaitCount(), 3);
    script->Update(PRIMITIVE_TIME(0.04f));
    script->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(GetGlobal(*script, "Step"), "1");
    script->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(GetGlobal(*script, "Step"), "2");
    EXPECT_EQ(GetGlobal(*script, "Got"), "0");
    // A wait of zero frames still yields, so Step was 2 at the end of the previous update and this
    // one moves it to 3.
    script->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(GetGlobal(*script, "Step"), "3");
    // A finished body goes back to the running state, so this state does not mean that there is
    // still code to resume.
    EXPECT_EQ(script->GetRunState(), LUA_SCRIPT::RUNNING_RUN_STATE);

    // The finished thread is never resumed again.
    script->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(script->Resume(0.0f), LUA_ERRRUN);
    EXPECT_EQ(TakeLog(), "Error : the script has nothing to resume\n|");
}

TEST_F(LuaScriptTest, WaitTimeIsAnElapsedTimeAndWaitSecondCountCountsFromNow)
{
    LUA_SCRIPT_REF script = Manager->CreateScript();
    // Five seconds pass before the body starts, which is what separates a wait for an elapsed time
    // from a wait counted from now.
    script->Update(PRIMITIVE_TIME(5.0f));
    Start(*script, "Step = 1 Script.WaitTime( 2 ) Step = 2 Script.WaitSecondCount( 2 ) Step = 3");
    EXPECT_EQ(script->GetRunState(), LUA_SCRIPT::TIME_WAIT_RUN_STATE);
    EXPECT_EQ(script->GetWakeTime().GetSecondCount(), 2.0f);
    // The time 2 has long passed, yet the script waits for an update. That one brings the elapsed
    // time to 5.5, and the next wait then ends at 5.5 + 2 = 7.5.
    script->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_EQ(GetGlobal(*script, "Step"), "2");
    EXPECT_EQ(script->GetWakeTime().GetSecondCount(), 7.5f);
    // Three more steps reach 7.0, short of the wake time. The fourth reaches exactly 7.5, and
    // being equal is enough; steps of 0.5 add up without rounding.
    for (INT32 count = 0; count < 3; ++count)
        script->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_EQ(GetGlobal(*script, "Step"), "2");
    script->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_EQ(GetGlobal(*script, "Step"), "3");

    // The waits count in the length of one second.
    const PRIMITIVE_TIME second = PRIMITIVE_TIME::GetSecond();
    PRIMITIVE_TIME::SetSecond(PRIMITIVE_TIME(2.0f));
    LUA_SCRIPT_REF longer = Manager->CreateScript();
    Start(*longer, "Script.WaitSecondCount( 1.5 )");
    // The length of a second is shared by the whole program, so it is put back at once. The wake
    // time was fixed when the wait began: 1.5 * 2 = 3.
    PRIMITIVE_TIME::SetSecond(second);
    EXPECT_EQ(longer->GetWakeTime().GetSecondCount(), 3.0f);
}

TEST_F(LuaScriptTest, AWaitOutsideAResumeFailsWithLuasErrorAndEndsAtTheNextUpdate)
{
    LUA_SCRIPT_REF script = Manager->CreateScript();
    // ExecuteText runs the code by a protected call and not by a resume, so Lua has no point to
    // yield to.
    EXPECT_FALSE(script->ExecuteText("Script.WaitFrameCount( 1 )"));
    EXPECT_EQ(TakeLog(), "Error : attempt to yield across metamethod/C-call boundary\n|");
    EXPECT_STREQ(script->GetLastError().GetCharacters(),
                 "attempt to yield across metamethod/C-call boundary");
    // The failed wait must not hold the script back: one update later it is in the running state
    // and nothing has been logged.
    script->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(script->GetRunState(), LUA_SCRIPT::RUNNING_RUN_STATE);
    EXPECT_EQ(TakeLog(), "");

    // Wrong arguments are Lua's argument errors; a coroutine of the script is no script.
    const struct
    {
        // In the last case the error is caught by coroutine.resume and raised again at level 0,
        // which adds no position and so keeps the message as it was.
        const char *Code;
        const char *Error;
    } case_array[] = {
        {"Script.WaitTime()",
         "[string \"?\"]:1: bad argument #1 to 'WaitTime' (number expected, got no value)"},
        {"Script.WaitFrameCount( 'x' )",
         "[string \"?\"]:1: bad argument #1 to 'WaitFrameCount' (number expected, got string)"},
        {"Script.Beep( 440 )", "[string \"?\"]:1: bad argument #2 to 'Beep' (number expected, got no value)"},
        {"local ok, message = coroutine.resume( coroutine.create( function() Script.WaitSecondCount( 1 ) end "
         ") ) "
         "error( message, 0 )",
         "[string \"?\"]:1: WaitSecondCount is called outside a script"},
    };
    for (const auto &test_case : case_array)
    {
        EXPECT_FALSE(script->ExecuteText(test_case.Code));
        EXPECT_STREQ(script->GetLastError().GetCharacters(), test_case.Error);
    }
}

TEST_F(LuaScriptTest, ExecutionFailuresAreReportedAndLeaveTheStackClean)
{
    LUA_SCRIPT_REF script = Manager->CreateScript();
    EXPECT_FALSE(script->Compile("x = = 1", "broken"));
    // The compiler's message was pushed on this stack and must be gone, or a later Execute could
    // mistake it for something to run.
    EXPECT_EQ(lua_gettop(script->GetThread()), 0);
    EXPECT_EQ(TakeLog(), "Error : [string \"broken\"]:1: unexpected symbol near '='\n|");
    EXPECT_FALSE(script->Execute());
    EXPECT_EQ(TakeLog(), "Error : nothing to execute\n|");
    // The error value is a table, which has no text, so "Unknown" is reported in its place.
    EXPECT_FALSE(script->ExecuteText("error( {} )"));
    EXPECT_EQ(TakeLog(), "Error : Unknown\n|");

    // Arguments pushed between Compile and Execute reach the chunk.
    ASSERT_TRUE(script->Compile("Sum = select( 1, ... ) + select( 2, ... )", nullptr));
    lua_pushnumber(script->GetThread(), 2);
    lua_pushnumber(script->GetThread(), 3);
    ASSERT_TRUE(script->Execute());
    EXPECT_EQ(GetGlobal(*script, "Sum"), "5");

    // A waiting thread runs nothing else; one stopped on an error runs nothing more.
    Start(*script, "Script.WaitFrameCount( 1 ) error( 'late' )");
    EXPECT_FALSE(script->ExecuteText("Sum = 0"));
    EXPECT_EQ(TakeLog(), "Error : the script is waiting\n|");
    script->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(TakeLog(), "Error : [string \"waits\"]:1: late\n|");
    EXPECT_FALSE(script->ExecuteText("Sum = 0"));
    EXPECT_EQ(TakeLog(), "Error : the script has stopped on an error\n|");
    // Both refused texts would have set Sum to 0; the 5 shows that neither ran.
    EXPECT_EQ(GetGlobal(*script, "Sum"), "5");
    // A script without an error to take also answers "Unknown".
    EXPECT_STREQ(Manager->CreateScript()->TakeError().GetCharacters(), "Unknown");
}

TEST_F(LuaScriptTest, ExecuteFileStartsTheFileAsTheThreadsBody)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    folder.Write("lua_script_body.lua", "Step = ... Script.WaitFrameCount( 1 ) Step = 'done'");
    LUA_SCRIPT_REF script = Manager->CreateScript();
    EXPECT_TRUE(script->ExecuteFile("lua_script_body.lua"));
    // The body receives a 0 as its first argument, which "..." hands to Step before the wait.
    EXPECT_EQ(GetGlobal(*script, "Step"), "0");
    EXPECT_EQ(script->GetRunState(), LUA_SCRIPT::FRAME_WAIT_RUN_STATE);
    script->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(GetGlobal(*script, "Step"), "done");

    folder.Write("lua_script_failing.lua", "error( 'failed' )");
    LUA_SCRIPT_REF failing = Manager->CreateScript();
    // An error before the first wait makes ExecuteFile fail, whereas a body that stops at a wait
    // counts as a success.
    EXPECT_FALSE(failing->ExecuteFile("lua_script_failing.lua"));
    EXPECT_EQ(TakeLog(), "Error : [string \"lua_script_failing.lua\"]:1: failed\n|");
}

TEST_F(LuaScriptTest, BeepPlaysAToneWhenTheSoundDeviceIsStarted)
{
    LUA_SCRIPT_REF script = Manager->CreateScript();
    // With the device closed a beep must still succeed quietly, so a script need not know whether
    // there is sound.
    CloseHostSound();
    ASSERT_TRUE(script->ExecuteText("Script.Beep( 440, 100 )"));
    // The null driver lets the test run without sound hardware. It has to be chosen before the
    // device is opened, and the final 0 keeps a driver already set in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    ASSERT_TRUE(InitializeHostSound(44100, 4, 0)) << GetHostSoundErrorText();
    // Out of range values play nothing and raise nothing.
    ASSERT_TRUE(
        script->ExecuteText("Script.Beep( 1e300, 100 ) Script.Beep( 440, -1e300 ) Script.Beep( 0/0, 5 )"));
    INT32 playing_count = 0;
    for (INT32 channel = 0; channel < 4; ++channel)
        playing_count += IsHostSoundPlaying(channel) ? 1 : 0;
    EXPECT_EQ(playing_count, 0);
    ASSERT_TRUE(script->ExecuteText("Script.Beep( 440.9, 200 )"));
    // The count is still 0 from the check above, so adding to it gives the channels playing now:
    // one, for a frequency with a fraction.
    for (INT32 channel = 0; channel < 4; ++channel)
        playing_count += IsHostSoundPlaying(channel) ? 1 : 0;
    EXPECT_EQ(playing_count, 1);
    CloseHostSound();
    EXPECT_EQ(TakeLog(), "");
}
} // namespace
