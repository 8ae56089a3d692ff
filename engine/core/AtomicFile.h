#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a temporary file beside
// the target, which is synced, renamed over the target, and the folder synced, so after a crash the
// target holds either the old or the new contents. Errors throw std::runtime_error naming the file.
#include <filesystem>
#include <string_view>

namespace engine {

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// For files that a tool writes itself: tmp, already complete, is synced and renamed over target.
// On failure tmp is removed.
void ReplaceFileAtomically(const std::filesystem::path& tmp, const std::filesystem::path& target);

// The temporary name WriteFileAtomically uses for target.
std::filesystem::path TempPathFor(const std::filesystem::path& target);

}  // namespace engine
