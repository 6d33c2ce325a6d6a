#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property.h"

// The match's table of the 41 combat parameters: property i is parameter i, named after it and
// of its kind. Writers overwrite a property's value and kind in place; the expressions read the
// kind and the value word by index. The properties sit in the table itself, one load away.
class GAME_COMBAT_PARAMETER_TABLE : public META_COUNTED_OBJECT
{
public:
    // The 41 parameters, each of its kind with the value 0.
    GAME_COMBAT_PARAMETER_TABLE();
    // Resets every property.
    ~GAME_COMBAT_PARAMETER_TABLE() override;

    GAME_COMBAT_PARAMETER_TABLE(const GAME_COMBAT_PARAMETER_TABLE &) = delete;
    GAME_COMBAT_PARAMETER_TABLE &operator=(const GAME_COMBAT_PARAMETER_TABLE &) = delete;

    // Gives property i the name and the kind of parameter i, its value 0.
    void DefineParameters();

    // Returns the number of properties: 41.
    static constexpr INT32 GetParameterCount() { return GAME_COMBAT_PARAMETER_Count; }
    // Returns the property of the parameter at a valid index.
    PRIMITIVE_PROPERTY &GetProperty(INT32 index) { return PropertyArray[index]; }
    const PRIMITIVE_PROPERTY &GetProperty(INT32 index) const { return PropertyArray[index]; }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_PROPERTY PropertyArray[GAME_COMBAT_PARAMETER_Count];
};
