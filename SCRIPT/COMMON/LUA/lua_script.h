#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class LUA_SCRIPT_MANAGER;
class PRIMITIVE_UINT8_ARRAY;

// One script: a Lua thread of the manager's shared state with a private global table that
// falls back to the shared globals, the run state of its waits and its last error.
class LUA_SCRIPT : public META_OBJECT
{
public:
    // What the script is doing.
    enum RUN_STATE : INT32
    {
        IDLE_RUN_STATE = 0,       // as made
        RUNNING_RUN_STATE = 1,    // resumed, or not waiting
        FRAME_WAIT_RUN_STATE = 2, // waits for a number of frames
        TIME_WAIT_RUN_STATE = 3   // waits for an elapsed time
    };

    // A script of the manager on the thread, which the registry reference keeps alive; idle,
    // times 0, no frame to wait, no error.
    LUA_SCRIPT(LUA_SCRIPT_MANAGER &manager, lua_State *thread, INT32 registry_reference);
    // Leaves the manager's table when still there, forgets the thread's self entry and
    // releases the registry reference, so that the thread can be collected.
    ~LUA_SCRIPT() override;

    // Loads the Lua text (or a binary chunk) under the chunk name (null for none) and leaves
    // the compiled function on top of the thread's stack; a failure is reported.
    bool Compile(const char *text, const char *chunk_name);
    // Loads the text of the given length; the same as Compile otherwise.
    bool Compile(const char *text, INT32 length, const char *chunk_name);
    // Calls the value at the bottom of the thread's stack with every value above it as
    // arguments, without results; a failure is reported. Nothing to call is a failure.
    bool Execute();
    // Compile without a chunk name, then Execute.
    bool ExecuteText(const char *text);
    // Loads the bytes as a chunk of the name and executes it; an empty array answers false
    // without a report.
    bool ExecuteBinary(const PRIMITIVE_UINT8_ARRAY &bytes, const char *chunk_name);
    // Starts the file's cached chunk as the body of the thread, so that its waits suspend it:
    // false when the file has no usable chunk ("Compilation error in script : " and the name)
    // or the chunk fails.
    bool ExecuteFile(const PRIMITIVE_TEXT &file_name);
    // Running; pushes the number and resumes the thread with it: a suspended thread gets it as
    // the result of its wait, a function left by Compile starts with it. Answers the Lua
    // status; an error is reported, and a thread with nothing to resume answers LUA_ERRRUN.
    INT32 Resume(REAL32 number);
    // Adds the step to the elapsed time and resumes with 0 a wait that is due.
    void Update(const PRIMITIVE_TIME &step);
    // Takes the message on top of the thread's stack ("Unknown" when it is no text) into the
    // last error, pops it and logs "Error : %s\n".
    void ReportError();
    // The same without the log; answers the last error.
    const PRIMITIVE_TEXT &TakeError();
    // Tells whether the global of the name (private, then shared) is a function.
    bool HasFunction(const char *name);

    // Waits for the number of frames: run state 2.
    void WaitFrameCount(INT32 frame_count);
    // Waits until the elapsed time reaches the wake time: run state 3.
    void WaitUntil(const PRIMITIVE_TIME &wake_time);

    // Queries.
    INT32 GetRunState() const { return RunState; }
    const PRIMITIVE_TIME &GetElapsedTime() const { return ElapsedTime; }
    const PRIMITIVE_TIME &GetWakeTime() const { return WakeTime; }
    INT32 GetFrameWaitCount() const { return FrameWaitCount; }
    INT32 GetRegistryReference() const { return RegistryReference; }
    const PRIMITIVE_TEXT &GetLastError() const { return LastError; }
    // The thread; null once the manager and its state are gone.
    lua_State *GetThread() const;
    // The manager that made the script while it lives, else null.
    LUA_SCRIPT_MANAGER *GetManager() const;

    META_DECLARE_CLASS()

private:
    // Reports the message as ReportError does, without reading the stack.
    void ReportMessage(const char *message);
    // A thread that can load and call: it lives, is neither suspended nor stopped on an
    // error; else the reason is reported and the answer is false.
    bool IsReady();
    // Drops the thread's self entry from its global table, working on the shared state.
    void ForgetSelfEntry(lua_State *state);

    COUNTED_LINK_TO_<LUA_SCRIPT_MANAGER> Manager;
    INT32 RunState;
    PRIMITIVE_TIME ElapsedTime;
    PRIMITIVE_TIME WakeTime;
    INT32 FrameWaitCount;
    INT32 RegistryReference;
    lua_State *Thread;
    PRIMITIVE_TEXT LastError;
};

typedef COUNTED_REF_TO_<LUA_SCRIPT> LUA_SCRIPT_REF;
