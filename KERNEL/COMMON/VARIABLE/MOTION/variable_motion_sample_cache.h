#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compression.h"

#include <cstring>
#include <vector>

// Every sample of a motion's record decoded once, each curve's value brought back to unit length
// by its kind, kept sample after sample. The cache decodes again after the record changes
// through its operations, is copied or read, or has its counts or its table's storage changed;
// a curve whose field kind differs from the one it was decoded with is not answered. A record
// whose positions pass its table, or too large to keep decoded, is not kept. Not for use from
// two threads at once.
class VARIABLE_MOTION_SAMPLE_CACHE
{
public:
    // The most reals kept for one record (16 MB).
    static constexpr INT64 MAXIMUM_VALUE_COUNT = INT64(1) << 22;

    // Empty.
    VARIABLE_MOTION_SAMPLE_CACHE() = default;
    // A copy starts empty: it belongs to another record.
    VARIABLE_MOTION_SAMPLE_CACHE(const VARIABLE_MOTION_SAMPLE_CACHE &other);
    // Empties the cache.
    VARIABLE_MOTION_SAMPLE_CACHE &operator=(const VARIABLE_MOTION_SAMPLE_CACHE &other);

    // Decodes the record's samples when it changed since they were decoded; tells whether they
    // are kept.
    bool Update(const VARIABLE_MOTION_COMPRESSION &record)
    {
        if (!IsFilledFrom(record))
            Fill(record);
        return ItIsKept;
    }
    // Copies the kept value of the curve's sample into the leading reals of value; false, with
    // value untouched, when nothing is kept, the indices pass the record or the curve was
    // decoded with another kind. Reads what the last Update kept.
    bool CopyValue(REAL32 *value, INT32 sample_index, INT32 curve_index, INT32 kind) const
    {
        if (!ItIsKept || UINT32(sample_index) >= UINT32(Key.SampleCount) ||
            UINT32(curve_index) >= UINT32(Key.CurveCount))
            return false;
        const CURVE &curve = CurveArray[size_t(curve_index)];
        if (curve.Kind != kind)
            return false;
        const REAL32 *kept =
            ValueArray.data() + size_t(sample_index) * size_t(SampleValueCount) + size_t(curve.Offset);
        switch (curve.Count)
        {
        case 4:
            std::memcpy(value, kept, 4 * sizeof(REAL32));
            break;
        case 3:
            std::memcpy(value, kept, 3 * sizeof(REAL32));
            break;
        default:
            for (INT32 index = 0; index < curve.Count; ++index)
                value[index] = kept[index];
            break;
        }
        return true;
    }
    // Empties the cache.
    void Clear();

private:
    // What the decoded values were made from.
    struct KEY
    {
        UINT64 ChangeStamp = 0;
        const UINT32 *WordArray = nullptr;
        INT32 WordCount = 0;
        INT32 SampleCount = 0;
        INT32 CurveCount = 0;
        INT32 ComponentCount = 0;
        INT32 SequenceSampleCount = 0;
        INT32 PrimarySampleBitCount = 0;
        INT32 SecondarySampleBitCount = 0;
    };
    // Where a curve's value lies in a sample, its real count and the kind it was decoded with.
    struct CURVE
    {
        INT32 Offset = 0;
        INT32 Count = 0;
        INT32 Kind = 0;
    };

    // Tells whether the cache was filled from the record as it is now.
    bool IsFilledFrom(const VARIABLE_MOTION_COMPRESSION &record) const
    {
        return ItIsFilled && Key.ChangeStamp == record.GetChangeStamp() &&
               Key.WordArray == record.BitPackTable.GetItemArray() &&
               Key.WordCount == record.BitPackTable.GetItemCount() && Key.SampleCount == record.SampleCount &&
               Key.CurveCount == record.CurveCount && Key.ComponentCount == record.ComponentCount &&
               Key.SequenceSampleCount == record.SequenceSampleCount &&
               Key.PrimarySampleBitCount == record.PrimarySampleBitCount &&
               Key.SecondarySampleBitCount == record.SecondarySampleBitCount;
    }
    // Decodes every sample of the record, or keeps nothing when it cannot be kept.
    void Fill(const VARIABLE_MOTION_COMPRESSION &record);

    KEY Key;
    bool ItIsFilled = false;
    bool ItIsKept = false;
    // Reals of one sample, all curves.
    INT32 SampleValueCount = 0;
    std::vector<CURVE> CurveArray;
    std::vector<REAL32> ValueArray;
};
