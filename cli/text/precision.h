#pragma once

// The arithmetic of the programs and of the formatting rounds every float operation to float and
// every double one to double before the next. The build's flags make it so (-mfpmath=sse,
// -ffp-contract=off); a build that carries them out in more precision would print other digits,
// so it does not compile.

#include <cfloat>

static_assert(FLT_EVAL_METHOD == 0, "float and double operations must be rounded to their own precision");
