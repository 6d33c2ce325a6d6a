#pragma once

#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_entity_controller.h"

// A scripted entity: a reflected object with a name, properties and the script name of its
// behaviour. It is a state chart of its own, receives messages in a box of the message
// system and owns controllers, each running a behaviour script that drives it. Its owner fills
// its attributes, makes its scripted controller, opens its box, activates it, and then updates
// it with the time step.
class CRYSTAL_ENTITY : public REACTIVE_STATE_CHART
{
public:
    typedef PRIMITIVE_COUNTED_ARRAY_OF_<CRYSTAL_ENTITY_CONTROLLER_REF> CONTROLLER_ARRAY;

    // The entity's name.
    PRIMITIVE_NAME Name;
    // The entity's properties.
    PRIMITIVE_PROPERTY_SET PropertySet;
    // The script name of the entity's behaviour.
    PRIMITIVE_TEXT ScriptedStateChart;

    // Not activated, no box, no controller; the state chart is not initialised.
    CRYSTAL_ENTITY();
    // Empties the controller table, releases the box and finalises the state chart.
    ~CRYSTAL_ENTITY() override;

    // Activated, then ActivateControllers.
    void Activate() override;
    // DeactivateControllers.
    virtual void Deactivate();
    // Logs the indentation of the level and "%s(%p) : name=%s\n" with the type name, the
    // address and the name.
    virtual void Dump(INT32 level) const;
    // ManageEntity of every active controller, in the order they were added.
    virtual void Update(const PRIMITIVE_TIME &time_step);
    // Adds an active controller whose script name is ScriptedStateChart.
    virtual void CreateScriptedController();
    // InitEntity of every controller, in table order.
    virtual void ActivateControllers();
    // ExitEntity of every controller, in table order.
    virtual void DeactivateControllers();
    // Hands every message of the box, in box order, to the entity's state chart as a message
    // event, then empties the box; nothing without a box.
    virtual void DeliverMessages();

    // Asks the message system's manager for a box with this entity as receiver and keeps it.
    void OpenMessageBox();
    // Appends the controller to the table.
    void AddController(CRYSTAL_ENTITY_CONTROLLER *controller);
    // The index of the first controller of the name: true when there is one.
    bool FindController(INT32 &index, const PRIMITIVE_NAME &name) const;
    // Tells whether a controller has the name.
    bool HasController(const PRIMITIVE_NAME &name) const;
    // Sets the active flag of the first controller of the name; nothing when none has it.
    void SetControllerActive(const PRIMITIVE_NAME &name, bool it_is_active);
    // Removes the first controller of the name; nothing when none has it.
    void RemoveController(const PRIMITIVE_NAME &name);

    // Queries.
    bool IsActivated() const { return ItIsActivated; }
    REACTIVE_MESSAGE_BOX *GetMessageBox() const { return MessageBox.Get(); }
    INT32 GetControllerCount() const { return ControllerTable.GetItemCount(); }
    CRYSTAL_ENTITY_CONTROLLER *GetController(INT32 index) const { return ControllerTable[index].Get(); }

    // Pushes the object under the Lua class "CRYSTAL_ENTITY".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "CRYSTAL_ENTITY": "GetName" (entity) pushes the name
    // as a name object, "SetName" (entity, name object) sets it; no base.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
    // Adds the attributes "Name", "PropertySet" and "ScriptedStateChart".
    static void RegisterMetaMembers(META_TYPE &type);

private:
    bool ItIsActivated;
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> MessageBox;
    CONTROLLER_ARRAY ControllerTable;
};

typedef COUNTED_REF_TO_<CRYSTAL_ENTITY> CRYSTAL_ENTITY_REF;
