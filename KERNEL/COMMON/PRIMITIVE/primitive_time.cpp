/*
 * Keeps a set of common time spans, stores times as 4 bytes and does calendar arithmetic on dates.
 * A clock reading passes from the host's fields to a date and a count of seconds since midnight.
 * Streaming goes through the same binary form as direct reading and writing, and a pending error
 * stops it at each stage. Date and time also combine into one decimal number that sorts in time
 * order.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "HOST/CLOCK/host_clock.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Shared by the whole program: the getters return references to these objects, so a value replaced
// by a setter shows through references taken earlier. FrameTime is constant and has no setter.
PRIMITIVE_TIME ZeroTime(0.0f);
PRIMITIVE_TIME MicrosecondTime(0.000001f);
PRIMITIVE_TIME MillisecondTime(0.001f);
const PRIMITIVE_TIME FrameTime(0.04f);
PRIMITIVE_TIME SecondTime(1.0f);
PRIMITIVE_TIME MinuteTime(60.0f);
PRIMITIVE_TIME HourTime(3600.0f);
PRIMITIVE_TIME DayTime(86400.0f);
PRIMITIVE_TIME ForeverTime(FLT_MAX);

const char *const MONTH_ABBREVIATION_TABLE[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

const PRIMITIVE_TIME &PRIMITIVE_TIME::GetZero()
{
    return ZeroTime;
}
void PRIMITIVE_TIME::SetZero(const PRIMITIVE_TIME &time)
{
    ZeroTime = time;
}
const PRIMITIVE_TIME &PRIMITIVE_TIME::GetMicrosecond()
{
    return MicrosecondTime;
}
void PRIMITIVE_TIME::SetMicrosecond(const PRIMITIVE_TIME &time)
{
    MicrosecondTime = time;
}
const PRIMITIVE_TIME &PRIMITIVE_TIME::GetMillisecond()
{
    return MillisecondTime;
}
void PRIMITIVE_TIME::SetMillisecond(const PRIMITIVE_TIME &time)
{
    MillisecondTime = time;
}
const PRIMITIVE_TIME &PRIMITIVE_TIME::GetFrame()
{
    return FrameTime;
}
const PRIMITIVE_TIME &PRIMITIVE_TIME::GetSecond()
{
    return SecondTime;
}
void PRIMITIVE_TIME::SetSecond(const PRIMITIVE_TIME &time)
{
    SecondTime = time;
}
const PRIMITIVE_TIME &PRIMITIVE_TIME::GetMinute()
{
    return MinuteTime;
}
void PRIMITIVE_TIME::SetMinute(const PRIMITIVE_TIME &time)
{
    MinuteTime = time;
}
const PRIMITIVE_TIME &PRIMITIVE_TIME::GetHour()
{
    return HourTime;
}
void PRIMITIVE_TIME::SetHour(const PRIMITIVE_TIME &time)
{
    HourTime = time;
}
const PRIMITIVE_TIME &PRIMITIVE_TIME::GetDay()
{
    return DayTime;
}
void PRIMITIVE_TIME::SetDay(const PRIMITIVE_TIME &time)
{
    DayTime = time;
}
const PRIMITIVE_TIME &PRIMITIVE_TIME::GetForever()
{
    return ForeverTime;
}
void PRIMITIVE_TIME::SetForever(const PRIMITIVE_TIME &time)
{
    ForeverTime = time;
}

void PRIMITIVE_TIME::WriteBinaryForm(UINT8 *bytes) const
{
    if (IsErrorPending())
        return;
    // The stored unit is the millisecond: 1.5 seconds become 1500.0f, whose bits 0x44BB8000 are
    // written as 00 80 BB 44. The shifts fix this order whatever the host's byte order.
    const REAL32 millisecond_count = SecondCount * 1000.0f;
    UINT32 word;
    std::memcpy(&word, &millisecond_count, 4);
    for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
        bytes[byte_index] = UINT8(word >> (8 * byte_index));
}

INT32 PRIMITIVE_TIME::ReadBinaryForm(const UINT8 *bytes, INT32 byte_count)
{
    if (IsErrorPending())
        return 0;
    if (byte_count < BINARY_BYTE_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "time cut short");
        return 0;
    }
    UINT32 word = 0;
    for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
        word |= UINT32(bytes[byte_index]) << (8 * byte_index);
    REAL32 millisecond_count;
    std::memcpy(&millisecond_count, &word, 4);
    // Both directions round to REAL32, so a time read back may differ from the one written in its
    // last bits.
    SecondCount = millisecond_count * 0.001f;
    return BINARY_BYTE_COUNT;
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_TIME)

void PRIMITIVE_TIME::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_TIME", sizeof(PRIMITIVE_TIME), nullptr);
    type.SetItIsSimple(true);
}

void PRIMITIVE_TIME::RegisterMetaMembers(META_TYPE &type)
{
    // The attribute exposes the field in seconds, unlike the binary form.
    type.AddAttribute("SecondCount", META_FIELD_OFFSET(PRIMITIVE_TIME, SecondCount),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

void PRIMITIVE_DATE::SetFromSystemClock()
{
    PRIMITIVE_TIME time_of_day;
    GetSystemDateAndTime(*this, time_of_day);
}

INT32 PRIMITIVE_DATE::GetDayNumber() const
{
    // Counts whole years before this one, with their leap days, so 1 January of year 1 is day 1.
    // For 1 March 2024: 60 + 2023 * 365 + 505 - 20 + 5 + 1 = 738946.
    const INT32 year = Year - 1;
    return GetDaysBeforeMonth(Month, Year) + year * 365 + year / 4 - year / 100 + year / 400 + Day;
}

void SetDateAndTimeOfDay(PRIMITIVE_DATE &date, PRIMITIVE_TIME &time_of_day, const HOST_DATE_TIME &date_time)
{
    date.Year = date_time.Year;
    date.Month = date_time.Month;
    date.Day = date_time.Day;
    // From 65536 seconds (18:12:16) on, REAL32 moves in steps of 1/128 second, so late in the day
    // the milliseconds are approximate.
    const REAL32 second_count = REAL32(date_time.Millisecond) * 0.001f + REAL32(date_time.Second) +
                                REAL32(date_time.Hour) * 3600.0f + REAL32(date_time.Minute) * 60.0f;
    time_of_day.SetSecondCount(second_count);
}

void GetSystemDateAndTime(PRIMITIVE_DATE &date, PRIMITIVE_TIME &time_of_day)
{
    HOST_DATE_TIME date_time;
    GetHostSystemTime(date_time);
    SetDateAndTimeOfDay(date, time_of_day, date_time);
}

bool IsLeapYear(INT32 year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

INT32 GetDaysBeforeMonth(INT32 month, INT32 year)
{
    // The formula gives February 30 days, which the correction takes back from March on: March
    // yields 6164 / 100 = 61, then 60 in a leap year and 59 otherwise.
    INT32 day_count = (month * 3057 - 3007) / 100;
    if (month >= 3)
        day_count -= IsLeapYear(year) ? 1 : 2;
    return day_count;
}

REAL64 GetDateTimeNumber(const PRIMITIVE_DATE &date, const PRIMITIVE_TIME &time_of_day)
{
    // Packs the fields as YYYYMMDD.HHMMSS: 49530 seconds on 5 March 2024 split into 13, 45 and 30
    // and give 20240305.134530. A fraction of a second stays in the digits beyond.
    const REAL64 second_count = time_of_day.GetSecondCount();
    const INT32 hours = INT32(second_count / 3600.0);
    const INT32 minutes = INT32(std::fmod(second_count, 3600.0) / 60.0);
    const REAL64 seconds = std::fmod(second_count, 60.0);
    return REAL64(date.Year) * 10000.0 + REAL64(date.Month) * 100.0 + REAL64(date.Day) +
           REAL64(hours) * 0.01 + REAL64(minutes) * 0.0001 + seconds * 0.000001;
}

REAL64 GetDateTimeNumber(INT32 year, INT32 month, INT32 day, INT32 hours, INT32 minutes, INT32 seconds)
{
    return REAL64(year) * 10000.0 + REAL64(month) * 100.0 + REAL64(day) + REAL64(hours) * 0.01 +
           REAL64(minutes) * 0.0001 + REAL64(seconds) * 0.000001;
}

REAL64 GetDateTimeNumber(const PRIMITIVE_DATE &date)
{
    return REAL64(date.Year) * 10000.0 + REAL64(date.Month) * 100.0 + REAL64(date.Day);
}

REAL64 GetDateTimeNumber(const char *date_text, const char *time_text)
{
    char month_text[16] = "";
    INT32 day = 0, year = 0, hours = 0, minutes = 0, seconds = 0;
    // The width 15 leaves room for the terminating zero in month_text.
    std::sscanf(date_text, "%15s %d %d", month_text, &day, &year);
    std::sscanf(time_text, "%d:%d:%d", &hours, &minutes, &seconds);
    INT32 month = 1;
    // The bound is tested first, so the table is not read past December; an unknown name ends as
    // month 13.
    while (month <= 12 && std::strcmp(month_text, MONTH_ABBREVIATION_TABLE[month - 1]) != 0)
        ++month;
    return GetDateTimeNumber(year, month, day, hours, minutes, seconds);
}

REAL64 GetDateTimeNumber()
{
    // Both macros expand when this source is compiled, so the result is its build time, not the
    // current time.
    return GetDateTimeNumber(__DATE__, __TIME__);
}

void PRIMITIVE_TIME::Serialize(META_STREAM &stream)
{
    // Leaving here also keeps unset bytes out of the stream, since WriteBinaryForm fills nothing
    // while an error is pending.
    if (IsErrorPending())
        return;
    UINT8 bytes[BINARY_BYTE_COUNT];
    if (stream.ItIsOutput())
    {
        WriteBinaryForm(bytes);
        stream.WriteBytes(bytes, BINARY_BYTE_COUNT);
        return;
    }
    stream.ReadBytes(bytes, BINARY_BYTE_COUNT);
    // After a failed read the bytes are not decoded and the time keeps its old value.
    if (!IsErrorPending())
        ReadBinaryForm(bytes, BINARY_BYTE_COUNT);
}
