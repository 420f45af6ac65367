// A process killed at any moment loses no set that had returned, and leaves a database that opens
// cleanly: a child writes key i -> i and reports each returned set through a pipe until SIGKILL.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/global_random.h"
#include "platform/sqlite_prefs_store.h"
#include "prefs_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::LogCatcher;
using testing_support::ScratchDir;

constexpr int kTrials = 40;
constexpr int kMaxLifeMicros = 60000;
// Stops a child that was somehow never killed.
constexpr std::int32_t kMaxWrites = 5'000'000;

std::string Key(int trial, std::int32_t i) {
    return "t" + std::to_string(trial) + "/" + std::to_string(i);
}

[[noreturn]] void WriteUntilKilled(const fs::path& file, int trial, int report_fd) {
    Log::SetEnabled(false);
    auto store = SqlitePrefsStore::Open(file);
    for (std::int32_t i = 0; i < kMaxWrites; ++i) {
        store->SetInt(Key(trial, i), i);
        if (write(report_fd, &i, sizeof i) != sizeof i) _exit(2);
    }
    _exit(0);
}

// Reads what the child reports until `micros` have passed; the reports arrive in order.
void ReadReports(int fd, int micros, std::vector<char>& bytes) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    char chunk[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) return;
        pollfd poller{fd, POLLIN, 0};
        if (poll(&poller, 1, static_cast<int>(left.count()) + 1) <= 0) return;
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) return;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

void ReadToEnd(int fd, std::vector<char>& bytes) {
    char chunk[4096];
    ssize_t n = 0;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
}

// The index of the last set that returned in the child, or -1.
std::int32_t LastReturned(const std::vector<char>& bytes) {
    std::size_t count = bytes.size() / sizeof(std::int32_t);
    if (count == 0) return -1;
    std::int32_t last = 0;
    std::memcpy(&last, bytes.data() + (count - 1) * sizeof last, sizeof last);
    return last;
}

// Runs one child for a random while and kills it; returns its last returned index.
std::int32_t RunAndKill(const fs::path& file, int trial) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    int life = GlobalRandom::Range(0, kMaxLifeMicros);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(file, trial, fds[1]);
    }
    close(fds[1]);
    std::vector<char> bytes;
    ReadReports(fds[0], life, bytes);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ReadToEnd(fds[0], bytes);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "trial " << trial;
    return LastReturned(bytes);
}

// How many keys 0, 1, 2... of the trial are in the store without a gap, each with its value.
std::int32_t StoredPrefix(const PrefsStore& store, int trial) {
    std::int32_t i = 0;
    while (store.GetInt(Key(trial, i), -1) == i) ++i;
    return i;
}

TEST(SqlitePrefsStoreCrash, KilledWriterLosesNoSetThatReturned) {
    ScratchDir dir;
    fs::path file = dir / "prefs.sqlite3";
    GlobalRandom::Seed(20240611);
    std::vector<std::int32_t> last(kTrials);
    for (int trial = 0; trial < kTrials; ++trial) {
        last[trial] = RunAndKill(file, trial);
        LogCatcher log;
        auto store = SqlitePrefsStore::Open(file);
        std::int32_t prefix = StoredPrefix(*store, trial);
        // The set after the last report may have committed without being reported; no later one.
        EXPECT_GE(prefix, last[trial] + 1) << "trial " << trial;
        EXPECT_LE(prefix, last[trial] + 2) << "trial " << trial;
        EXPECT_FALSE(store->HasKey(Key(trial, prefix + 1))) << "trial " << trial;
        EXPECT_EQ(log.Warnings(), 0) << "trial " << trial << ": " << log.All();
    }
    auto store = SqlitePrefsStore::Open(file);
    for (int trial = 0; trial < kTrials; ++trial) {
        EXPECT_GE(StoredPrefix(*store, trial), last[trial] + 1) << "trial " << trial;
    }
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
}

}  // namespace
}  // namespace platform
