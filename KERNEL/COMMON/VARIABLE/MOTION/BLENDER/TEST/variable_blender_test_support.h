#pragma once

#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation.h"

// The fields of a test character: a real, a translation and a rotation, in a field list.
class BLENDER_TEST_CHARACTER
{
public:
    VARIABLE_REAL Real;
    VARIABLE_TRANSLATION Translation;
    VARIABLE_ROTATION Rotation;
    VARIABLE_FIELD_BINDING_ARRAY Fields;

    BLENDER_TEST_CHARACTER()
        : Real(GetMotionTestField("real_blender_test"), 0.0f),
          Translation(GetMotionTestField("blender_test_translation"), MATH_VECTOR_3(0.0f, 0.0f, 0.0f)),
          Rotation(GetMotionTestField("blender_test_rotation"), MATH_ROTATION())
    {
        Fields.AddField(Real);
        Fields.AddField(Translation);
        Fields.AddField(Rotation);
    }
    ~BLENDER_TEST_CHARACTER() { Fields.SetCount(0); }
};

// A level-0 motion of the name whose real curve holds the values at 0.04 s and, when asked, a
// translation curve of (value, 2 x value, 0).
inline VARIABLE_MOTION_REF MakeBlenderTestMotion(const char *name, const std::vector<REAL32> &values,
                                                 bool it_cycles, bool it_has_translation = false)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    VARIABLE_MOTION_CURVE &real_curve = AddMotionTestCurve(table, "real_blender_test", {});
    real_curve.SetSampleCount(INT32(values.size()));
    for (size_t index = 0; index < values.size(); ++index)
        real_curve.GetSample(INT32(index)).ComponentArray[0] = values[index];
    if (it_has_translation)
    {
        VARIABLE_MOTION_CURVE &translation_curve = AddMotionTestCurve(table, "blender_test_translation", {});
        translation_curve.SetSampleCount(INT32(values.size()));
        for (size_t index = 0; index < values.size(); ++index)
        {
            translation_curve.GetSample(INT32(index)).ComponentArray[0] = values[index];
            translation_curve.GetSample(INT32(index)).ComponentArray[1] = 2.0f * values[index];
        }
    }
    return MakeMotionTestMotion(name, table, it_cycles);
}

// A channel of a new binding of the motion on the character's fields, in the group at the
// influence, appended to the blender.
inline VARIABLE_MOTION_CHANNEL &AddBlenderTestChannel(VARIABLE_MOTION_BLENDER &blender,
                                                      VARIABLE_MOTION &motion,
                                                      const BLENDER_TEST_CHARACTER &character, INT32 group,
                                                      REAL32 influence)
{
    VARIABLE_MOTION_BINDING *binding = new VARIABLE_MOTION_BINDING;
    binding->InitializeFromMotion(motion, character.Fields);
    VARIABLE_MOTION_CHANNEL *channel = new VARIABLE_MOTION_CHANNEL(*binding);
    channel->Group = group;
    channel->Influence.SetValue(influence);
    blender.AppendChannel(*channel);
    return *channel;
}
