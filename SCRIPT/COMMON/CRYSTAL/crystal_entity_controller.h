#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_box.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"
#include "SCRIPT/COMMON/LUA/lua_script.h"

class CRYSTAL_ENTITY;

// Runs one behaviour script on a Lua script of its own and drives an entity through the
// state-chart run-time of the Lua prelude: the script named S is the file lower(S) + ".gem",
// whose chart is upper(S).
class CRYSTAL_ENTITY_CONTROLLER : public REACTIVE_STATE_CHART
{
public:
    // The controller's name in its entity's table; empty when made.
    PRIMITIVE_NAME Name;
    // Only active controllers are updated; false when made.
    bool ItIsActive;
    // The behaviour's script name.
    PRIMITIVE_TEXT ScriptName;
    // The script that runs the behaviour; null until InitEntity finds the file.
    LUA_SCRIPT_REF Script;

    // Inactive, no name, no script; its state chart initialised.
    CRYSTAL_ENTITY_CONTROLLER();
    // Releases the script and finalises the state chart.
    ~CRYSTAL_ENTITY_CONTROLLER() override;

    // Nothing without a script name or when the file is absent; else makes the script for the
    // file (compiled on first use and run once) and calls "InitEntity" (entity, chart name) on
    // its thread; a Lua failure is reported by the script.
    virtual void InitEntity(CRYSTAL_ENTITY &entity);
    // Forgets the entity's record in the run-time, so that Lua no longer holds the entity.
    virtual void ExitEntity(CRYSTAL_ENTITY &entity);
    // With a script, calls "ManageEntity" (the step's seconds, entity, the entity's message box)
    // on its thread; an entity without a box hands over an empty box of the controller's own.
    // A Lua failure is reported by the script.
    virtual void ManageEntity(CRYSTAL_ENTITY &entity, const PRIMITIVE_TIME &time_step);

    // The file name and the chart name of the script name: lower(name) + ".gem", upper(name).
    static PRIMITIVE_TEXT GetFileName(const PRIMITIVE_TEXT &script_name);
    static PRIMITIVE_TEXT GetChartName(const PRIMITIVE_TEXT &script_name);

    META_DECLARE_CLASS()

private:
    // Pushes the global of the name on the script's thread; false, pushing nothing,
    // when the script cannot run.
    bool PushGlobal(const char *name);
    // Calls the function pushed with its arguments; a failure is reported by the script.
    void Call(INT32 argument_count);

    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> EmptyMessageBox;
};

typedef COUNTED_REF_TO_<CRYSTAL_ENTITY_CONTROLLER> CRYSTAL_ENTITY_CONTROLLER_REF;
