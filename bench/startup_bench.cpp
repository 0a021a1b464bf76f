// Start-up of Sonara against a bare Qt Widgets window built with the same flags: both are started
// alternately under a virtual display of their own (Xvfb), Sonara on the loopback stand-in of its
// services. Reports the medians of exec-to-first-mapped-window, exec-to-first-painted-window, the
// CPU time spent until the first paint and the resident memory 10 s after start, each against the
// bare window's, with the spread of each (lowest and highest start).
//
//   startup_bench [--runs N]      N starts of each program (default 15)
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "virtual_display.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kDefaultRuns = 15;
constexpr auto kIdleAfter = 10s;
constexpr auto kWindowTimeout = 30s;
constexpr double kRatioTarget = 1.5;
constexpr double kIdleMemoryTargetMb = 60.0;

struct Sample {
    double firstWindowMs = 0;
    double firstPaintMs = 0;
    double cpuMs = 0;
    double residentMb = 0;
};

struct Child {
    pid_t pid = -1;
    int outputFd = -1;  // the read end of its stdout when asked for
};

Child spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::string& workingDirectory, bool captureOutput) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& entry : environment) {
        env.push_back(const_cast<char*>(entry.c_str()));
    }
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (captureOutput) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    }
    Child child;
    const int failed = posix_spawn(&child.pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
        close(pipeFds[1]);
        child.outputFd = pipeFds[0];
    }
    if (failed != 0) {
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
    }
    return child;
}

// The CPU time the process's threads have run so far, from the scheduler's nanosecond counts
// (the user and system times in stat come in 10 ms ticks, too coarse for a start).
double cpuMilliseconds(pid_t pid) {
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double running = 0;
        if (schedstat >> running) {
            nanoseconds += running;
        }
    }
    return nanoseconds / 1e6;
}

double residentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// One start: exec to the first mapped window, then idle until 10 s after exec.
Sample measureStart(VirtualDisplay& display, const std::string& program,
                    const std::vector<std::string>& environment) {
    display.discardEvents();
    const std::string folder = std::filesystem::path(program).parent_path().string();
    const auto started = Clock::now();
    const Child child = spawn({program}, environment, folder, false);
    const auto mapped = display.waitForMappedWindow(kWindowTimeout);
    if (!mapped) {
        stopProcess(child.pid);
        throw std::runtime_error(program + " mapped no window");
    }
    // Read as each look is asked for: the look that first sees the picture counts what ran
    // until the frame, not the work the program starts once it is out.
    double cpuMs = 0;
    const auto painted = display.waitForPaintedWindow(mapped->window, kWindowTimeout,
                                                      [&] { cpuMs = cpuMilliseconds(child.pid); });
    if (!painted) {
        stopProcess(child.pid);
        throw std::runtime_error(program + " painted no window");
    }
    Sample sample;
    sample.cpuMs = cpuMs;
    sample.firstWindowMs = std::chrono::duration<double, std::milli>(mapped->at - started).count();
    sample.firstPaintMs = std::chrono::duration<double, std::milli>(*painted - started).count();
    std::this_thread::sleep_until(started + kIdleAfter);
    sample.residentMb = residentMegabytes(child.pid);
    stopProcess(child.pid);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Field>
std::vector<double> column(const std::vector<Sample>& samples, Field field) {
    std::vector<double> values;
    for (const Sample& sample : samples) {
        values.push_back(sample.*field);
    }
    return values;
}

struct Spread {
    double median = 0;
    double lowest = 0;
    double highest = 0;
};

template <typename Field>
Spread spreadOf(const std::vector<Sample>& samples, Field field) {
    const std::vector<double> values = column(samples, field);
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return {median(values), *lowest, *highest};
}

template <typename Field>
void printFigure(const char* name, const char* unit, const std::vector<Sample>& program,
                 const std::vector<Sample>& bare, Field field, const std::string& target) {
    const Spread value = spreadOf(program, field);
    const Spread baseline = spreadOf(bare, field);
    std::printf(
        "%-34s %8.1f %s (%.1f-%.1f)  baseline (bare Qt window) %8.1f %s (%.1f-%.1f)  ratio "
        "%5.2f%s\n",
        name, value.median, unit, value.lowest, value.highest, baseline.median, unit,
        baseline.lowest, baseline.highest, value.median / baseline.median, target.c_str());
}

int parseRuns(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) {
        const int runs = std::atoi(argv[2]);
        if (runs > 0) {
            return runs;
        }
    } else if (argc == 1) {
        return kDefaultRuns;
    }
    std::fprintf(stderr, "usage: %s [--runs N]   (N > 0, default %d)\n", argv[0], kDefaultRuns);
    std::exit(2);
}

