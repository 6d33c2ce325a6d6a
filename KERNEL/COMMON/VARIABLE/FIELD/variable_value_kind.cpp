/*
 * Derives a value kind from the wording of a field name, and the size of a value from its kind.
 * GetFieldValueKind tries the prefixes, then the suffixes, and the first match decides, so the
 * order of the table rows is part of the rule. The two size functions share one table that covers
 * the sampled kinds alone.
 */
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"

#include <cstring>

namespace
{
struct NAME_KIND
{
    const char *Text;
    INT32 Kind;
};

// Each table ends with an entry of empty text.
const NAME_KIND PREFIX_TABLE[] = {{"boolean_", VARIABLE_VALUE_KIND_Boolean},
                                  {"it_is_", VARIABLE_VALUE_KIND_Boolean},
                                  {"integer_", VARIABLE_VALUE_KIND_Integer},
                                  {"real_", VARIABLE_VALUE_KIND_Real},
                                  {"", VARIABLE_VALUE_KIND_None}};

// A suffix that ends with another one must stand before it. "spin_axis_angle" ends with both
// "_axis_angle" and "_angle"; the earlier row makes it an axis angle, while "spin_angle" falls
// through to a real.
const NAME_KIND SUFFIX_TABLE[] = {{"_index", VARIABLE_VALUE_KIND_Integer},
                                  {"_count", VARIABLE_VALUE_KIND_Integer},
                                  {"_speed", VARIABLE_VALUE_KIND_Real},
                                  {"_influence", VARIABLE_VALUE_KIND_Real},
                                  {"_percentage", VARIABLE_VALUE_KIND_Real},
                                  {"_distance", VARIABLE_VALUE_KIND_Real},
                                  {"_width", VARIABLE_VALUE_KIND_Real},
                                  {"_height", VARIABLE_VALUE_KIND_Real},
                                  {"_depth", VARIABLE_VALUE_KIND_Real},
                                  {"_visibility", VARIABLE_VALUE_KIND_Real},
                                  {"_translation", VARIABLE_VALUE_KIND_Vector3},
                                  {"_position", VARIABLE_VALUE_KIND_Vector3},
                                  {"_axis", VARIABLE_VALUE_KIND_Vector3},
                                  {"_translation_velocity", VARIABLE_VALUE_KIND_Vector3},
                                  {"_angulation", VARIABLE_VALUE_KIND_Angulation},
                                  {"_rotor", VARIABLE_VALUE_KIND_Rotor},
                                  {"_axis_angle", VARIABLE_VALUE_KIND_AxisAngle},
                                  {"_angle", VARIABLE_VALUE_KIND_Real},
                                  {"_rotation_velocity", VARIABLE_VALUE_KIND_Vector4},
                                  {"_quaternion", VARIABLE_VALUE_KIND_Quaternion},
                                  {"_rotation", VARIABLE_VALUE_KIND_Rotation},
                                  {"_orientation", VARIABLE_VALUE_KIND_Rotation},
                                  {"_vector_4", VARIABLE_VALUE_KIND_Vector4},
                                  {"_rotation_matrix", VARIABLE_VALUE_KIND_RotationMatrix},
                                  {"_transform_matrix", VARIABLE_VALUE_KIND_TransformMatrix},
                                  {"_box", VARIABLE_VALUE_KIND_Box},
                                  {"_cone", VARIABLE_VALUE_KIND_Cone},
                                  {"_plane_frustum", VARIABLE_VALUE_KIND_PlaneFrustum},
                                  {"_sphere", VARIABLE_VALUE_KIND_Sphere},
                                  {"_rectangle", VARIABLE_VALUE_KIND_Rectangle},
                                  {"", VARIABLE_VALUE_KIND_None}};

// Indexed by kind, so the order follows the enumeration from Real (0) to Vector4 (7). Renumbering
// the sampled kinds means reordering these counts too.
const INT32 REAL_COUNT_TABLE[VARIABLE_SAMPLED_VALUE_KIND_COUNT] = {1, 3, 3, 3, 4, 4, 4, 4};

// Tells whether the name ends with the suffix, or is the suffix without its leading '_'.
bool MatchesSuffix(const char *name, size_t name_length, const char *suffix)
{
    const size_t suffix_length = std::strlen(suffix);
    // The length test comes first because a shorter name would make the comparison start before
    // the name's first character.
    if (name_length >= suffix_length &&
        std::memcmp(name + name_length - suffix_length, suffix, suffix_length) == 0)
        return true;
    // Skipping the '_' lets the bare name "rotation" match "_rotation". "myrotation" matches
    // neither way, as the '_' is needed after other text.
    return std::strcmp(name, suffix + 1) == 0;
}
} // namespace

INT32 GetFieldValueKind(const char *name)
{
    if (name == nullptr)
        return VARIABLE_VALUE_KIND_None;
    // A prefix outranks any suffix: "integer_speed" is an integer although "_speed" implies a
    // real. The loop stops at the row of empty text, which must stay last because rows after it
    // would never be reached.
    for (const NAME_KIND *entry = PREFIX_TABLE; entry->Text[0] != 0; ++entry)
    {
        if (std::strncmp(name, entry->Text, std::strlen(entry->Text)) == 0)
            return entry->Kind;
    }
    const size_t name_length = std::strlen(name);
    for (const NAME_KIND *entry = SUFFIX_TABLE; entry->Text[0] != 0; ++entry)
    {
        if (MatchesSuffix(name, name_length, entry->Text))
            return entry->Kind;
    }
    return VARIABLE_VALUE_KIND_None;
}

INT32 GetValueRealCount(INT32 kind)
{
    // Besides the kinds from 8 up, this catches None (-1), which would index before the table.
    // Callers therefore get a size of 0 for a name that implies no kind.
    if (kind < 0 || kind >= VARIABLE_SAMPLED_VALUE_KIND_COUNT)
        return 0;
    return REAL_COUNT_TABLE[kind];
}

INT32 GetValueByteCount(INT32 kind)
{
    return GetValueRealCount(kind) * INT32(sizeof(REAL32));
}
