#pragma once

#include "KERNEL/COMMON/MATH/CURVE/math_curve_of_.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

// A curve of values sampled every SampleDuration and interpolated linearly between samples
// (rotations by the shortest arc); sample i stands for the time i · SampleDuration. Curves of
// vectors and rotations may hold their samples in a compressed byte table instead: a base
// value, one key per sequence of samples and small words for the samples between keys. While
// ItIsCompressed is set the samples live only in CompressedSampleTable; REAL32 and MATH_EULER
// curves have no compressed form. The kernel instantiates REAL32, MATH_VECTOR_2, MATH_VECTOR_3,
// MATH_ROTATION and MATH_EULER (angles interpolated one by one); other units instantiate their
// own value types through math_sampled_curve_of_.inl.
//
// Compressed vector table, little-endian: byte 0 the sample count the curve operations read,
// bytes 1-3 unused, at 4 the sample count N, at 8 the sequence sample count K, at 12 the base
// B (sample 0), at 24 the offset O, at 36 the scale S; sequence g at 36 + 4g(K + 2): a key
// vector, then K - 1 sample words (sequence 0's key bytes are S, its key is zero).
// Compressed rotation table: the same first 12 bytes, the base rotor B at 12; sequence g at
// 20 + 2g(K + 1): a 32-bit key word, then K - 1 16-bit delta words (sequence 0's key bytes
// are B's Z, its key is zero).
template <typename VALUE> class MATH_SAMPLED_CURVE_OF_ : public MATH_CURVE_OF_<VALUE>
{
public:
    PRIMITIVE_ARRAY_OF_<VALUE> SampleTable;
    PRIMITIVE_TIME SampleDuration;
    bool ItIsCompressed;
    PRIMITIVE_UINT8_ARRAY CompressedSampleTable;

    // Empty, not compressed, 0.04 s per sample.
    MATH_SAMPLED_CURVE_OF_();

    // Gives the value at the time: the samples around it interpolated, or the last sample
    // past the last interval. A compressed curve answers its base value outside [0, N); a
    // plain curve reports a time outside its samples and leaves the value untouched.
    void GetValue(VALUE &value, const PRIMITIVE_TIME &time) const override;
    // Gives the smallest and largest plain samples (per axis for vectors and angles, the first
    // sample twice for rotations); false and nothing written without plain samples.
    bool GetRange(VALUE &minimum, VALUE &maximum) const override;
    // Decompresses a compressed curve, then overwrites the sample of the time; the table does
    // not grow, and a time outside it is reported and changes nothing.
    void SetValue(const VALUE &value, const PRIMITIVE_TIME &time) override;
    // Compresses nothing: a plain rotation curve only turns its samples that hold Euler angles
    // (w = 3.4028235e38) into rotations.
    void Compress() override;
    // Expands a compressed table into the plain samples (as many as byte 0 tells), empties the
    // compressed table and clears ItIsCompressed; nothing when not compressed.
    void Decompress() override;

    // Decodes one sample of the compressed table (vector and rotation curves); the base value
    // for an index outside [1, N). A table too short for the sample is reported and leaves the
    // value untouched.
    void GetCompressedSample(VALUE &value, INT32 sample_index) const;

    // Returns the instance's type, "MATH_SAMPLED_CURVE_OF_<value>", built on first use and
    // shared by every unit; a curve read through it is cleaned as Compress does.
    static META_TYPE *GetStaticMetaType();
    // Returns the type of the object's class.
    META_TYPE *GetMetaType() const override { return GetStaticMetaType(); }
    // The value type as template argument, ancestor MATH_CURVE_OF_<value> at offset 0.
    static void DefineMetaType(META_TYPE &type);
    // Adds the attributes SampleTable, SampleDuration, ItIsCompressed and CompressedSampleTable.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Returns the number of samples the curve operations see: byte 0 of a compressed table,
    // else the plain count.
    INT32 GetSampleCount() const;
    // Gives sample i, decoded when compressed; false when a plain index is outside the table.
    bool GetSample(VALUE &value, INT32 sample_index) const;
    // Tells whether the samples live in the compressed table.
    bool UsesCompressedTable() const;
};

