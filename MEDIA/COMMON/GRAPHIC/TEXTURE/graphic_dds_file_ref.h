#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

// The owning reference through which textures hold their DDS surface files.
class GRAPHIC_DDS_FILE_REF : public COUNTED_REF_TO_<GRAPHIC_DDS_FILE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_DDS_FILE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_DDS_FILE>::operator=;

    META_DECLARE_VALUE_CLASS()
};