std::vector<std::string> childEnvironment(const std::string& display, const std::string& home) {
    std::vector<std::string> environment;
    // The children draw on the bench's display, from a home folder of their own.
    const auto replaced = [](const std::string& entry) {
        for (const char* name :
             {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "HOME=", "XDG_RUNTIME_DIR="}) {
            if (entry.rfind(name, 0) == 0) {
                return true;
            }
        }
        return false;
    };
    for (char** entry = environ; *entry; ++entry) {
        if (!replaced(*entry)) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("HOME=" + home);
    environment.push_back("XDG_RUNTIME_DIR=" + home + "/runtime");
    environment.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");
    return environment;
}

// The service addresses pointed at the stand-in, as scripts/run.sh does.
std::vector<std::string> standinEnvironment(const std::string& port) {
    const std::string base = "http://127.0.0.1:" + port + "/";
    return {"SONARA_API_BASE=" + base,         "SONARA_OTHER_API_BASE=" + base,
            "SONARA_TEST_SERVER_BASE=" + base, "SONARA_CONTENT_BASE=" + base + "zeltest/",
            "SONARA_MAKER_WEB_URL=" + base,    "SONARA_OSS_ENDPOINT=http://127.0.0.1:" + port,
            "SONARA_OSS_BUCKET=zeltest"};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = parseRuns(argc, argv);
    try {
        char homeTemplate[] = "/tmp/sonara-startup-bench-XXXXXX";
        const std::string home = mkdtemp(homeTemplate);
        std::filesystem::create_directories(home + "/runtime");
        std::filesystem::permissions(home + "/runtime", std::filesystem::perms::owner_all);

        VirtualDisplay display;
        const std::vector<std::string> bareEnvironment = childEnvironment(display.name(), home);
        const Child standin =
            spawn({SONARA_STANDIN_SERVICES, "--port", "0"}, bareEnvironment, {}, true);
        std::istringstream announced(readLine(standin.outputFd, 10s));
        std::string word;
        std::string port;
        announced >> word >> port;
        std::vector<std::string> sonaraEnvironment = bareEnvironment;
        for (std::string& entry : standinEnvironment(port)) {
            sonaraEnvironment.push_back(std::move(entry));
        }

        std::vector<Sample> sonara;
        std::vector<Sample> bare;
        for (int run = 0; run < runs; ++run) {
            sonara.push_back(measureStart(display, SONARA_PROGRAM, sonaraEnvironment));
            bare.push_back(measureStart(display, SONARA_BARE_WINDOW, bareEnvironment));
            std::fprintf(stderr,
                         "run %d/%d: Sonara %.0f/%.0f ms %.0f MB, bare %.0f/%.0f ms %.0f MB\n",
                         run + 1, runs, sonara.back().firstWindowMs, sonara.back().firstPaintMs,
                         sonara.back().residentMb, bare.back().firstWindowMs,
                         bare.back().firstPaintMs, bare.back().residentMb);
        }
        stopProcess(standin.pid);
        close(standin.outputFd);
        std::filesystem::remove_all(home);

        std::printf("start-up, medians of %d alternating starts each (Xvfb)\n", runs);
        char target[64];
        std::snprintf(target, sizeof target, "  (target: ratio at most %.1f)", kRatioTarget);
        printFigure("exec to first mapped window", "ms", sonara, bare, &Sample::firstWindowMs, "");
        printFigure("exec to first painted window", "ms", sonara, bare, &Sample::firstPaintMs,
                    target);
        printFigure("CPU time to first painted window", "ms", sonara, bare, &Sample::cpuMs, target);
        std::snprintf(target, sizeof target, "  (target: at most %.0f MB)", kIdleMemoryTargetMb);
        printFigure("resident memory 10 s after start", "MB", sonara, bare, &Sample::residentMb,
                    target);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
