/*
 * Defines the class type of the window record under its name.
 */
#include "KERNEL/COMMON/DEBUG/debug_window.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(DEBUG_WINDOW, "DEBUG_WINDOW")
