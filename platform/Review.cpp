/*
 * Records the request in the call log and does nothing else.
 */
#include "platform/Review.h"

#include "platform/CallLog.h"

namespace platform {

void Review::OpenStoreReview() {
    CallLog::Add("review.open");
}

}  // namespace platform
