#pragma once
// Whole-file writes that never leave a half-written file: a temporary file beside the target, flushed
// to the disk, then renamed over it (and the folder flushed, so the rename survives a power cut).
#include <string>
#include <string_view>

namespace platform::detail {

// Creates the folder when missing. Returns the failure's text, empty on success; the target is then
// either the old file or the new one, never a mix.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace platform::detail
