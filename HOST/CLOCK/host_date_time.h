#pragma once

#include <cstdint>

// A calendar date and time of day, in UTC or in local time as its source says.
struct HOST_DATE_TIME
{
    std::int32_t Year;
    std::int32_t Month;
    std::int32_t Day;
    std::int32_t Hour;
    std::int32_t Minute;
    std::int32_t Second;
    std::int32_t Millisecond;
};

// Splits seconds since 1970-01-01 00:00:00 into a date and time of the same time zone;
// pure arithmetic, so it is safe inside a signal handler.
HOST_DATE_TIME MakeHostDateTime(std::int64_t second_count, std::int32_t millisecond);
