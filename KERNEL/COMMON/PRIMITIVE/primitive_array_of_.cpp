#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

INT32 GetArrayCapacity(INT32 storage_count, INT32 capacity, UINT32 growth_word)
{
    INT32 request = storage_count;
    INT32 step = 1;
    if ((growth_word & PRIMITIVE_ARRAY_GROWTH_Stepped) != 0)
    {
        INT32 step_base = INT32(growth_word & PRIMITIVE_ARRAY_GROWTH_StepBaseMask);
        if (step_base == 0)
            step_base = 1;
        if (step_base == 1 && request >= 0)
        {
            // The kernel's base without dividing: the step passes half the request, so a
            // request other than the step itself rounds up to twice the step.
            step = request / 2 + 1;
            if (step > 1 && request != step)
                request = 2 * step;
        }
        else
        {
            step = step_base * ((request / 2) / step_base + 1);
            if (step > 1 && request % step != 0)
                request += step - request % step;
        }
    }
    if (request >= capacity)
        return request;
    if ((growth_word & PRIMITIVE_ARRAY_GROWTH_ReleasesEmptyBlock) == 0 || capacity - 2 * step < request)
        return capacity;
    return request;
}
