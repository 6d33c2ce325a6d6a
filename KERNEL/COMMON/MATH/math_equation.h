#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// Real roots of polynomials. Each solver writes its candidate root to the out parameter, also
// when it answers false, and answers whether that root lies in [minimum, maximum].

// Solves a·x + b = 0; a = 0 answers false with the out parameter untouched.
bool SolveLinearEquation(REAL32 a, REAL32 b, REAL32 minimum, REAL32 maximum, REAL32 &root);
// Solves a·x² + b·x + c = 0; only a positive discriminant gives a root, the larger one first.
bool SolveQuadraticEquation(REAL32 a, REAL32 b, REAL32 c, REAL32 minimum, REAL32 maximum, REAL32 &root);
// Finds a root of a·x³ + b·x² + c·x + d by bisection of [minimum, maximum] until the value is
// within the tolerance (or the interval cannot be halved further).
bool SolveCubicEquationByBisection(REAL32 a, REAL32 b, REAL32 c, REAL32 d, REAL32 minimum, REAL32 maximum,
                                   REAL32 &root, REAL32 tolerance);
// Solves a·x³ + b·x² + c·x + d = 0 in closed form, trying the real roots in turn.
bool SolveCubicEquation(REAL32 a, REAL32 b, REAL32 c, REAL32 d, REAL32 minimum, REAL32 maximum, REAL32 &root);
