// Places where writing fails, for tests of what a program says then. A tmpfs of a few pages
// fills up as a real disk does, and a read-only one refuses every write even to root, whom
// folder permissions do not stop; both need mounting, which a test can do where it runs as
// root (CI does). Elsewhere a link to /dev/full stands in for the full disk.
// Use: TinyTmpfs disk(folder, "size=64k"); if (disk.mounted()) ...   (unmounted when it goes)
#pragma once
#include <string>
#include <sys/mount.h>
#include <unistd.h>

class TinyTmpfs {
public:
    // `options`: tmpfs's, e.g. "size=64k"; add MS_RDONLY to `flags` for a read-only one.
    TinyTmpfs(std::string folder, const std::string& options, unsigned long flags = 0) : folder_(std::move(folder)) {
        mounted_ = geteuid() == 0 && mount("tmpfs", folder_.c_str(), "tmpfs", flags, options.c_str()) == 0;
    }
    ~TinyTmpfs() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    TinyTmpfs(const TinyTmpfs&) = delete;
    TinyTmpfs& operator=(const TinyTmpfs&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};
