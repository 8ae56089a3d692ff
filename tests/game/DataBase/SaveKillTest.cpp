// A writer killed at random moments, or inside the writes of a transaction before its COMMIT, must
// never leave the save unreadable, lose a returned write or keep part of a transaction.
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
#include <sstream>
#include <thread>

#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "GameEngine/GameDBTransaction.h"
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

struct Op {
    bool write = false;
    int key = 0;
    int value = 0;
};

// The child: writes and deletes scrambled rows until it is killed, one at a time or several in a
// transaction. Before a group starts it announces all of it in one pipe write ("B", "W key n" /
// "D key" lines, "G"), and "A" once it returned. With RIVERTOWN_KILL_FLUSH set it kills itself at a
// random statement of a transaction's writes, the COMMIT included.
TEST(SaveKill, DISABLED_Child) {
    const char* path = std::getenv("RIVERTOWN_KILL_SAVE");
    const char* fdText = std::getenv("RIVERTOWN_KILL_FD");
    const char* seedText = std::getenv("RIVERTOWN_KILL_SEED");
    if (!path || !fdText || !seedText) GTEST_SKIP();
    const int fd = std::atoi(fdText);
    auto& db = GameDBManager::Instance();
    db.InitConn(path);
    if (!db.Init_Encrypt()) _exit(2);
    std::mt19937 rnd(static_cast<uint32_t>(std::atoi(seedText)));
    if (std::getenv("RIVERTOWN_KILL_FLUSH")) {
        db.StepFault = [&db, countdown = static_cast<int>(rnd() % 300) + 1](std::string_view sql) mutable {
            if (db.bStart && sql != "BEGIN" && --countdown == 0) ::raise(SIGKILL);
            return false;
        };
    }
    Report(fd, "R\n");
    for (int n = std::atoi(seedText) * 100000;;) {
        std::vector<Op> ops(rnd() % 3 == 0 ? 2 + rnd() % 5 : 1);
        std::string announce = "B\n";
        for (Op& op : ops) {
            op.key = static_cast<int>(rnd() % kKeys) + 1;
            op.write = !TableTimesaveList::GetItemById(op.key) || rnd() % 4 != 0;
            op.value = ++n;
            announce += op.write ? "W " + std::to_string(op.key) + " " + std::to_string(op.value) + "\n"
                                 : "D " + std::to_string(op.key) + "\n";
        }
        Report(fd, announce + "G\n");
        std::optional<GameDBTransaction> tx;
        if (ops.size() > 1) tx.emplace();
        for (const Op& op : ops) {
            auto row = TableTimesaveList::GetItemById(op.key);
            if (!op.write) {
                if (row) row->DeleteData();
                continue;
            }
            if (!row) {
                row = std::make_shared<TableTimesaveData>();
                row->id = op.key;
            }
            row->state = op.value;
            row->timevalue = ValueText(op.value);
            row->SaveData();
        }
        if (tx && !tx->Commit()) _exit(6);
        Report(fd, "A\n");
    }
}

using Model = std::map<int, int>;  // key -> value of the last returned write

void Apply(Model& model, const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        if (op.write)
            model[op.key] = op.value;
        else
            model.erase(op.key);
    }
}

// Runs one child until SIGKILL and folds its returned groups into the model; gives the group that was
// under way when it was killed.
std::optional<std::vector<Op>> RunChild(const std::string& save, int seed, bool killInFlush,
                                        std::mt19937& rnd, Model& model) {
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
        if (killInFlush) ::setenv("RIVERTOWN_KILL_FLUSH", "1", 1);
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
    // Let it run a random while (or until it kills itself), reading all the time so that it never
    // waits on the pipe.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::microseconds(killInFlush ? 2000000 : rnd() % 40000);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!readSome()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (killInFlush && ::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ::fcntl(fds[0], F_SETFL, 0);
    while (readSome()) {
    }
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status << ":\n" << buffer;

    std::optional<std::vector<Op>> pending;
    std::vector<Op> group;
    std::istringstream lines(buffer);
    for (std::string line; std::getline(lines, line);) {
        Op op;
        if (line == "B") {
            group.clear();
        } else if (std::sscanf(line.c_str(), "W %d %d", &op.key, &op.value) == 2) {
            op.write = true;
            group.push_back(op);
        } else if (std::sscanf(line.c_str(), "D %d", &op.key) == 1) {
            group.push_back(op);
        } else if (line == "G") {
            pending = group;
        } else if (line == "A" && pending) {
            Apply(model, *pending);
            pending.reset();
        }
    }
    return pending;
}

TEST(SaveKill, KilledWriterLeavesAReadableSaveWithEveryReturnedWriteAndWholeTransactions) {
    savedb_test::TempDir dir;
    const std::string save = (dir.path / "gamedb1001.db3").string();
    savedb_test::MakeDb(save, savedb_test::TemplateSql());
    GameDBManager::Instance().Disconnect();

    std::mt19937 rnd(12345);
    Model model;
    int runs = 0, inFlight = 0;
    const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (runs < 10 || (runs < 60 && std::chrono::steady_clock::now() < budget)) {
        ++runs;
        const bool killInFlush = runs % 2 == 0;
        std::optional<std::vector<Op>> pending = RunChild(save, runs, killInFlush, rnd, model);

        auto& db = GameDBManager::Instance();
        db.InitConn(save);
        EXPECT_EQ(savedb_test::Rows("PRAGMA integrity_check"), "ok") << "run " << runs;
        ASSERT_TRUE(db.Init_Encrypt()) << "run " << runs << ": " << db.LastLoadError;
        Model saved;
        for (const auto& row : TableTimesaveList::GetAllItems()) {
            saved[row->id] = row->state;
            EXPECT_EQ(row->timevalue, ValueText(row->state)) << "run " << runs << " key " << row->id;
        }
        // The group under way at the kill happened as a whole or not at all; every other one is there.
        if (pending) {
            ++inFlight;
            Model after = model;
            Apply(after, *pending);
            if (saved == after) model = after;
        }
        EXPECT_EQ(saved, model) << "run " << runs << (killInFlush ? ", killed inside a transaction" : "");
        db.Disconnect();
        if (HasFatalFailure() || HasFailure()) break;
    }
    EXPECT_FALSE(model.empty());
    RecordProperty("runs", runs);
    RecordProperty("killed_mid_write", inFlight);
}

}  // namespace
