#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(DISPLAY_PROGRESS_BAR)

void DISPLAY_PROGRESS_BAR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_PROGRESS_BAR", sizeof(DISPLAY_PROGRESS_BAR),
                        META_OBJECT::GetStaticMetaType());
}

DISPLAY_PROGRESS_BAR::DISPLAY_PROGRESS_BAR(const PRIMITIVE_NAME &name, REAL32 count)
    : Name(name), Count(count), Progress(0.0f), FilledFraction(0.0f)
{
}

void DISPLAY_PROGRESS_BAR::SetProgress(REAL32 progress)
{
    Progress = progress;
    if (Count > 0.0f)
    {
        const REAL32 fraction = progress / Count;
        FilledFraction = fraction < 1.0f ? fraction : 1.0f;
    }
}
