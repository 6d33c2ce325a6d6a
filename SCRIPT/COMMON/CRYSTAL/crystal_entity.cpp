/*
 * Implements the scripted entity: its Lua access, its controllers, its message box and its
 * reflected attributes. Activate and Deactivate pass the entity to its controllers' InitEntity and
 * ExitEntity, and Update runs the active ones with the time step. Messages take a separate path:
 * OpenMessageBox obtains a box, and DeliverMessages feeds its content to the entity's own state
 * chart. Update does not deliver messages, so that call has to be made separately.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_entity.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"

#include <lua.hpp>

namespace
{
// Returns the entity of argument 1; anything else raises a Lua argument error.
CRYSTAL_ENTITY &GetLuaEntity(lua_State *state)
{
    // The cast also yields null for an object of another class, so both cases end in the same
    // argument error.
    CRYSTAL_ENTITY *entity = dynamic_cast<CRYSTAL_ENTITY *>(GetLuaObject(state, 1));
    // luaL_argerror does not return, so the dereference below is reached only with an entity.
    if (entity == nullptr)
        luaL_argerror(state, 1, "CRYSTAL_ENTITY expected");
    return *entity;
}

// "GetName" (entity).
int GetLuaName(lua_State *state)
{
    GetLuaEntity(state).Name.PushToLua(state);
    return 1;
}

// "SetName" (entity, name).
int SetLuaName(lua_State *state)
{
    CRYSTAL_ENTITY &entity = GetLuaEntity(state);
    const PRIMITIVE_NAME *name = PRIMITIVE_NAME::GetLuaValue(state, 2);
    // The name is checked before the entity changes, so a wrong argument leaves the old name in
    // place.
    if (name == nullptr)
        return luaL_argerror(state, 2, "PRIMITIVE_NAME expected");
    entity.Name = *name;
    return 0;
}

const META_LUA_METHOD MethodArray[] = {{"GetName", GetLuaName}, {"SetName", SetLuaName}};

// Runs during static initialisation; MethodArray stands above it because the binding is built from
// that array.
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(CRYSTAL_ENTITY::GetLuaBinding());
} // namespace

CRYSTAL_ENTITY::CRYSTAL_ENTITY() : REACTIVE_STATE_CHART(false), ItIsActivated(false)
{
}

CRYSTAL_ENTITY::~CRYSTAL_ENTITY()
{
    // Controllers and box are let go before the state chart is finalised, which happens only if it
    // has a current state.
    ControllerTable.SetItemCount(0);
    MessageBox.Reset();
    if (GetCurrentState() != nullptr)
        Finalize();
}

void CRYSTAL_ENTITY::Activate()
{
    // Set before the controllers run, so InitEntity already sees an activated entity.
    ItIsActivated = true;
    ActivateControllers();
}

void CRYSTAL_ENTITY::Deactivate()
{
    DeactivateControllers();
}

void CRYSTAL_ENTITY::Dump(INT32 level) const
{
    LogIndentation(level);
    LogFormat("%s(%p) : name=%s\n", GetMetaType()->GetName().GetCharacters(), static_cast<const void *>(this),
              Name.GetText().GetCharacters());
}

void CRYSTAL_ENTITY::Update(const PRIMITIVE_TIME &time_step)
{
    // A controller may change the table while it runs: the pass covers the table as it stood.
    CONTROLLER_ARRAY controllers;
    controllers.CopyFrom(ControllerTable);
    // The active flag is read at each turn, so a controller switched off by an earlier one is
    // skipped in the same pass. One removed meanwhile is kept alive by the copy and still runs if
    // active; one added waits for the next update.
    for (INT32 index = 0; index < controllers.GetItemCount(); ++index)
    {
        if (controllers[index]->ItIsActive)
            controllers[index]->ManageEntity(*this, time_step);
    }
}

void CRYSTAL_ENTITY::CreateScriptedController()
{
    // The reference holds the new controller until the table has its own.
    CRYSTAL_ENTITY_CONTROLLER_REF controller(new CRYSTAL_ENTITY_CONTROLLER);
    controller->ItIsActive = true;
    controller->ScriptName = ScriptedStateChart;
    AddController(controller.Get());
}

void CRYSTAL_ENTITY::ActivateControllers()
{
    // Works on a copy, as Update does, but makes no active test: inactive controllers are
    // initialised too.
    CONTROLLER_ARRAY controllers;
    controllers.CopyFrom(ControllerTable);
    for (INT32 index = 0; index < controllers.GetItemCount(); ++index)
        controllers[index]->InitEntity(*this);
}

void CRYSTAL_ENTITY::DeactivateControllers()
{
    CONTROLLER_ARRAY controllers;
    controllers.CopyFrom(ControllerTable);
    for (INT32 index = 0; index < controllers.GetItemCount(); ++index)
        controllers[index]->ExitEntity(*this);
}

void CRYSTAL_ENTITY::DeliverMessages()
{
    // The box is held while its messages are handed over: a handler may close it.
    const COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> box = MessageBox;
    if (box.IsNull())
        return;
    // The count is read anew at each turn, so a handler that changes the box affects how far this
    // pass goes.
    for (INT32 index = 0; index < box->GetMessageCount(); ++index)
    {
        REACTIVE_MESSAGE_EVENT event(box->GetMessageAtIndex(index));
        Process(event);
    }
    box->SetEmpty();
}

void CRYSTAL_ENTITY::OpenMessageBox()
{
    REACTIVE_MESSAGE_SYSTEM *system = REACTIVE_MESSAGE_SYSTEM::GetInstance();
    // Without a message system the entity keeps whatever box it had, which may be none.
    if (system != nullptr)
        MessageBox = system->GetMessageManager()->CreateMessageBox(this);
}

void CRYSTAL_ENTITY::AddController(CRYSTAL_ENTITY_CONTROLLER *controller)
{
    ControllerTable.AppendItem(CRYSTAL_ENTITY_CONTROLLER_REF(controller));
}

bool CRYSTAL_ENTITY::FindController(INT32 &index, const PRIMITIVE_NAME &name) const
{
    // The caller's index is the loop variable itself, so it already holds the position on a match
    // and becomes NO_INDEX otherwise.
    for (index = 0; index < ControllerTable.GetItemCount(); ++index)
    {
        if (ControllerTable[index]->Name == name)
            return true;
    }
    index = NO_INDEX;
    return false;
}

bool CRYSTAL_ENTITY::HasController(const PRIMITIVE_NAME &name) const
{
    INT32 index;
    return FindController(index, name);
}

void CRYSTAL_ENTITY::SetControllerActive(const PRIMITIVE_NAME &name, bool it_is_active)
{
    INT32 index;
    if (FindController(index, name))
        ControllerTable[index]->ItIsActive = it_is_active;
}

void CRYSTAL_ENTITY::RemoveController(const PRIMITIVE_NAME &name)
{
    INT32 index;
    // Replaces one item by none, so later controllers move down by one. With the names A, B, A,
    // removing A leaves B, A.
    if (FindController(index, name))
        ControllerTable.ResizeRange(index, 1, 0);
}

void CRYSTAL_ENTITY::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "CRYSTAL_ENTITY");
}

const META_LUA_BINDING &CRYSTAL_ENTITY::GetLuaBinding()
{
    // Built once, at the first call, and shared by later ones.
    static const META_LUA_CLASS_BINDING binding("CRYSTAL_ENTITY", ReleaseLuaObject, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

META_DEFINE_CLASS_BUILDER(CRYSTAL_ENTITY)

void CRYSTAL_ENTITY::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "CRYSTAL_ENTITY", sizeof(CRYSTAL_ENTITY),
                        REACTIVE_STATE_CHART::GetStaticMetaType());
}

void CRYSTAL_ENTITY::RegisterMetaMembers(META_TYPE &type)
{
    // Only these three fields are reflected and marked persistent; the activation flag, the box
    // and the controllers are not, so they have to be set up again at run time.
    type.AddAttribute("Name", META_FIELD_OFFSET(CRYSTAL_ENTITY, Name), PRIMITIVE_NAME::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PropertySet", META_FIELD_OFFSET(CRYSTAL_ENTITY, PropertySet),
                      PRIMITIVE_PROPERTY_SET::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ScriptedStateChart", META_FIELD_OFFSET(CRYSTAL_ENTITY, ScriptedStateChart),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
