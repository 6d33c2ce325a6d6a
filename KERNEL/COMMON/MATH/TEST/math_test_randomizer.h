#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"

// A fresh process generator for one test: Install puts a new generator in place and keeps the
// one it replaces, Restore puts that one back.
class MATH_TEST_RANDOMIZER
{
public:
    // Installs a fresh generator, keeping a reference on the current one.
    void Install()
    {
        PreviousRandomizer = MATH_RANDOMIZER::GetInstance();
        PreviousRandomizer->AddReference();
        COUNTED_REF_TO_<MATH_RANDOMIZER> randomizer(new MATH_RANDOMIZER(false));
        MATH_RANDOMIZER::SetInstance(randomizer.Get());
    }
    // Puts the generator Install replaced back.
    void Restore()
    {
        if (PreviousRandomizer == nullptr)
            return;
        MATH_RANDOMIZER::SetInstance(PreviousRandomizer);
        PreviousRandomizer->Release();
        PreviousRandomizer = nullptr;
    }

private:
    MATH_RANDOMIZER *PreviousRandomizer = nullptr;
};
