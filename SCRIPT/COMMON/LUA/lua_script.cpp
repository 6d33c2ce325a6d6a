/*
 * Runs one script on its own Lua thread and keeps its waits and last error. Compile leaves a
 * function on the thread's stack; Execute calls it to its end, while Resume starts it as the body
 * of the thread, which a wait can then suspend. The wait methods only record what is awaited:
 * Update counts the frames or the time and resumes the thread when the wait is due. Lua errors
 * pass through ReportError into LastError and the log.
 */
#include "SCRIPT/COMMON/LUA/lua_script.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "SCRIPT/COMMON/LUA/lua_script_manager.h"

#include <lua.hpp>

#include <cstring>

LUA_SCRIPT::LUA_SCRIPT(LUA_SCRIPT_MANAGER &manager, lua_State *thread, INT32 registry_reference)
    : Manager(&manager), RunState(IDLE_RUN_STATE), FrameWaitCount(0), RegistryReference(registry_reference),
      Thread(thread)
{
}

LUA_SCRIPT::~LUA_SCRIPT()
{
    LUA_SCRIPT_MANAGER *manager = Manager.Get();
    if (manager != nullptr)
    {
        // The registry reference is released last, since ForgetSelfEntry reaches the thread
        // through it.
        manager->RemoveScript(this);
        lua_State *state = manager->GetState();
        if (state != nullptr)
        {
            ForgetSelfEntry(state);
            luaL_unref(state, LUA_REGISTRYINDEX, RegistryReference);
        }
    }
    LastError.SetItemCount(0);
    Manager.Reset();
}

lua_State *LUA_SCRIPT::GetThread() const
{
    const LUA_SCRIPT_MANAGER *manager = Manager.Get();
    // The thread belongs to the Lua state and dies with it, so the raw pointer is handed out only
    // while the state is open. The other methods test this before they touch Thread.
    return manager != nullptr && manager->GetState() != nullptr ? Thread : nullptr;
}

LUA_SCRIPT_MANAGER *LUA_SCRIPT::GetManager() const
{
    return Manager.Get();
}

bool LUA_SCRIPT::Compile(const char *text, const char *chunk_name)
{
    return Compile(text, text != nullptr ? INT32(std::strlen(text)) : 0, chunk_name);
}

bool LUA_SCRIPT::Compile(const char *text, INT32 length, const char *chunk_name)
{
    if (!IsReady())
        return false;
    // A null text loads as an empty chunk, which compiles to a function that does nothing.
    if (luaL_loadbuffer(Thread, text != nullptr ? text : "", size_t(length), chunk_name) == 0)
        return true;
    ReportError();
    return false;
}

bool LUA_SCRIPT::Execute()
{
    if (!IsReady())
        return false;
    const INT32 height = lua_gettop(Thread);
    if (height == 0)
    {
        ReportMessage("nothing to execute");
        return false;
    }
    // With a height of 3 the function is at index 1 and 2 arguments lie above it. The call runs
    // outside lua_resume, so a wait made in it cannot yield and ends as a Lua error.
    if (lua_pcall(Thread, height - 1, 0, 0) == 0)
        return true;
    ReportError();
    return false;
}

bool LUA_SCRIPT::ExecuteText(const char *text)
{
    return Compile(text, nullptr) && Execute();
}

bool LUA_SCRIPT::ExecuteBinary(const PRIMITIVE_UINT8_ARRAY &bytes, const char *chunk_name)
{
    if (bytes.GetItemCount() == 0)
        return false;
    return Compile(reinterpret_cast<const char *>(bytes.GetItemArray()), bytes.GetItemCount(), chunk_name) &&
           Execute();
}

bool LUA_SCRIPT::ExecuteFile(const PRIMITIVE_TEXT &file_name)
{
    LUA_SCRIPT_MANAGER *manager = Manager.Get();
    // The manager keeps an empty array for a file that failed to compile, so a later try fails
    // below without reading the file again.
    const PRIMITIVE_UINT8_ARRAY *bytes = manager != nullptr ? &manager->GetFileChunk(file_name) : nullptr;
    if (bytes == nullptr || bytes->GetItemCount() == 0)
    {
        LogError(
            PRIMITIVE_TEXT::AddCharactersBefore("Compilation error in script : ", file_name).GetCharacters());
        return false;
    }
    if (!Compile(reinterpret_cast<const char *>(bytes->GetItemArray()), bytes->GetItemCount(),
                 file_name.GetCharacters()))
        return false;
    const INT32 status = Resume(0.0f);
    // A yield counts as success: the chunk has run up to its first wait and goes on from Update.
    return status == 0 || status == LUA_YIELD;
}

