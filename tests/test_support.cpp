// test_support.cpp -- helpers shared by the test files
#include "tests/test_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

std::string make_temp_dir()
{
    char path[] = "/tmp/vok-test-XXXXXX";
    char *dir = mkdtemp(path);
    return dir ? dir : "";
}

std::string read_file(const std::string &path)
{
    std::string out;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return out;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    fclose(f);
    return out;
}

void write_file(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

RunResult run_game(const std::string &args, const std::string &env)
{
    RunResult r;
    std::string dir = make_temp_dir();
    std::string err = dir + "/stderr";
    // Quoted, so a checkout whose path holds a blank still runs the right file.
    std::string cmd = env + " '" + VOK_GAME_BINARY + "' " + args + " 2>" + err;
    FILE *p = popen(cmd.c_str(), "r");
    if (p) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            r.out.append(buf, n);
        int status = pclose(p);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = read_file(err);
    }
    unlink(err.c_str());
    rmdir(dir.c_str());
    return r;
}

static bool handles_sigterm(pid_t pid)
{
    std::string status = read_file("/proc/" + std::to_string(pid) + "/status");
    size_t at = status.find("SigCgt:");
    if (at == std::string::npos)
        return false;
    unsigned long long caught = strtoull(status.c_str() + at + 7, nullptr, 16);
    return caught & (1ull << (SIGTERM - 1));
}

// Waits up to `ms` milliseconds; the exit status as run_game_and_quit gives it, or -2.
static int wait_for_exit(pid_t pid, int ms)
{
    for (int waited = 0; waited <= ms; waited += 5) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(5000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -2;
}

// Copies the game binary to a new folder of mode 0755 under /tmp, as a file of mode 0755:
// a user without rights in the checkout (root's home folder is 0700) may run it there.
// Returns the copy's path, or "" when it could not be made.
static std::string game_copy_for_anyone()
{
    std::string dir = make_temp_dir();
    if (dir.empty() || chmod(dir.c_str(), 0755) != 0)
        return "";
    std::string copy = dir + "/vok-mirdal";
    FILE *in = fopen(VOK_GAME_BINARY, "rb");
    FILE *out = fopen(copy.c_str(), "wb");
    bool ok = in && out;
    static char buf[1 << 20];
    size_t n;
    while (ok && (n = fread(buf, 1, sizeof buf, in)) > 0)
        ok = fwrite(buf, 1, n, out) == n;
    ok = ok && !ferror(in);
    if (in)
        fclose(in);
    if (out && fclose(out) != 0)
        ok = false;
    if (ok && chmod(copy.c_str(), 0755) == 0)
        return copy;
    unlink(copy.c_str());
    rmdir(dir.c_str());
    return "";
}

static int run_until_quit(const GameStart &start, pid_t pid, std::chrono::steady_clock::time_point started);

// run_game_and_quit with the binary to start; switch_user: start it as uid/gid 65534 in
// the binary's folder.
static int start_and_quit(const GameStart &start, std::string binary, bool switch_user)
{
    std::string binary_dir = binary.substr(0, binary.rfind('/'));
    std::vector<std::string> words;
    for (size_t i = 0; i < start.args.size();) {
        size_t j = start.args.find(' ', i);
        if (j == std::string::npos)
            j = start.args.size();
        if (j > i)
            words.push_back(start.args.substr(i, j - i));
        i = j + 1;
    }
    std::string err_dir = start.err ? make_temp_dir() : "";
    std::string err_path = err_dir + "/stderr";
    if (start.err)
        chmod(err_dir.c_str(), 0777);  // the unprivileged user writes it too
    auto started = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0)
        return -2;
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const std::string &e : start.env) {
            size_t eq = e.find('=');
            if (eq == std::string::npos)
                unsetenv(e.c_str());
            else
                setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
        }
        if (start.file_size_limit >= 0) {
            // As a shell's ulimit leaves it: a write past the limit raises SIGXFSZ, unless the
            // game itself ignores the signal.
            signal(SIGXFSZ, SIG_DFL);
            struct rlimit limit = {(rlim_t)start.file_size_limit, (rlim_t)start.file_size_limit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (switch_user && (chdir(binary_dir.c_str()) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(126);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(start.err ? open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : null, 2);
        std::vector<char *> argv{&binary[0]};
        for (std::string &w : words)
            argv.push_back(&w[0]);
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int status = run_until_quit(start, pid, started);
    if (start.err) {
        *start.err = read_file(err_path);
        unlink(err_path.c_str());
        rmdir(err_dir.c_str());
    }
    return status;
}

// The part of start_and_quit after the fork: waits for the quit handler, asks for the quit.
static int run_until_quit(const GameStart &start, pid_t pid, std::chrono::steady_clock::time_point started)
{
    while (!handles_sigterm(pid)) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid)  // ended before it could be asked to quit
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() - started > std::chrono::milliseconds(start.up_limit_ms))
            return wait_for_exit(pid, 0);
        usleep(2000);
    }
    if (start.up_ms)
        *start.up_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (start.before_quit)
        start.before_quit();
    auto asked = std::chrono::steady_clock::now();
    kill(pid, SIGTERM);
    if (start.kill_after_quit_us >= 0) {
        usleep((useconds_t)start.kill_after_quit_us);
        kill(pid, SIGKILL);
    }
    int status = wait_for_exit(pid, 60000);
    if (start.quit_ms)
        *start.quit_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
    return status;
}

int run_game_and_quit(const GameStart &start)
{
    if (!start.as_nobody || getuid() != 0)
        return start_and_quit(start, VOK_GAME_BINARY, false);
    std::string copy = game_copy_for_anyone();
    if (copy.empty())
        return -3;
    int status = start_and_quit(start, copy, true);
    unlink(copy.c_str());
    rmdir(copy.substr(0, copy.rfind('/')).c_str());
    return status;
}
