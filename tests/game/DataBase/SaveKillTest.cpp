// A writer killed at random moments must never leave the save unreadable or lose a returned write.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "tests/support/game/SaveDbFixture.h"

namespace {

constexpr int kKeys = 40;

std::string ValueText(int n) {
    return "值" + std::to_string(n) + "😀";
}

void Report(int fd, const std::string& line) {
    for (size_t done = 0; done < line.size();) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n <= 0) _exit(3);
        done += static_cast<size_t>(n);
    }
}

// The child: writes and deletes scrambled rows until it is killed, announcing each operation before
// it starts ("B W key n" / "B D key") and after it returned ("A").
TEST(SaveKill, DISABLED_Child) {
    const char* path = std::getenv("RIVERTOWN_KILL_SAVE");
    const char* fdText = std::getenv("RIVERTOWN_KILL_FD");
    const char* seedText = std::getenv("RIVERTOWN_KILL_SEED");
    if (!path || !fdText || !seedText) GTEST_SKIP();
    const int fd = std::atoi(fdText);
    GameDBManager::Instance().InitConn(path);
    if (!GameDBManager::Instance().Init_Encrypt()) _exit(2);
    std::mt19937 rnd(static_cast<uint32_t>(std::atoi(seedText)));
    Report(fd, "R\n");
    for (int n = std::atoi(seedText) * 100000;; ++n) {
        const int key = static_cast<int>(rnd() % kKeys) + 1;
        auto row = TableTimesaveList::GetItemById(key);
        if (row && rnd() % 4 == 0) {
            Report(fd, "B D " + std::to_string(key) + "\n");
            row->DeleteData();
        } else {
            Report(fd, "B W " + std::to_string(key) + " " + std::to_string(n) + "\n");
            if (!row) {
                row = std::make_shared<TableTimesaveData>();
                row->id = key;
            }
            row->state = n;
            row->timevalue = ValueText(n);
            row->SaveData();
        }
        Report(fd, "A\n");
    }
}

using Model = std::map<int, int>;  // key -> value of the last returned write

struct Pending {
    bool write = false;
    int key = 0;
    int value = 0;
};

// Runs one child until SIGKILL and folds its announcements into the model.
std::optional<Pending> RunChild(const std::string& save, int seed, std::mt19937& rnd, Model& model) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    char self[PATH_MAX] = {};
    EXPECT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::setenv("RIVERTOWN_KILL_SAVE", save.c_str(), 1);
        ::setenv("RIVERTOWN_KILL_FD", std::to_string(fds[1]).c_str(), 1);
        ::setenv("RIVERTOWN_KILL_SEED", std::to_string(seed).c_str(), 1);
        ::execl(self, self, "--gtest_also_run_disabled_tests", "--gtest_filter=SaveKill.DISABLED_Child",
                static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(fds[1]);

    std::string buffer;
    auto readSome = [&] {
        char chunk[4096];
        ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n > 0) buffer.append(chunk, static_cast<size_t>(n));
        return n > 0;
    };
    while (buffer.find("R\n") == std::string::npos && readSome()) {
    }
    // Let it run a random while, reading all the time so that it never waits on the pipe.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(rnd() % 40000);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!readSome()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::fcntl(fds[0], F_SETFL, 0);
    while (readSome()) {
    }
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status << ":\n" << buffer;

    std::optional<Pending> pending;
    size_t at = 0;
    for (size_t nl; (nl = buffer.find('\n', at)) != std::string::npos; at = nl + 1) {
        std::string line = buffer.substr(at, nl - at);
        if (line.rfind("B W ", 0) == 0) {
            Pending p{true};
            std::sscanf(line.c_str(), "B W %d %d", &p.key, &p.value);
            pending = p;
        } else if (line.rfind("B D ", 0) == 0) {
            Pending p{false};
            std::sscanf(line.c_str(), "B D %d", &p.key);
            pending = p;
        } else if (line == "A" && pending) {
            if (pending->write)
                model[pending->key] = pending->value;
            else
                model.erase(pending->key);
            pending.reset();
        }
    }
    return pending;
}

TEST(SaveKill, KilledWriterLeavesAReadableSaveWithEveryReturnedWrite) {
    savedb_test::TempDir dir;
    const std::string save = (dir.path / "gamedb1001.db3").string();
    savedb_test::MakeDb(save, savedb_test::TemplateSql());
    GameDBManager::Instance().Disconnect();

    std::mt19937 rnd(12345);
    Model model;
    int runs = 0, inFlight = 0;
    const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (runs < 5 || (runs < 60 && std::chrono::steady_clock::now() < budget)) {
        ++runs;
        std::optional<Pending> pending = RunChild(save, runs, rnd, model);

        auto& db = GameDBManager::Instance();
        db.InitConn(save);
        EXPECT_EQ(savedb_test::Rows("PRAGMA integrity_check"), "ok") << "run " << runs;
        ASSERT_TRUE(db.Init_Encrypt()) << "run " << runs << ": " << db.LastLoadError;
        inFlight += pending ? 1 : 0;
        // The write in flight at the kill may or may not have happened; every other one is there.
        if (pending) {
            auto row = TableTimesaveList::GetItemById(pending->key);
            bool happened = pending->write ? row && row->state == pending->value : !row;
            if (happened) {
                if (pending->write)
                    model[pending->key] = pending->value;
                else
                    model.erase(pending->key);
            }
        }
        for (int key = 1; key <= kKeys; ++key) {
            auto row = TableTimesaveList::GetItemById(key);
            auto want = model.find(key);
            ASSERT_EQ(row != nullptr, want != model.end()) << "run " << runs << " key " << key;
            if (!row) continue;
            EXPECT_EQ(row->state, want->second) << "run " << runs << " key " << key;
            EXPECT_EQ(row->timevalue, ValueText(want->second)) << "run " << runs << " key " << key;
        }
        db.Disconnect();
        if (HasFatalFailure() || HasFailure()) break;
    }
    EXPECT_FALSE(model.empty());
    RecordProperty("runs", runs);
    RecordProperty("killed_mid_write", inFlight);
}

}  // namespace