// The value between two samples at the fraction of the way from the first: each component
// linearly, rotations by the shortest arc. A unit instantiating the curve for a value type of
// its own declares the overload for it.
REAL32 InterpolateCurveSample(REAL32 first, REAL32 second, REAL32 fraction);
MATH_VECTOR_2 InterpolateCurveSample(const MATH_VECTOR_2 &first, const MATH_VECTOR_2 &second,
                                     REAL32 fraction);
MATH_VECTOR_3 InterpolateCurveSample(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second,
                                     REAL32 fraction);
MATH_EULER InterpolateCurveSample(const MATH_EULER &first, const MATH_EULER &second, REAL32 fraction);
MATH_ROTATION InterpolateCurveSample(const MATH_ROTATION &first, const MATH_ROTATION &second,
                                     REAL32 fraction);
// Widens the range by the sample, component by component; rotations keep the range as it is.
// A unit instantiating the curve for a value type of its own declares the overload for it.
void ExtendCurveSampleRange(REAL32 &minimum, REAL32 &maximum, REAL32 sample);
void ExtendCurveSampleRange(MATH_VECTOR_2 &minimum, MATH_VECTOR_2 &maximum, const MATH_VECTOR_2 &sample);
void ExtendCurveSampleRange(MATH_VECTOR_3 &minimum, MATH_VECTOR_3 &maximum, const MATH_VECTOR_3 &sample);
void ExtendCurveSampleRange(MATH_EULER &minimum, MATH_EULER &maximum, const MATH_EULER &sample);
void ExtendCurveSampleRange(MATH_ROTATION &minimum, MATH_ROTATION &maximum, const MATH_ROTATION &sample);

// Writes the compressed table of the vector samples: base, offset and scale chosen from the
// samples, one exact key every sequence_sample_count samples. Each sample that decodes further
// than 0.001 from its value is reported. A count outside [1, 255] or a sequence count below 1
// raise a PRIMITIVE_ERROR and leave the table unchanged.
void CompressVectorSamples(PRIMITIVE_UINT8_ARRAY &table, const MATH_VECTOR_3 *samples, INT32 sample_count,
                           INT32 sequence_sample_count);
// Writes the compressed table of the rotation samples with the longest sequences of at most
// maximum_sequence_sample_count samples whose rotors all stay within a delta word's reach of
// their quantised key. Each sample that decodes further than 0.1 from its value is reported.
// A count outside [1, 255] or a maximum below 1 raise a PRIMITIVE_ERROR and leave the table
// unchanged.
void CompressRotationSamples(PRIMITIVE_UINT8_ARRAY &table, const MATH_ROTATION *samples, INT32 sample_count,
                             INT32 maximum_sequence_sample_count);
// Moves the plain samples of the curve into a compressed table made by CompressVectorSamples
// and logs the line "<name> memory ratio= 1/<plain bytes over table bytes> (stored=<keys>/
// <samples>, sequence=<K>)"; on an error the curve stays as it was.
void CompressCurve(MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> &curve, INT32 sequence_sample_count,
                   const char *name);
// The same for a rotation curve, through CompressRotationSamples.
void CompressCurve(MATH_SAMPLED_CURVE_OF_<MATH_ROTATION> &curve, INT32 maximum_sequence_sample_count,
                   const char *name);
// Passes a rotor through its key word and back when it_is_quantized, else copies it.
void QuantizeRotor(MATH_ROTOR &result, const MATH_ROTOR &rotor, bool it_is_quantized);

extern template class MATH_SAMPLED_CURVE_OF_<REAL32>;
extern template class MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_2>;
extern template class MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>;
extern template class MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>;
extern template class MATH_SAMPLED_CURVE_OF_<MATH_EULER>;
