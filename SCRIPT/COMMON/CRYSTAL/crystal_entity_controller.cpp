/*
 * Drives one entity from one Lua script: each entity event becomes a call to, or a change in, a
 * global of that script. InitEntity comes first, since it alone sets Script; until it has found
 * the file, ExitEntity and ManageEntity return without doing anything. All three reach Lua through
 * PushGlobal, which puts the global on the script's thread. For a call, the arguments are pushed
 * after the function and Call consumes them together, so the order of pushes is the order of the
 * Lua parameters.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_entity_controller.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_entity.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_script_manager.h"

#include <lua.hpp>

namespace
{
// The text with its ASCII letters in the case the converter gives.
PRIMITIVE_TEXT ConvertLetters(const PRIMITIVE_TEXT &text, char (*convert)(char))
{
    PRIMITIVE_TEXT result(text);
    for (INT32 index = 0; index < result.GetCharacterCount(); ++index)
        *result.GetItemAddress(index) = convert(*result.GetItemAddress(index));
    return result;
}

char ToLower(char character)
{
    // Characters outside 'A' to 'Z' pass unchanged, whatever the locale: 'D' gives 68 - 65 + 97 =
    // 100, which is 'd'.
    return character >= 'A' && character <= 'Z' ? char(character - 'A' + 'a') : character;
}

char ToUpper(char character)
{
    return character >= 'a' && character <= 'z' ? char(character - 'a' + 'A') : character;
}
} // namespace

CRYSTAL_ENTITY_CONTROLLER::CRYSTAL_ENTITY_CONTROLLER() : REACTIVE_STATE_CHART(true), ItIsActive(false)
{
}

CRYSTAL_ENTITY_CONTROLLER::~CRYSTAL_ENTITY_CONTROLLER()
{
    Script.Reset();
    if (GetCurrentState() != nullptr)
        Finalize();
}

PRIMITIVE_TEXT CRYSTAL_ENTITY_CONTROLLER::GetFileName(const PRIMITIVE_TEXT &script_name)
{
    // The suffix is added before the conversion: "Door" becomes "Door.gem", then "door.gem".
    return ConvertLetters(PRIMITIVE_TEXT::AddCharactersAfter(script_name, ".gem"), ToLower);
}

PRIMITIVE_TEXT CRYSTAL_ENTITY_CONTROLLER::GetChartName(const PRIMITIVE_TEXT &script_name)
{
    return ConvertLetters(script_name, ToUpper);
}

void CRYSTAL_ENTITY_CONTROLLER::InitEntity(CRYSTAL_ENTITY &entity)
{
    if (ScriptName.GetCharacterCount() == 0)
        return;
    const PRIMITIVE_TEXT file_name = GetFileName(ScriptName);
    CRYSTAL_SCRIPT_MANAGER *manager = CRYSTAL_SCRIPT_MANAGER::GetInstance();
    // Testing for the file first keeps an absent one out of the manager's cache, where CompileFile
    // would store an empty chunk under its name.
    if (manager == nullptr || !PERSISTENT_SYSTEM::GetInstance().HasInputFile(file_name))
        return;
    Script = manager->CreateScriptForFile(file_name);
    if (!PushGlobal("InitEntity"))
        return;
    lua_State *thread = Script->GetThread();
    entity.PushToLua(thread);
    lua_pushstring(thread, GetChartName(ScriptName).GetCharacters());
    Call(2);
}

void CRYSTAL_ENTITY_CONTROLLER::ExitEntity(CRYSTAL_ENTITY &entity)
{
    if (!PushGlobal("EntityCurrentState"))
        return;
    lua_State *thread = Script->GetThread();
    // lua_settable raises a Lua error on a value that cannot be indexed, and no lua_pcall
    // surrounds this code, so anything but a table is just popped.
    if (lua_type(thread, -1) == LUA_TTABLE)
    {
        entity.PushToLua(thread);
        lua_pushnil(thread);
        // Index -3 is the table, below the entity as key and nil as value; assigning nil removes
        // the entry and pops both.
        lua_settable(thread, -3);
    }
    lua_pop(thread, 1);
}

void CRYSTAL_ENTITY_CONTROLLER::ManageEntity(CRYSTAL_ENTITY &entity, const PRIMITIVE_TIME &time_step)
{
    if (!PushGlobal("ManageEntity"))
        return;
    REACTIVE_MESSAGE_BOX *box = entity.GetMessageBox();
    if (box == nullptr)
    {
        // Made on the first update that needs it, then reused by later ones.
        if (EmptyMessageBox.IsNull())
            EmptyMessageBox = new REACTIVE_MESSAGE_BOX;
        box = EmptyMessageBox.Get();
    }
    lua_State *thread = Script->GetThread();
    lua_pushnumber(thread, lua_Number(time_step.GetSecondCount()));
    entity.PushToLua(thread);
    box->PushToLua(thread);
    Call(3);
}

bool CRYSTAL_ENTITY_CONTROLLER::PushGlobal(const char *name)
{
    // A status other than 0 means the thread has yielded or stopped on an error, so no new call
    // can start on it.
    if (Script.IsNull() || Script->GetThread() == nullptr || lua_status(Script->GetThread()) != 0)
        return false;
    // An undefined global is pushed as nil and still answers true; Call then fails and reports it.
    lua_getfield(Script->GetThread(), LUA_GLOBALSINDEX, name);
    return true;
}

void CRYSTAL_ENTITY_CONTROLLER::Call(INT32 argument_count)
{
    // On success the function and its arguments are gone and no result is left; on failure one
    // error value is on the stack when ReportError runs.
    if (lua_pcall(Script->GetThread(), argument_count, 0, 0) != 0)
        Script->ReportError();
}

META_DEFINE_NAMED_CLASS(CRYSTAL_ENTITY_CONTROLLER, "CRYSTAL_ENTITY_CONTROLLER")
