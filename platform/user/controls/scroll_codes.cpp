#include "user/controls/scroll_codes.h"

namespace user {

std::optional<long long> ScrollTarget(WORD code, long long pos, const StepSizes& sizes,
                                      std::optional<long long> track)
{
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
        return track;
    KeyStep step = StepOfScrollCode(code);
    if (step == KeyStep::None)
        return std::nullopt;
    return StepTarget(step, pos, sizes);
}

}  // namespace user
