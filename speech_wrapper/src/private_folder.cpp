#include "private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillon {

std::optional<std::string> privateFolderProblem(std::string folder) {
    // lstat of "link/" would look through the link: check the name itself.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        return folder + ": " + std::strerror(errno);
    }
    if (S_ISLNK(info.st_mode)) {
        return folder + " is a symlink";
    }
    if (!S_ISDIR(info.st_mode)) {
        return folder + " is not a folder";
    }
    if (info.st_uid != ::geteuid()) {
        return folder + " belongs to another user";
    }
    if ((info.st_mode & 07777) != S_IRWXU) {
        return folder + " is open to other users (mode must be 0700)";
    }
    return std::nullopt;
}

int openInPrivateFolder(const std::string& folder, const std::string& name, int flags,
                        std::string& error) {
    if (const auto problem = privateFolderProblem(folder)) {
        error = *problem;
        return -1;
    }
    const std::string path = folder + name;
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
    }
    return fd;
}

}  // namespace quillon
