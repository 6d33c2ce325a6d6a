#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

class GEOMETRIC_SEGMENT;
class VIRTUAL_DYNAMIC_OBJECT;

// A thing of the world: a state chart with a name, a type word that queries select by, and a
// property set written into its own reflected attributes when it is created.
class VIRTUAL_ENTITY : public REACTIVE_STATE_CHART
{
public:
    PRIMITIVE_NAME Name;
    // Bit field; position queries select entities by it.
    UINT32 Type;
    // Properties applied to the entity's attributes by Create.
    PRIMITIVE_PROPERTY_SET PropertySet;
    // Set by Create; the world creates only an entity where it is false.
    bool ItIsCreated;

    // Empty name, type 0, empty property set, not created; the chart is not initialised.
    VIRTUAL_ENTITY();
    // As the default constructor: the reflection's copy takes nothing of the entity part.
    VIRTUAL_ENTITY(const VIRTUAL_ENTITY &);
    VIRTUAL_ENTITY &operator=(const VIRTUAL_ENTITY &) = delete;

    // The chart's set-up hook: Create.
    void Activate() override { Create(); }
    // Writes every property of PropertySet into the attribute of its name (nested sets in
    // place), then sets ItIsCreated.
    virtual void Create();
    // Tells whether the entity has a representation: false.
    virtual bool HasRepresentation() const;
    // Returns the representation: null.
    virtual VIRTUAL_DYNAMIC_OBJECT *GetRepresentation() const;
    // Tells whether position queries may find the entity: HasRepresentation.
    virtual bool IsLocatable() const;
    // Returns the position of the representation's solid object; the origin, with a check
    // report, when there is none.
    virtual MATH_VECTOR_3 GetSolidPosition() const;
    // Puts the entity back in its initial state: nothing here.
    virtual void Reset();
    // Writes the entity's diagnostic line "<type>(<address>) : name=<name>" at the indent.
    virtual void Dump(INT32 indent) const;
    // Advances the entity by the step in seconds: nothing here.
    virtual void Update(REAL32 step);
    // Takes the dynamic object as representation: nothing here.
    virtual void SetRepresentation(VIRTUAL_DYNAMIC_OBJECT *dynamic_object);
    // Spare hooks: nothing.
    virtual void FirstSpareEntityHook(void *argument);
    virtual void SecondSpareEntityHook(void *argument);
    // Pushes the solid object away from the segment's start: the normalised direction of the
    // segment with its y set to 1, normalised again, times 10 times the body's mass, applied at
    // the body's position. A check report and nothing without a solid object.
    virtual void ApplyImpact(const GEOMETRIC_SEGMENT &segment);

    META_DECLARE_CLASS()
    // Adds Name, Type and PropertySet.
    static void RegisterMetaMembers(META_TYPE &type);
};
