#pragma once
// The store-review prompt. There is no store on this desktop: the call is recorded and nothing shows.
namespace platform {

class Review {
  public:
    static void OpenStoreReview();
};

}  // namespace platform
