// file_save.cpp -- replacing a small text file so that it is never left half written

#include "shell/file_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Writes the text to a uniquely named file beside the target, syncs it and only then renames it
// over the target, so the target's name leads to either the old text or the new.
bool write_file_atomically(const char *path, const char *text, size_t length)
{
    char temp[1100];
    if (snprintf(temp, sizeof temp, "%s.XXXXXX", path) >= (int)sizeof temp)
        return false;
    int fd = mkstemp(temp);
    if (fd < 0)
        return false;
    // mkstemp creates the file for its owner alone, and the rename would carry that mode over to
    // the target.
    fchmod(fd, 0644);
    size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than asked, so the rest is offered again.
    while (done < length) {
        ssize_t n = write(fd, text + done, length - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += (size_t)n;
    }
    if (ok && fsync(fd) != 0)
        ok = false;
    if (close(fd) != 0)
        ok = false;
    if (ok && rename(temp, path) != 0)
        ok = false;
    if (!ok)
        unlink(temp);
    return ok;
}

