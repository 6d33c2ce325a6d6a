#pragma once

struct lua_State;

// Registers the global table "Script" in the state with its five functions:
// "Beep" (frequency, duration): a tone of the frequency in hertz for the milliseconds, through
// the sound device when it is started, else nothing;
// "WaitFrameCount" (count), "WaitTime" (seconds, an absolute elapsed time) and
// "WaitSecondCount" (seconds from now): the calling script waits, its thread yields the
// argument; each is called with a dot and needs a thread started by a resume;
// "Print" (self, values...): writes the values through tostring to the log, separated by
// tabs and ended by a line feed; called with a colon.
void OpenLuaScriptLibrary(lua_State *state);
