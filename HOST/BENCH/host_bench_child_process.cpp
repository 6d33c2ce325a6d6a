/*
 * Runs a callable in a forked child and brings its doubles back through a pipe as raw bytes. The
 * parent reads until end of file before it reaps the child, since a child blocked on a full pipe
 * could not exit. An empty vector means failure, but a measure that gives no figures yields the
 * same.
 */
#include "HOST/BENCH/host_bench_child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

std::vector<double> RunInChildProcess(const std::function<std::vector<double>()> &measure)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return {};
    // Without this flush the child would inherit unwritten stdio text and print it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
    {
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        return {};
    }
    if (child == 0)
    {
        close(pipe_ends[0]);
        const std::vector<double> figures = measure();
        const std::uint8_t *bytes = reinterpret_cast<const std::uint8_t *>(figures.data());
        std::size_t left = figures.size() * sizeof(double);
        while (left > 0)
        {
            // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
            const ssize_t written = write(pipe_ends[1], bytes, left);
            if (written <= 0)
                break;
            bytes += written;
            left -= std::size_t(written);
        }
        std::fflush(nullptr);
        _exit(left == 0 ? 0 : 1);
    }
    // While the parent held its own write end open, read would never report end of file.
    close(pipe_ends[1]);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[256];
    for (;;)
    {
        const ssize_t count = read(pipe_ends[0], buffer, sizeof(buffer));
        if (count <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    close(pipe_ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
            return {};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.size() % sizeof(double) != 0)
        return {};
    std::vector<double> figures(bytes.size() / sizeof(double));
    for (std::size_t index = 0; index < figures.size(); ++index)
        std::memcpy(&figures[index], bytes.data() + index * sizeof(double), sizeof(double));
    return figures;
}
