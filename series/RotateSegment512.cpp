/*
 * Instantiates the shared rotation loop for eight lanes, which needs AVX-512.
 */
#include "RotationLoop.h"

void RotateSegment512(const RotationTerms& terms, int firstColumn, int steps, double* sums)
{
    RotateSegment<Lanes512>(terms, firstColumn, steps, sums);
}
