#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class DISPLAY_PROGRESS_BAR;

// The quality thresholds of a computer-opponent level as the score displays read them, and the
// grade of a total against them.
struct GAME_SCORE_THRESHOLDS
{
    REAL32 Yuko = 0.0f;
    REAL32 WazaAri = 0.0f;
    REAL32 Ippon = 0.0f;
    // The score that fills a bar.
    REAL32 Maximum = 0.0f;

    // Reads "ComputeScore\Level<level>\..." of the rules configuration; an absent key reads 0.
    static GAME_SCORE_THRESHOLDS Read(INT32 level);
    // 0 for a total of 0 or less, 1 Koka up to Yuko, 2 Yuko up to Waza-ari, 3 Waza-ari up to
    // Ippon, 4 Ippon above; a total equal to a threshold stays in the lower grade.
    INT32 GetGrade(REAL32 total) const;
    // The point (pixels) in the middle of the bar's width at its moving edge, with the bar
    // filled to the progress; the bar's progress is left at the progress.
    static MATH_VECTOR_2 GetMovingEdge(DISPLAY_PROGRESS_BAR &bar, REAL32 progress);
};
