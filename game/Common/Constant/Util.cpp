#include "Common/Constant/Util.h"

#include "engine/core/Time.h"

int32_t Util::TimeStamp() {
    // Keeps the low 32 bits: after 2038 the value wraps, as a 32-bit count does.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(engine::Time::UnixNow())));
}
