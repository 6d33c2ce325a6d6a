/*
 * Defines the reflection of the owning progress bar reference, binding the holder class to its
 * target class.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_discreet_progress_bar_ref.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_REFERENCE_CLASS(GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR_REF,
                               GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR)
