#pragma once
// Stub awaiting its feature: only what the main screen's day tick calls, with empty or default bodies.

// The wild-animal raids of the town.
class DropManage {
  public:
    static inline DropManage* Instance = nullptr;

    // The day tick's chance of a raid.
    void NewDrop() {}
};
