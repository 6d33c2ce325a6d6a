/*
 * Defines the meta type of a sensor, which adds no behaviour.
 */
#include "PHYSICS/COMMON/SOLID/solid_sensor.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(SOLID_SENSOR, "SOLID_SENSOR")
