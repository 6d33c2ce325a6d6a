/*
 * Defines the reflected array class, with DISPLAY_CONTROL_REF as its item type.
 */
#include "MEDIA/COMMON/DISPLAY/display_control_ref_array.h"

#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(DISPLAY_CONTROL_REF_ARRAY, DISPLAY_CONTROL_REF::GetStaticMetaType())
