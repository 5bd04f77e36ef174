// file_save.cpp -- the game's two small text files: names safe in a line, and replacing a
// file so that it is never left half written

#include "core/file_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

bool write_file_atomically(const char *path, const char *text, size_t length)
{
    char temp[1100];
    if (snprintf(temp, sizeof temp, "%s.XXXXXX", path) >= (int)sizeof temp)
        return false;
    int fd = mkstemp(temp);
    if (fd < 0)
        return false;
    fchmod(fd, 0644);
    size_t done = 0;
    bool ok = true;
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


void clean_name(const char *name, char *out, int size)
{
    int n = 0;
    for (const unsigned char *p = (const unsigned char *)name; *p && n < size - 1; p++) {
        if (*p < 0x20 || *p == 0x7F)
            continue;
        out[n++] = (char)*p;
    }
    out[n] = 0;
}
