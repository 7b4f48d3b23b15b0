// The creative files below the files folder, served under "zelvoads/ads/".
#pragma once

#include <filesystem>
#include <string_view>

#include "apps/product-server/Reply.h"

namespace ProductServer {

// True for a relative path of plain segments ("1002/icon.png"): no empty, "." or ".."
// segment, no leading dot, no absolute path, and only letters, digits, '.', '_' and '-'.
// The cross-promotion client stores each file at its own data folder joined with this link,
// so the same rule also keeps stored file links harmless for it.
bool IsSafeRelativePath(std::string_view path);

// Reads the regular file at root/relative. Refuses (403) unsafe paths and any symbolic link
// on the way, even one that stays inside root; answers 404 for anything missing or not a
// regular file.
Reply ServeCreativeFile(const std::filesystem::path& root, std::string_view relative);

// The content type announced for a file name.
const char* ContentTypeFor(std::string_view path);

}  // namespace ProductServer
