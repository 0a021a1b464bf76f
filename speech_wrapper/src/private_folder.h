#pragma once

#include <optional>
#include <string>

namespace quillon {

// Why `folder` may not hold the library's files (the log, token caches): it must be a real
// folder, not a symlink, owned by this user and closed to everyone else (mode 0700).
std::optional<std::string> privateFolderProblem(std::string folder);

// Opens `name` inside the storage folder once that folder passes the check, never following a
// symlink in its place. Returns the descriptor, or -1 with the reason in `error`.
int openInPrivateFolder(const std::string& folder, const std::string& name, int flags,
                        std::string& error);

}  // namespace quillon
