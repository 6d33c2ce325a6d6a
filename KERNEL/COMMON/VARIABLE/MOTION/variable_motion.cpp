/*
 * Implements a motion on top of its compressed record: finding curves by field, turning a time
 * into samples, decoding and blending values, extracting curves, and storing. A value request goes
 * from GetValue through GetSampleIndices to DecodeSample, and a second decode and a blend follow
 * when the time falls between samples. The decoded samples are derived from the record, so
 * replacing the record means clearing them. Storing goes through the meta type, whose serializer
 * checks a record it has read before anyone decodes from it.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_interpolation.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_ref.h"

#include <cmath>

namespace
{
// The stored body: the attributes as the stream writes them, then the curve names again. Only
// the one layout motions are written with is read: a stream that describes another is refused,
// and so is a record whose positions pass its table.
class VARIABLE_MOTION_TYPE : public META_TYPE
{
public:
    void Serialize(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        VARIABLE_MOTION &motion = *static_cast<VARIABLE_MOTION *>(address);
        if (stream.ItIsInput())
        {
            // The type must be resolved against the stream before the layout test below can tell
            // whether the stream describes it differently.
            if (GetStreamIndex() == NO_INDEX)
                stream.ResolveType(*this);
            if (!IsErrorPending() && ItIsConverted() && GetStreamIndex() != NO_INDEX)
                RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad motion layout");
            if (IsErrorPending())
                return;
        }
        // The curve names come after the attributes in the stream, and reading must keep that
        // order.
        META_TYPE::Serialize(address, stream);
        if (!IsErrorPending())
            motion.Compression.SerializeCurveNames(stream);
        // The check comes last because it needs the whole record. Decoding takes its positions
        // from the record, so this is where positions past the table are stopped.
        if (stream.ItIsInput() && !IsErrorPending() && !motion.Compression.IsConsistent())
        {
            // The caller may still hold this motion after the error, so it is left with an empty
            // record and not with the bad one.
            motion.Compression.Reset();
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad motion record");
        }
    }
};
} // namespace

// The events are left out on purpose of the list, so a copy starts with none, and the decoded
// samples are not carried over either.
VARIABLE_MOTION::VARIABLE_MOTION(const VARIABLE_MOTION &other)
    : META_OBJECT(other), Name(other.Name), ItCycles(other.ItCycles), Compression(other.Compression),
      PropertyTable(other.PropertyTable)
{
}

// The target keeps its own events. Assigning a motion to itself returns early, which also keeps
// its decoded samples.
VARIABLE_MOTION &VARIABLE_MOTION::operator=(const VARIABLE_MOTION &other)
{
    if (this == &other)
        return *this;
    Name = other.Name;
    ItCycles = other.ItCycles;
    Compression = other.Compression;
    PropertyTable = other.PropertyTable;
    // The cached samples belong to the record just replaced; without this, values of the old
    // motion could be returned.
    SampleCache.Clear();
    return *this;
}

PRIMITIVE_TIME VARIABLE_MOTION::GetDuration() const
{
    // A cycling motion has one more step, from the last sample back to the first: ten samples at
    // 0.25 s last 2.5 s, against 2.25 s when still.
    const INT32 sample_count = ItCycles ? Compression.SampleCount : Compression.SampleCount - 1;
    return Compression.SampleDuration * REAL32(sample_count);
}

VARIABLE_MOTION_PHASE VARIABLE_MOTION::GetPhase() const
{
    // The phase is unnamed and covers the whole motion from sample 0; its cycle count is 1 or 0.
    return VARIABLE_MOTION_PHASE(PRIMITIVE_NAME(), 0, Compression.SampleCount, ItCycles ? 1 : 0);
}

bool VARIABLE_MOTION::FindCurve(INT32 &curve_index, UINT16 field_identifier) const
{
    // The search is linear and the first match wins. The caller's variable is the loop counter, so
    // after a failure it equals the curve count.
    for (curve_index = 0; curve_index < Compression.CurveCount; ++curve_index)
    {
        if (Compression.GetCurveFieldIdentifier(curve_index) == field_identifier)
            return true;
    }
    return false;
}

INT32 VARIABLE_MOTION::GetCurveIndex(UINT16 field_identifier) const
{
    INT32 curve_index = 0;
    return FindCurve(curve_index, field_identifier) ? curve_index : NO_CURVE;
}

bool VARIABLE_MOTION::HasCurve(UINT16 field_identifier) const
{
    INT32 curve_index = 0;
    return FindCurve(curve_index, field_identifier);
}

// Returns whether the caller must blend. On false, sample_index alone gives the value; next_index
// equals it, but fraction may be nonzero, as in the last period of a still motion.
bool VARIABLE_MOTION::GetSampleIndices(INT32 &sample_index, INT32 &next_index, REAL32 &fraction,
                                       const PRIMITIVE_TIME &time) const
{
    const INT32 sample_count = Compression.SampleCount;
    sample_index = 0;
    next_index = 0;
    fraction = 0.0f;
    if (sample_count <= 0)
        return false;
    // A sample duration of zero makes this infinite or NaN. The test after the floor catches both
    // and settles on sample 0, since converting such a float to an integer is undefined.
    const REAL32 position = time.GetSecondCount() / Compression.SampleDuration.GetSecondCount();
    REAL32 whole_position = std::floor(position);
    if (!std::isfinite(whole_position))
        return false;
    // Rounding down, not towards zero, keeps the fraction from being negative: position -1.5 gives
    // -2 and 0.5. For ten samples the index is then (10 - 2) % 10 = 8. The final remainder turns a
    // full wrap, such as -10, into 0 instead of 10.
    fraction = position - whole_position;
    // Whole positions are reduced as floats, which fmod does exactly, before they become indices.
    if (whole_position < 0.0f)
        sample_index = (sample_count + INT32(std::fmod(whole_position, REAL32(sample_count)))) % sample_count;
    else if (whole_position >= REAL32(sample_count))
    {
        // A still motion holds its last sample past the end, although negative times wrap for it
        // too.
        if (!ItCycles)
        {
            sample_index = sample_count - 1;
            next_index = sample_index;
            fraction = 0.0f;
            return false;
        }
        sample_index = INT32(std::fmod(whole_position, REAL32(sample_count)));
    }
    else
        sample_index = INT32(whole_position);
    next_index = sample_index;
    // Exactly on a sample there is nothing to blend, and the second decode is saved.
    if (fraction == 0.0f)
        return false;
    // The last sample has no successor in a still motion, so its value is held. A cycling motion
    // goes on to sample 0; with a single sample that is the same one.
    if (sample_index + 1 == sample_count)
    {
        if (!ItCycles)
            return false;
        next_index = 0;
        return true;
    }
    next_index = sample_index + 1;
    return true;
}

void VARIABLE_MOTION::DecodeSample(REAL32 *value, INT32 sample_index, INT32 curve_index) const
{
    DecodeSample(value, sample_index, curve_index, GetDecodedSamples());
}

// Reads the compressed record directly, without the decoded samples. The buffer needs room for as
// many reals as the kind has.
void VARIABLE_MOTION::DecodeFromRecord(REAL32 *value, INT32 sample_index, INT32 curve_index, INT32 kind) const
{
    Compression.DecodeComponents(value, Compression.GetCurveFirstComponent(curve_index),
                                 GetValueRealCount(kind), sample_index);
    // Compression may leave a rotation or an axis slightly off unit length, so it is corrected
    // here according to its kind.
    NormalizeMotionValue(value, kind);
}

// Takes curve_index as given, so the caller has to find the curve first. The buffer needs room for
// the curve's kind.
void VARIABLE_MOTION::GetValue(REAL32 *value, const PRIMITIVE_TIME &time, INT32 curve_index) const
{
    INT32 sample_index = 0;
    INT32 next_index = 0;
    REAL32 fraction = 0.0f;
    const bool it_interpolates = GetSampleIndices(sample_index, next_index, fraction, time);
    DecodeSample(value, sample_index, curve_index);
    if (!it_interpolates)
        return;
    REAL32 next_value[VARIABLE_MOTION_SAMPLE::COMPONENT_COUNT] = {0.0f, 0.0f, 0.0f, 0.0f};
    DecodeSample(next_value, next_index, curve_index);
    // The first value is both an input and the destination, so the interpolation must cope with
    // its result overlapping its first operand.
    InterpolateMotionValue(value, value, next_value, fraction, Compression.GetCurveValueKind(curve_index));
}

void VARIABLE_MOTION::ExtractCurve(VARIABLE_MOTION_CURVE &curve, INT32 curve_index) const
{
    curve.FieldIdentifier = Compression.GetCurveFieldIdentifier(curve_index);
    curve.SampleDuration = Compression.SampleDuration;
    // The samples must exist before the loop decodes into them. They are taken at their own
    // indices, so no blending enters the curve.
    curve.SetSampleCount(Compression.SampleCount);
    for (INT32 sample_index = 0; sample_index < Compression.SampleCount; ++sample_index)
        DecodeSample(curve.GetSample(sample_index).ComponentArray, sample_index, curve_index);
}

void VARIABLE_MOTION::ExtractCurveOfField(VARIABLE_MOTION_CURVE &curve, UINT16 field_identifier) const
{
    INT32 curve_index = 0;
    // When the motion lacks the field, the curve is left untouched and no error is raised.
    if (FindCurve(curve_index, field_identifier))
        ExtractCurve(curve, curve_index);
}

void VARIABLE_MOTION::ExtractCurveTable(VARIABLE_MOTION_CURVE_TABLE &table) const
{
    table.SetCurveCount(Compression.CurveCount);
    for (INT32 curve_index = 0; curve_index < Compression.CurveCount; ++curve_index)
        ExtractCurve(table.GetCurve(curve_index), curve_index);
}

void VARIABLE_MOTION::DumpSampleCount() const
{
    // The curves are decoded into a temporary table first, so the cost grows with the number of
    // curves and samples.
    VARIABLE_MOTION_CURVE_TABLE table;
    ExtractCurveTable(table);
    LogFormat("motion %s : %d samples\n", Name.GetNameCharacters(), table.GetSampleCount());
    table.Dump(true, 1, VARIABLE_MOTION_CURVE_TABLE::NO_LIMIT);
}

bool VARIABLE_MOTION::Save(const PRIMITIVE_TEXT &path)
{
    // An error already pending would be taken for a failure of this save.
    if (IsErrorPending())
        return false;
    EnterErrorTrap();
    {
        // The inner block ends the file's life before the outcome is read, so errors raised while
        // it is being closed down are counted as well.
        PERSISTENT_PHYSICAL_REPLACING_FILE file;
        file.OpenMetaOutput(path, false);
        // Files hold a reference to a motion, so the motion is wrapped in one to match what a
        // reader expects.
        VARIABLE_MOTION_REF reference(this);
        VARIABLE_MOTION_REF::GetStaticMetaType()->Serialize(&reference, file);
        if (!IsErrorPending())
            file.Close();
    }
    // The outcome is noted, and the message reported, before the trap is left, while the pending
    // error still belongs to this save.
    const bool it_is_saved = !IsErrorPending();
    if (!it_is_saved)
        ReportErrorInFile(__FILE__, __LINE__, "could not save motion %s : %s", path.GetCharacters(),
                          GetPendingError()->GetMessage());
    LeaveErrorTrap();
    return it_is_saved;
}

META_DEFINE_CLASS_BUILDER(VARIABLE_MOTION, META_CLASS_TYPE_OF_<VARIABLE_MOTION, VARIABLE_MOTION_TYPE>)

void VARIABLE_MOTION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_MOTION", sizeof(VARIABLE_MOTION), META_OBJECT::GetStaticMetaType());
}

// These names, types and their order make up the stored layout, and reading refuses a stream that
// describes another, so a change here shuts out files already written. Events are stored even
// though copies leave them behind; the decoded samples are not registered and so are not stored.
void VARIABLE_MOTION::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Name", META_FIELD_OFFSET(VARIABLE_MOTION, Name), PRIMITIVE_NAME::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItCycles", META_FIELD_OFFSET(VARIABLE_MOTION, ItCycles), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Compression", META_FIELD_OFFSET(VARIABLE_MOTION, Compression),
                      VARIABLE_MOTION_COMPRESSION::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PropertyTable", META_FIELD_OFFSET(VARIABLE_MOTION, PropertyTable),
                      SCRIPT_PROPERTY_TABLE_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("EventTable", META_FIELD_OFFSET(VARIABLE_MOTION, EventTable),
                      VARIABLE_MOTION_EVENT_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
