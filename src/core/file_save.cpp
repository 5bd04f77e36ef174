// file_save.cpp -- the game's small text files in the data folder: careful reading, whole
// replacement, the data lock and names safe in a line

#include "core/file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

//
// Reading
//

static void file_text_fail(FileText *f, const char *reason)
{
    f->status = FILE_UNREADABLE;
    snprintf(f->reason, sizeof f->reason, "%s", reason);
    // Only whole lines: the cut-off end of a line could read as a different record.
    while (f->length > 0 && f->text[f->length - 1] != '\n')
        f->length--;
    if (f->text)
        f->text[f->length] = 0;
}

FileText read_file_carefully(const char *path, size_t cap)
{
    FileText f = {};
    // O_NONBLOCK: opening a FIFO must not wait for a writer that never comes.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            f.status = FILE_MISSING;
        } else {
            f.status = FILE_UNREADABLE;
            snprintf(f.reason, sizeof f.reason, "%s", strerror(errno));
        }
        return f;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        file_text_fail(&f, strerror(errno));
        close(fd);
        return f;
    }
    if (!S_ISREG(st.st_mode)) {
        file_text_fail(&f, S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
        close(fd);
        return f;
    }
    // One byte beyond the cap tells a file that is too large from one that just fits.
    size_t capacity = (size_t)st.st_size < cap ? (size_t)st.st_size + 1 : cap + 1;
    if (capacity < 256)
        capacity = 256;
    f.text = (char *)malloc(capacity + 1);
    if (!f.text) {
        file_text_fail(&f, "out of memory");
        close(fd);
        return f;
    }
    for (;;) {
        if (f.length == capacity) {
            if (capacity > cap)
                break;
            size_t larger = capacity * 2 > cap + 1 ? cap + 1 : capacity * 2;
            char *grown = (char *)realloc(f.text, larger + 1);
            if (!grown) {
                file_text_fail(&f, "out of memory");
                close(fd);
                return f;
            }
            f.text = grown;
            capacity = larger;
        }
        ssize_t n = read(fd, f.text + f.length, capacity - f.length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file_text_fail(&f, strerror(errno));
            close(fd);
            return f;
        }
        if (n == 0)
            break;
        f.length += (size_t)n;
    }
    close(fd);
    if (f.length > cap) {
        char reason[64];
        snprintf(reason, sizeof reason, "larger than %zu MB", cap >> 20);
        f.length = cap;
        file_text_fail(&f, reason);
        return f;
    }
    f.text[f.length] = 0;
    f.status = FILE_READ;
    return f;
}

bool text_next_line(const char *text, size_t length, size_t *at, char *line, int size)
{
    if (!text || *at >= length || size < 2)
        return false;
    size_t n = 0;
    while (n < (size_t)size - 1 && *at < length) {
        char c = text[(*at)++];
        line[n++] = c;
        if (c == '\n')
            break;
    }
    line[n] = 0;
    return true;
}

//
// Writing
//

bool write_file_atomically(const char *path, const char *text, size_t length)
{
    char temp[1100];
    if (snprintf(temp, sizeof temp, "%s.XXXXXX", path) >= (int)sizeof temp)
        return false;
    int fd = mkstemp(temp);
    if (fd < 0)
        return false;
    // Held until the close: a copy of the game cleaning up leaves this file alone.
    flock(fd, LOCK_EX | LOCK_NB);
    fchmod(fd, 0644);
    size_t done = 0;
    bool ok = true;
    while (done < length) {
        ssize_t n = write(fd, text + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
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

// "name." and six letters or digits: the names mkstemp gives the temporary files of name.
static bool temp_file_of(const char *entry, const char *name)
{
    size_t n = strlen(name);
    if (strncmp(entry, name, n) != 0 || entry[n] != '.' || strlen(entry + n + 1) != 6)
        return false;
    for (const char *c = entry + n + 1; *c; c++)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

void remove_stray_temp_files(const char *path)
{
    char dir[1100];
    const char *slash = strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    if (!name[0])
        return;
    if (!slash)
        snprintf(dir, sizeof dir, ".");
    else if (slash == path)
        snprintf(dir, sizeof dir, "/");
    else if (snprintf(dir, sizeof dir, "%.*s", (int)(slash - path), path) >= (int)sizeof dir)
        return;
    DIR *d = opendir(dir);
    if (!d)
        return;
    int dir_fd = dirfd(d);
    while (dirent *e = readdir(d)) {
        if (!temp_file_of(e->d_name, name))
            continue;
        int fd = openat(dir_fd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // A writer still holds its lock: that save is going on right now.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dir_fd, e->d_name, 0);
        close(fd);
    }
    closedir(d);
}

//
// The data lock
//

int data_lock_acquire(const char *dir)
{
    char path[1100];
    if (snprintf(path, sizeof path, "%s/%s", dir, DATA_LOCK_NAME) >= (int)sizeof path)
        return -1;
    int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)  // a folder the game may not write: the lock file may still be there to read
        fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int STEP_MS = 5;
    for (int waited = 0;; waited += STEP_MS) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= DATA_LOCK_WAIT_MS)
            break;
        struct timespec step = {0, STEP_MS * 1000000L};
        nanosleep(&step, nullptr);
    }
    close(fd);
    return -1;
}

void data_lock_release(int lock)
{
    if (lock >= 0)
        close(lock);  // closing the only descriptor of the lock file releases the flock
}

//
// Names
//

static bool utf8_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length to keep of text whose first `kept` bytes fit, when `next` is the first byte
// that does not: a character cut in two loses its first bytes too. Broken UTF-8 (no lead
// byte before the continuation bytes) is cut where it is.
static int character_boundary(const char *text, int kept, unsigned char next)
{
    if (!utf8_continuation(next))
        return kept;
    int start = kept;
    while (start > 0 && kept - start < 3 && utf8_continuation((unsigned char)text[start - 1]))
        start--;
    return start > 0 && (unsigned char)text[start - 1] >= 0xC0 ? start - 1 : kept;
}

void clean_name(const char *name, char *out, int size)
{
    int n = 0;
    const unsigned char *p = (const unsigned char *)name;
    for (; *p && n < size - 1; p++) {
        if (*p < 0x20 || *p == 0x7F)
            continue;
        out[n++] = (char)*p;
    }
    while (*p && (*p < 0x20 || *p == 0x7F))
        p++;
    out[character_boundary(out, n, *p)] = 0;
}

void cut_at_character(char *text, int max_bytes)
{
    if ((int)strlen(text) > max_bytes)
        text[character_boundary(text, max_bytes, (unsigned char)text[max_bytes])] = 0;
}

void report_unreadable_file(const char *path, const char *reason, const char *unsaved)
{
    fprintf(stderr, "vok-mirdal: cannot read %s (%s); %s will not be saved this run\n", path, reason, unsaved);
}
