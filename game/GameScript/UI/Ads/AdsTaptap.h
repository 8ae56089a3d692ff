#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.

// The bridge to the platform services.
class AdsTaptap {
public:
    static inline AdsTaptap* Instance = nullptr;

    void TapInit() {}
};
