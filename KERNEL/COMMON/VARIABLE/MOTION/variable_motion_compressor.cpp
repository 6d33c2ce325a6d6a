/*
 * Picks how densely the curves of a phase are sampled and how many bits each component gets, then
 * shapes a motion record to match. The curve headers go in first, because the search reads each
 * curve's value kind and first component back from them. Each candidate layout then has its curves
 * resampled, quantised and decoded again, and it passes only if every value stays within its
 * component's precision. The passing layout with the fewest total bits wins, and its descriptors,
 * offsets and table size are stored last. The sample bits themselves are not written here; the
 * table is only sized for them.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compressor.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"

#include <cstring>
#include <vector>

namespace
{
typedef VARIABLE_MOTION_COMPONENT_DESCRIPTOR DESCRIPTOR;

// The joint rotations that keep the finest precision.
const char *const FINE_ROTATION_ENDINGS[] = {"center_rotation",    "lumbar_rotation", "dorsal_rotation",
                                             "cervical_rotation",  "atlas_rotation",  "_hip_rotation",
                                             "_knee_rotation",     "_ankle_rotation", "_scapula_rotation",
                                             "_shoulder_rotation", "_elbow_rotation"};

// The step count limit of the compressor's checks: none but the 32 bits of the count.
constexpr UINT32 NO_STEP_COUNT_LIMIT = 0xFFFFFFFFu;

// Compares the tail of the text, so "left_knee_rotation" matches "_knee_rotation", while a bare
// "knee_rotation" does not, for want of the leading underscore.
bool HasEnding(const char *text, const char *ending)
{
    const size_t text_length = std::strlen(text);
    const size_t ending_length = std::strlen(ending);
    // The length test must come first: it keeps the start of the tail from falling before the text
    // when the ending is the longer of the two.
    return text_length >= ending_length && std::strcmp(text + text_length - ending_length, ending) == 0;
}

// The step of b bits over a range: the range itself for 0 and 32 bits.
REAL32 GetStep(REAL32 range, INT32 bit_count)
{
    // With 0 bits every value decodes to the minimum, so the whole range is the possible error,
    // and the precision test on the step stays meaningful.
    if (bit_count == 0 || bit_count == DESCRIPTOR::MAXIMUM_BIT_COUNT)
        return range;
    // b bits give 2^b - 1 intervals, so both ends of the range can be reached. A range of 1.0
    // gives about 0.00196 at 9 bits and 0.00098 at 10, so 10 is the first to meet a precision of
    // 0.001. The shift is done in 64 bits, which holds 2^31 without overflow.
    return range / REAL32((UINT64(1) << bit_count) - 1u);
}

// One candidate layout: a sample count, a sequence length and its sample duration.
struct CANDIDATE
{
    INT32 SampleCount;
    // At least 1; with 1 every sample is a primary and there are no residuals.
    INT32 SequenceSampleCount;
    // Stretched as the sample count shrinks, so that the samples still span the whole phase.
    PRIMITIVE_TIME SampleDuration;
};

// The primary and secondary descriptors chosen for one component.
struct COMPONENT_CHOICE
{
    // The bit offsets of both descriptors stay unset during the search; StoreChoice numbers them
    // once the winner is known.
    DESCRIPTOR Primary;
    DESCRIPTOR Secondary;
};

// The candidate's sample keys: the primary before a sample, the one after it and the fraction.
bool GetCandidateKeys(const CANDIDATE &candidate, INT32 sample_index, INT32 &primary_index, INT32 &next_index,
                      REAL32 &fraction)
{
    // Uses the same key rule as the record's own decoding, so a layout is judged by the lines a
    // reader will rebuild. With 10 samples in sequences of 4, sample 6 lies halfway between
    // primaries 4 and 8, and sample 9 has only primary 8.
    return VARIABLE_MOTION_COMPRESSION::GetSampleKeys(primary_index, next_index, fraction, sample_index,
                                                      candidate.SampleCount, candidate.SequenceSampleCount);
}

// The value of a secondary sample's line between its decoded primaries.
REAL32 GetLineValue(const std::vector<REAL32> &decoded, INT32 primary_index, INT32 next_index,
                    REAL32 fraction)
{
    const REAL32 value = decoded[size_t(primary_index)];
    // A secondary sample after the last primary has no line to follow, so that primary's value is
    // held flat.
    if (next_index == primary_index)
        return value;
    // Decoded values of 1.0 and 3.0 with a fraction of 0.5 give 2.0.
    return value + (decoded[size_t(next_index)] - value) * fraction;
}

// The work of choosing the parameters for one curve table and phase.
class PARAMETER_CHOICE
{
public:
    // The table and the phase are held by reference and must outlive this object. The raw level
    // starts the bit search at 32, which is also its end, so no smaller width is tried.
    PARAMETER_CHOICE(const VARIABLE_MOTION_CURVE_TABLE &table, const VARIABLE_MOTION_PHASE &phase,
                     INT32 level)
        : Table(table), Phase(phase), StartBitCount(level == VARIABLE_MOTION_COMPRESSION_LEVEL_Raw ? 32 : 0)
    {
    }

    // Tries the candidate; true with a choice per global component when every curve passes.
    bool TryCandidate(std::vector<COMPONENT_CHOICE> &choices, const CANDIDATE &candidate,
                      const VARIABLE_MOTION_COMPRESSION &record, bool it_checks_resampling) const
    {
        for (INT32 curve_index = 0; curve_index < Table.GetCurveCount(); ++curve_index)
        {
            // The first failing curve ends the attempt, leaving the choices partly overwritten.
            // They have meaning only after a true result, when every curve has filled its own
            // components.
            if (!TryCurve(choices, candidate, record, curve_index, it_checks_resampling))
                return false;
        }
        return true;
    }

private:
    // Samples the curve at every candidate sample time inside the phase.
    void Resample(VARIABLE_MOTION_CURVE &resampled, const VARIABLE_MOTION_CURVE &curve,
                  const CANDIDATE &candidate) const
    {
        resampled.FieldIdentifier = curve.FieldIdentifier;
        resampled.SampleDuration = candidate.SampleDuration;
        resampled.SetSampleCount(candidate.SampleCount);
        // Times count from the start of the phase. Cutting 8 source samples to 4 doubles the
        // duration, so the curve is read at 0, 2, 4 and 6 source durations.
        for (INT32 index = 0; index < candidate.SampleCount; ++index)
            curve.Sample(resampled.GetSample(index).ComponentArray, candidate.SampleDuration * REAL32(index),
                         Phase);
    }

    // Tells whether the curve, read over the candidate's samples, gives back every source
    // sample of the phase within the precision.
    bool Reproduces(const VARIABLE_MOTION_CURVE &resampled, const VARIABLE_MOTION_CURVE &curve,
                    INT32 component_count, REAL32 precision) const
    {
        // The resampled curve holds nothing but the phase, so its own phase starts at sample 0 and
        // covers all its samples. The cycles setting is carried over so that both curves are read
        // under the same rule.
        const VARIABLE_MOTION_PHASE resampled_phase(PRIMITIVE_NAME(), 0, resampled.GetSampleCount(),
                                                    Phase.cycles);
        for (INT32 index = 0; index < Phase.sample_count; ++index)
        {
            const INT32 source_index = Phase.first_sample_index + index;
            // A phase that reaches past the curve's samples has nothing to compare with there, so
            // a reduced sample count is refused.
            if (source_index < 0 || source_index >= curve.GetSampleCount())
                return false;
            REAL32 value[VARIABLE_MOTION_SAMPLE::COMPONENT_COUNT] = {0.0f, 0.0f, 0.0f, 0.0f};
            resampled.Sample(value, curve.SampleDuration * REAL32(index), resampled_phase);
            for (INT32 component = 0; component < component_count; ++component)
            {
                if (!MATH_IsRoughlyEqual(value[component],
                                         curve.GetSample(source_index).ComponentArray[component], precision))
                    return false;
            }
        }
        return true;
    }

    // Tests one curve in two stages: the resampling alone, then the resampling together with the
    // quantisation. The record must already hold the curve headers, since the kind and the first
    // global component come from them.
    bool TryCurve(std::vector<COMPONENT_CHOICE> &choices, const CANDIDATE &candidate,
                  const VARIABLE_MOTION_COMPRESSION &record, INT32 curve_index,
                  bool it_checks_resampling) const
    {
        const VARIABLE_MOTION_CURVE &curve = Table.GetCurve(curve_index);
        const INT32 kind = record.GetCurveValueKind(curve_index);
        const INT32 first = record.GetCurveFirstComponent(curve_index);
        const INT32 component_count = GetValueRealCount(kind);
        const REAL32 precision =
            VARIABLE_MOTION_COMPRESSOR::GetComponentPrecision(curve.GetFieldNameCharacters(), kind);
        VARIABLE_MOTION_CURVE resampled;
        Resample(resampled, curve, candidate);
        // Rejects a sample count that is too coarse before the much dearer search for bit counts
        // begins.
        if (it_checks_resampling && !Reproduces(resampled, curve, component_count, precision))
            return false;
        // Starts as a copy to take over the duration and sample count; the loop below then
        // replaces each component in use with its decoded values.
        VARIABLE_MOTION_CURVE decoded_curve = resampled;
        for (INT32 component = 0; component < component_count; ++component)
        {
            std::vector<REAL32> values(static_cast<size_t>(candidate.SampleCount));
            for (INT32 index = 0; index < candidate.SampleCount; ++index)
                values[size_t(index)] = resampled.GetSample(index).ComponentArray[component];
            std::vector<REAL32> decoded;
            // The choices are indexed by global component: a curve whose first component is 3
            // fills entries 3, 4 and so on.
            if (!ChooseComponent(choices[size_t(first + component)], decoded, values, candidate, precision))
                return false;
            for (INT32 index = 0; index < candidate.SampleCount; ++index)
                decoded_curve.GetSample(index).ComponentArray[component] = decoded[size_t(index)];
        }
        // Each stage can pass alone while their errors add up past the precision, so the decoded
        // curve is compared with the source again. Without the resampling check, accuracy is
        // measured only against the resampled values, which ChooseComponent has already tested.
        return !it_checks_resampling || Reproduces(decoded_curve, curve, component_count, precision);
    }

    // Chooses the cheapest passing pair of bit counts for one component; true with the
    // descriptors and the decoded values of every sample.
    bool ChooseComponent(COMPONENT_CHOICE &choice, std::vector<REAL32> &decoded,
                         const std::vector<REAL32> &values, const CANDIDATE &candidate,
                         REAL32 precision) const
    {
        const INT32 sample_count = candidate.SampleCount;
        const INT32 sequence = candidate.SequenceSampleCount;
        // Rounds up, as a last short sequence still begins with a primary: 10 samples in sequences
        // of 4 have primaries 0, 4 and 8, so 3.
        const INT64 primary_count = (sample_count + sequence - 1) / sequence;
        REAL32 minimum = values[0];
        REAL32 maximum = values[0];
        // The range covers the primaries only, sample 0 having seeded it; secondary samples get a
        // range of their own from their residuals. There must be at least one sample.
        for (INT32 index = sequence; index < sample_count; index += sequence)
        {
            minimum = values[size_t(index)] < minimum ? values[size_t(index)] : minimum;
            maximum = values[size_t(index)] > maximum ? values[size_t(index)] : maximum;
        }
        bool it_is_found = false;
        INT64 best_cost = 0;
        std::vector<REAL32> primary_decoded(static_cast<size_t>(sample_count));
        std::vector<REAL32> candidate_decoded(static_cast<size_t>(sample_count));
        // All widths are tried, not just the first that passes: finer primaries cost more
        // themselves but may leave residuals that need fewer bits.
        for (INT32 bit_count = StartBitCount; bit_count <= DESCRIPTOR::MAXIMUM_BIT_COUNT; ++bit_count)
        {
            DESCRIPTOR primary;
            primary.Minimum = minimum;
            primary.Step = GetStep(maximum - minimum, bit_count);
            primary.BitCount = bit_count;
            // At 32 bits the float itself is stored, so there is no quantising error and the range
            // that GetStep returns must not count against it.
            const REAL32 tried_step = bit_count == DESCRIPTOR::MAXIMUM_BIT_COUNT ? 0.0f : primary.Step;
            // Written as a negated comparison so that a step that is not a number is rejected too.
            // A constant component has a step of 0 and so passes this test even at 0 bits.
            if (!(tried_step <= precision) ||
                !DecodePrimaries(primary_decoded, values, primary, sequence, precision))
                continue;
            for (INT32 secondary_bit_count = StartBitCount;
                 secondary_bit_count <= DESCRIPTOR::MAXIMUM_BIT_COUNT; ++secondary_bit_count)
            {
                DESCRIPTOR secondary;
                secondary.BitCount = secondary_bit_count;
                // Starts afresh from the primaries for each width, dropping the secondary values
                // an earlier width left behind.
                candidate_decoded = primary_decoded;
                if (sequence > 1 &&
                    !DecodeSecondaries(secondary, candidate_decoded, values, candidate, precision))
                    continue;
                const INT64 cost =
                    bit_count * primary_count + secondary_bit_count * (sample_count - primary_count);
                // A strict comparison keeps the earlier pair on a tie, which is the one with fewer
                // primary bits.
                if (!it_is_found || cost < best_cost)
                {
                    it_is_found = true;
                    best_cost = cost;
                    choice.Primary = primary;
                    choice.Secondary = secondary;
                    decoded = candidate_decoded;
                }
                // With sequences of one sample there is no residual: one secondary value is tried.
                if (sequence == 1)
                    break;
            }
        }
        return it_is_found;
    }

    // Decodes every primary with the descriptor; true when each stays within the precision.
    static bool DecodePrimaries(std::vector<REAL32> &decoded, const std::vector<REAL32> &values,
                                const DESCRIPTOR &primary, INT32 sequence, REAL32 precision)
    {
        // Steps over the primaries alone; the entries between them are left for DecodeSecondaries
        // to fill.
        for (size_t index = 0; index < values.size(); index += size_t(sequence))
        {
            decoded[index] = primary.GetDecodedValue(values[index], NO_STEP_COUNT_LIMIT);
            if (!MATH_IsRoughlyEqual(decoded[index], values[index], precision))
                return false;
        }
        return true;
    }

    // Sets the secondary descriptor's range over the residuals against the lines between the
    // decoded primaries, then decodes every secondary; true when each stays within the precision.
    static bool DecodeSecondaries(DESCRIPTOR &secondary, std::vector<REAL32> &decoded,
                                  const std::vector<REAL32> &values, const CANDIDATE &candidate,
                                  REAL32 precision)
    {
        // The first residual sets both bounds. Starting from 0 instead would widen a range such as
        // 0.2 to 0.3 into 0 to 0.3 and waste bits.
        bool it_has_residual = false;
        REAL32 minimum = 0.0f;
        REAL32 maximum = 0.0f;
        for (INT32 index = 0; index < candidate.SampleCount; ++index)
        {
            INT32 primary_index = 0;
            INT32 next_index = 0;
            REAL32 fraction = 0.0f;
            if (!GetCandidateKeys(candidate, index, primary_index, next_index, fraction))
                continue;
            // The line runs between decoded primaries, not source values, because a reader has
            // only the decoded ones. The residual therefore also makes up for the primaries' own
            // quantising error.
            const REAL32 residual =
                values[size_t(index)] - GetLineValue(decoded, primary_index, next_index, fraction);
            minimum = !it_has_residual || residual < minimum ? residual : minimum;
            maximum = !it_has_residual || residual > maximum ? residual : maximum;
            it_has_residual = true;
        }
        secondary.Minimum = minimum;
        // The range must be complete before anything is quantised, hence the two passes over the
        // samples.
        secondary.Step = GetStep(maximum - minimum, secondary.BitCount);
        for (INT32 index = 0; index < candidate.SampleCount; ++index)
        {
            INT32 primary_index = 0;
            INT32 next_index = 0;
            REAL32 fraction = 0.0f;
            if (!GetCandidateKeys(candidate, index, primary_index, next_index, fraction))
                continue;
            const REAL32 line = GetLineValue(decoded, primary_index, next_index, fraction);
            const REAL32 value =
                line + secondary.GetDecodedValue(values[size_t(index)] - line, NO_STEP_COUNT_LIMIT);
            if (!MATH_IsRoughlyEqual(value, values[size_t(index)], precision))
                return false;
            // Writing in place does not disturb later samples, since lines are drawn from primary
            // entries only and this entry is a secondary one.
            decoded[size_t(index)] = value;
        }
        return true;
    }

    const VARIABLE_MOTION_CURVE_TABLE &Table;
    const VARIABLE_MOTION_PHASE &Phase;
    // 32 at the raw level, 0 otherwise; the lowest width tried for primaries and secondaries
    // alike.
    INT32 StartBitCount;
};

// Enters the curves' fields by name and numbers their components, curve after curve.
void SetCurveHeaders(VARIABLE_MOTION_COMPRESSION &record, const VARIABLE_MOTION_CURVE_TABLE &table)
{
    VARIABLE_STACK_TABLE *stack_table = VARIABLE_STACK_TABLE::GetInstance();
    // Sizes the table to the headers, so it has to come before any header is set.
    record.SetCurveCount(table.GetCurveCount());
    INT32 component = 0;
    for (INT32 curve_index = 0; curve_index < table.GetCurveCount(); ++curve_index)
    {
        const char *name = table.GetCurve(curve_index).GetFieldNameCharacters();
        const INT32 identifier = stack_table->AddEntry(PRIMITIVE_NAME(name), GetFieldValueKind(name), 3);
        // Packs the identifier low and the first component high: identifier 0x12 and component 7
        // give 0x00070012. Both parts have 16 bits, so component indices must stay below 65536.
        record.SetCurveHeader(curve_index, UINT32(identifier & 0xFFFF) | (UINT32(component) << 16));
        // The value kind is looked up through the identifier just stored, so the header has to be
        // set first. Curves of 3 and 4 components begin at components 0 and 3.
        component += GetValueRealCount(record.GetCurveValueKind(curve_index));
    }
    // Makes room for the descriptors that StoreChoice will write, and sets the component count by
    // which the choices are sized.
    record.SetComponentCount(table.GetComponentCount());
}

// Stores the chosen layout and descriptors, numbering the offsets in component order.
void StoreChoice(VARIABLE_MOTION_COMPRESSION &record, const CANDIDATE &candidate,
                 const std::vector<COMPONENT_CHOICE> &choices, INT32 level)
{
    // Keeps the level that was asked for, even when the search found nothing and the raw layout is
    // stored.
    record.CompressionLevel = level;
    record.SampleDuration = candidate.SampleDuration;
    record.SampleCount = candidate.SampleCount;
    record.SequenceSampleCount = candidate.SequenceSampleCount;
    record.PrimarySampleBitCount = 0;
    record.SecondarySampleBitCount = 0;
    for (INT32 component = 0; component < record.ComponentCount; ++component)
    {
        COMPONENT_CHOICE choice = choices[size_t(component)];
        // Offsets are running sums within one sample record: primary widths of 10, 0 and 12 bits
        // get offsets 0, 10 and 10, and the record takes 22 bits. Secondary records are numbered
        // separately in the same way.
        choice.Primary.BitOffset = record.PrimarySampleBitCount;
        record.PrimarySampleBitCount += choice.Primary.BitCount;
        choice.Secondary.BitOffset = record.SecondarySampleBitCount;
        record.SecondarySampleBitCount += choice.Secondary.BitCount;
        record.SetPrimaryDescriptor(component, choice.Primary);
        record.SetSecondaryDescriptor(component, choice.Secondary);
    }
    // Comes last because the total depends on the sample counts and the widths stored above.
    record.SetBitCount(record.GetTotalBitCount());
}

// The total bits of a candidate with its choices.
INT64 GetChoiceBitCount(const CANDIDATE &candidate, const std::vector<COMPONENT_CHOICE> &choices)
{
    // For 10 samples in sequences of 4 there are 3 primaries and 7 secondaries; a component of 10
    // and 4 bits then costs 30 + 28 = 58 bits.
    const INT64 primary_count =
        (candidate.SampleCount + candidate.SequenceSampleCount - 1) / candidate.SequenceSampleCount;
    INT64 bit_count = 0;
    for (const COMPONENT_CHOICE &choice : choices)
        bit_count += primary_count * choice.Primary.BitCount +
                     (candidate.SampleCount - primary_count) * choice.Secondary.BitCount;
    return bit_count;
}
} // namespace

// The name is tested before the kind, so a listed joint gets 0.001 even where its kind alone would
// give 0.005.
REAL32 VARIABLE_MOTION_COMPRESSOR::GetComponentPrecision(const char *field_name, INT32 value_kind)
{
    for (const char *ending : FINE_ROTATION_ENDINGS)
    {
        if (HasEnding(field_name, ending))
            return 0.001f;
    }
    switch (value_kind)
    {
    case VARIABLE_VALUE_KIND_Angulation:
    case VARIABLE_VALUE_KIND_Rotor:
        return 0.002f;
    case VARIABLE_VALUE_KIND_Quaternion:
    case VARIABLE_VALUE_KIND_Rotation:
        return 0.005f;
    case VARIABLE_VALUE_KIND_RotationMatrix:
    case VARIABLE_VALUE_KIND_TransformMatrix:
        // Leaves no tolerance: matrix components that vary need the full 32 bits, while constant
        // ones can still take 0.
        return 0.0f;
    default:
        return 0.001f;
    }
}

// Searches the layouts the level permits and stores the cheapest. Raw and quantised keep the
// source sample count, half rate fixes one smaller count, and only the sequenced level varies both
// the count and the sequence length.
void VARIABLE_MOTION_COMPRESSOR::ChooseParameters(VARIABLE_MOTION_COMPRESSION &record,
                                                  const VARIABLE_MOTION_CURVE_TABLE &table,
                                                  const VARIABLE_MOTION_PHASE &phase, INT32 level)
{
    SetCurveHeaders(record, table);
    const INT32 source_sample_count = phase.sample_count;
    // The search needs a first sample and divides by the sample count, so an empty phase or table
    // gets a valid layout without sample bits instead.
    if (source_sample_count < 1 || table.GetCurveCount() == 0)
    {
        record.CompressionLevel = level;
        record.SampleDuration = table.GetSampleDuration();
        record.SampleCount = source_sample_count > 0 ? source_sample_count : 0;
        record.SequenceSampleCount = 1;
        record.PrimarySampleBitCount = 0;
        record.SecondarySampleBitCount = 0;
        record.SetBitCount(0);
        return;
    }
    const PRIMITIVE_TIME source_duration = table.GetSampleDuration();
    INT32 first_count = source_sample_count;
    INT32 last_count = source_sample_count;
    // Every count from 1 up is paired with every sequence length up to that count, so 10 source
    // samples make 55 candidates, each with its own search over bit widths.
    if (level == VARIABLE_MOTION_COMPRESSION_LEVEL_Sequenced)
        first_count = 1;
    else if (level == VARIABLE_MOTION_COMPRESSION_LEVEL_HalfRate)
    {
        // Rounds down but never below one sample: 7 gives 3, 5 gives 2, and 3 or fewer give 1.
        first_count = source_sample_count / 2 < 2 ? 1 : source_sample_count / 2;
        last_count = first_count;
    }
    const PARAMETER_CHOICE parameter_choice(table, phase, level);
    std::vector<COMPONENT_CHOICE> choices(size_t(record.ComponentCount));
    std::vector<COMPONENT_CHOICE> best_choices;
    CANDIDATE best = {0, 1, PRIMITIVE_TIME()};
    INT64 best_bit_count = 0;
    bool it_is_found = false;
    for (INT32 sample_count = first_count; sample_count <= last_count; ++sample_count)
    {
        const INT32 last_sequence = level == VARIABLE_MOTION_COMPRESSION_LEVEL_Sequenced ? sample_count : 1;
        for (INT32 sequence = 1; sequence <= last_sequence; ++sequence)
        {
            // Keeps count times duration constant: 30 source samples cut to 20 last 1.5 source
            // durations each.
            const CANDIDATE candidate = {sample_count, sequence,
                                         source_duration *
                                             (REAL32(source_sample_count) / REAL32(sample_count))};
            // The largest count skips the comparison with the source. At the sequenced level it
            // samples at the source times anyway; at half rate it is the only count, so the loss
            // from halving is accepted untested.
            if (!parameter_choice.TryCandidate(choices, candidate, record, sample_count < last_count))
                continue;
            const INT64 bit_count = GetChoiceBitCount(candidate, choices);
            // On a tie the earlier candidate stays, the one with fewer samples or, at the same
            // count, the shorter sequence.
            if (!it_is_found || bit_count < best_bit_count)
            {
                it_is_found = true;
                best = candidate;
                best_bit_count = bit_count;
                // Copied because the next candidate overwrites the working choices, even if it
                // fails.
                best_choices = choices;
            }
        }
    }
    if (!it_is_found)
    {
        // Only values that are no numbers defeat every layout: they are kept raw.
        best = {source_sample_count, 1, source_duration};
        // At 32 bits a component is read back as the stored float, whatever its minimum and step.
        // The layout has sequences of 1, so the secondary width adds nothing to the total.
        COMPONENT_CHOICE raw_choice;
        raw_choice.Primary.BitCount = DESCRIPTOR::MAXIMUM_BIT_COUNT;
        raw_choice.Secondary.BitCount = DESCRIPTOR::MAXIMUM_BIT_COUNT;
        best_choices.assign(size_t(record.ComponentCount), raw_choice);
    }
    StoreChoice(record, best, best_choices, level);
}
