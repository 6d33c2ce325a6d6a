#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// The content of one technique statistics file while it is read: the technique's statistics
// name and its ten characteristic weights, each the file's value minus 1. Columns 0 to 4 weight
// the thrower's strength, speed, timing, stability and burst, columns 5 to 9 the same
// characteristics of the one thrown.
class GAME_TECHNIQUE_CONFIGURATION : public META_OBJECT
{
public:
    // The number of weights.
    static constexpr INT32 WEIGHT_COUNT = 10;

    // An empty name and ten zero weights.
    GAME_TECHNIQUE_CONFIGURATION();

    // Returns the statistics name of the technique.
    const PRIMITIVE_TEXT &GetTechniqueName() const { return TechniqueName; }
    // Sets the statistics name of the technique.
    void SetTechniqueName(const PRIMITIVE_TEXT &name) { TechniqueName = name; }
    // Returns the weight of the column (0 to 9); the column is not checked.
    INT32 GetWeight(INT32 column) const { return WeightTable[column]; }
    // Sets the weight of the column (0 to 9); the column is not checked.
    void SetWeight(INT32 column, INT32 weight) { WeightTable[column] = weight; }
    // Returns the ten weights in column order.
    const INT32 *GetWeightTable() const { return WeightTable; }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_TEXT TechniqueName;
    INT32 WeightTable[WEIGHT_COUNT];
};
