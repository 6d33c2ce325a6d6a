#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The Lua text that every shared state runs once under the chunk name "common": the global
// "print" (one value and a line feed, through "Script:Print"), then the state-chart run-time
// of the behaviour scripts: the tables "StateChartTable" (chart name -> state name -> state
// function), "StateChartStateAncestor" (chart name -> state function -> inherited state
// function) and "EntityCurrentState" (entity -> its "state_chart_name" and "state_name"), the
// pseudo message boxes "enter_message_box" and "exit_message_box" that hold only the message
// "enter" or "exit", "CreatePropertySet" (table), the property set of a "send ... with"
// statement, and the functions "InitEntity" (entity, chart name), "ManageEntity"
// (time step, entity, message box), "GetSuperState" (chart name, state function),
// "FindCommonNode" (chart name, source state name, target state name) and "Become" (entity,
// chart name, source state name, target state name), which exits only the source state and
// enters only the target state.
extern const char LuaScriptPrelude[];
// The number of characters of the prelude.
extern const INT32 LuaScriptPreludeLength;
