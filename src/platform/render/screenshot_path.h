#pragma once

#include <filesystem>

namespace velkora {

// The next free numbered screenshot in `folder`: velkora-0001.png, or one past the highest number
// there, so screenshots are never overwritten even when older ones were deleted.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

}  // namespace velkora