INT32 LUA_SCRIPT::Resume(REAL32 number)
{
    if (GetThread() == nullptr)
    {
        ReportMessage("the script's state is closed");
        return LUA_ERRRUN;
    }
    // A suspended thread goes on; a new one starts the function on top of its stack. A
    // finished thread has nothing left to run.
    const INT32 status = lua_status(Thread);
    if (status != LUA_YIELD && (status != 0 || lua_gettop(Thread) == 0 || !lua_isfunction(Thread, -1)))
    {
        ReportMessage(status == 0 ? "the script has nothing to resume"
                                  : "the script has stopped on an error");
        return LUA_ERRRUN;
    }
    // Set before the resume, because a wait called by the script sets its own run state inside
    // lua_resume. Set afterwards, this would wipe the wait and Update would not wake the script.
    RunState = RUNNING_RUN_STATE;
    lua_pushnumber(Thread, lua_Number(number));
    const INT32 result = lua_resume(Thread, 1);
    if (result == 0 || result == LUA_YIELD)
    {
        // The results of the body or the values of the wait are not used.
        lua_settop(Thread, 0);
        return result;
    }
    // The thread keeps its error status, so IsReady and later resumes refuse it from here on.
    ReportError();
    return result;
}

void LUA_SCRIPT::Update(const PRIMITIVE_TIME &step)
{
    // Time adds up in every run state, and before the test, so the step that reaches WakeTime
    // wakes the script in the same update.
    ElapsedTime += step;
    bool it_is_due = false;
    if (RunState == FRAME_WAIT_RUN_STATE)
    {
        // A count of 3 is due on the third update; 1 and 0 are both due on the next one.
        --FrameWaitCount;
        it_is_due = FrameWaitCount <= 0;
    }
    else if (RunState == TIME_WAIT_RUN_STATE)
        it_is_due = ElapsedTime >= WakeTime;
    if (!it_is_due)
        return;
    // A wait whose yield failed left no suspended thread: the wait just ends.
    if (GetThread() == nullptr || lua_status(Thread) != LUA_YIELD)
    {
        RunState = RUNNING_RUN_STATE;
        return;
    }
    Resume(0.0f);
}

void LUA_SCRIPT::ReportError()
{
    TakeError();
    LogFormat("Error : %s\n", LastError.GetCharacters());
}

const PRIMITIVE_TEXT &LUA_SCRIPT::TakeError()
{
    if (GetThread() == nullptr || lua_gettop(Thread) == 0)
    {
        LastError = "Unknown";
        return LastError;
    }
    // lua_isstring is also true for a number, so error(5) gives "5", while a table gives
    // "Unknown". The message is read before the pop, as Lua may collect a text that nothing refers
    // to.
    const char *message = lua_isstring(Thread, -1) ? lua_tostring(Thread, -1) : nullptr;
    LastError = message != nullptr ? message : "Unknown";
    lua_pop(Thread, 1);
    return LastError;
}

bool LUA_SCRIPT::HasFunction(const char *name)
{
    if (GetThread() == nullptr)
        return false;
    lua_getfield(Thread, LUA_GLOBALSINDEX, name);
    const bool it_is_function = lua_isfunction(Thread, -1);
    // Leaves the stack as it was, which may hold a compiled function still to be started.
    lua_pop(Thread, 1);
    return it_is_function;
}

void LUA_SCRIPT::WaitFrameCount(INT32 frame_count)
{
    RunState = FRAME_WAIT_RUN_STATE;
    FrameWaitCount = frame_count;
}

void LUA_SCRIPT::WaitUntil(const PRIMITIVE_TIME &wake_time)
{
    RunState = TIME_WAIT_RUN_STATE;
    WakeTime = wake_time;
}

void LUA_SCRIPT::ReportMessage(const char *message)
{
    LastError = message;
    LogFormat("Error : %s\n", message);
}

bool LUA_SCRIPT::IsReady()
{
    if (GetThread() == nullptr)
    {
        ReportMessage("the script's state is closed");
        return false;
    }
    const INT32 status = lua_status(Thread);
    // Status 0 covers a new thread and one whose body has finished, so a script can compile again
    // after its end.
    if (status == 0)
        return true;
    ReportMessage(status == LUA_YIELD ? "the script is waiting" : "the script has stopped on an error");
    return false;
}

void LUA_SCRIPT::ForgetSelfEntry(lua_State *state)
{
    // Fetches the thread, then its current global table, through the shared state, as the thread
    // itself may be suspended or stopped.
    lua_rawgeti(state, LUA_REGISTRYINDEX, RegistryReference);
    lua_getfenv(state, -1);
    if (lua_type(state, -1) == LUA_TTABLE)
    {
        lua_pushlightuserdata(state, Thread);
        // A raw read, since "__index" would lead on to the shared globals.
        lua_rawget(state, -2);
        const bool it_is_self = lua_touserdata(state, -1) == this;
        lua_pop(state, 1);
        // Should something else still refer to the thread, GetCallingScript then finds no entry
        // and raises an error instead of following a pointer to a dead script.
        if (it_is_self)
        {
            lua_pushlightuserdata(state, Thread);
            lua_pushnil(state);
            lua_rawset(state, -3);
        }
    }
    lua_pop(state, 2);
}

META_DEFINE_NAMED_CLASS(LUA_SCRIPT, "LUA_SCRIPT")
