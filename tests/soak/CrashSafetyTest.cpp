// Kills the real game with SIGKILL at random moments while it writes its saves, over and over,
// and checks after every kill that each of the six save files is whole: byte for byte the file
// from before the round, or a complete new save of its root. Also checks that no stray files
// gather in the save folder and that the next start loads everything without a warning.
//
// ctest runs a short form. The full form: `silkloop_tests_soak --kills 1000 [--seed S]`
// (tools/crash_saves.sh wraps it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "meta/AchievementsManager.h"
#include "state/GameManager.h"
#include "state/RecordJson.h"
#include "state/SavingData.h"
#include "support/Files.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  int kills = 150;
  uint64_t seed = 0;
  bool seedGiven = false;
};

Options& Opts() {
  static Options options;
  return options;
}

// The identity of a file on disk: a rename puts a new inode in place, a truncating open changes
// the modification time.
struct FileMark {
  bool present = false;
  ino_t inode = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  bool operator==(const FileMark&) const = default;
};

FileMark Mark(const fs::path& p) {
  struct stat st {};
  FileMark m;
  if (::stat(p.c_str(), &st) != 0) return m;
  m.present = true;
  m.inode = st.st_ino;
  m.size = st.st_size;
  m.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return m;
}

// The shape of a value: its objects' keys in order, its arrays' lengths, and for every scalar
// only its kind (all numbers are one kind). Two saves of a root have the same shape.
ordered_json Shape(const ordered_json& v) {
  if (v.is_object()) {
    ordered_json out = ordered_json::object();
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = Shape(it.value());
    return out;
  }
  if (v.is_array()) {
    ordered_json out = ordered_json::array();
    for (const auto& e : v) out.push_back(Shape(e));
    return out;
  }
  if (v.is_number()) return "number";
  if (v.is_string()) return "string";
  if (v.is_boolean()) return "bool";
  return "null";
}

std::vector<std::string> Keys(const ordered_json& object) {
  std::vector<std::string> keys;
  if (object.is_object())
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The keys the game writes for a root's record (for a list root: for each entry).
std::vector<std::string> RecordKeys(const std::string& root) {
  using namespace game;
  if (root == "GameManagerData") return Keys(records::ToJson(GameManager::GameManagerData{}));
  if (root == "AchievementsManagerData") return Keys(records::ToJson(AchievementsManager::AchievementsManagerData{}));
  if (root == "AchievementsValues")
    return Keys(records::ToJson(std::vector<AchievementsManager::AchievementsValues>(1))[0]);
  if (root == "PlayerSkinsData") return Keys(records::ToJson(std::vector<PlayerSkinsDataSaveable::Players>(1))[0]);
  if (root == "PlayerChromasData")
    return Keys(records::ToJson(std::vector<PlayerChromasDataSaveable::PlayerChromas>(1))[0]);
  if (root == "StarSistemData") return Keys(records::ToJson(std::vector<StarSistemDataSaveable::Levels>(1))[0]);
  return {};
}

// Why `text` is not a complete save of `root` with the shape `shape` ("" when it is one).
std::string WhyNotComplete(const std::string& root, const std::string& text, const ordered_json& shape) {
  ordered_json v = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (v.is_discarded()) return "not JSON";
  // The store writes compact JSON: a complete file is exactly its value written again.
  if (v.dump(-1, ' ', false, ordered_json::error_handler_t::replace) != text)
    return "not the compact form of its value";
  const std::vector<std::string> keys = RecordKeys(root);
  if (v.is_object()) {
    if (Keys(v) != keys) return "the record's keys differ from the game's";
  } else if (v.is_array()) {
    for (const auto& e : v)
      if (Keys(e) != keys) return "an entry's keys differ from the game's";
  } else {
    return "neither a record nor a list";
  }
  if (Shape(v) != shape) return "its shape differs from the first save's";
  return "";
}

void SleepFor(std::chrono::nanoseconds d) {
  // Short waits spin: a sleeping thread wakes tens of microseconds late.
  if (d < std::chrono::microseconds(200)) {
    const auto until = Clock::now() + d;
    while (Clock::now() < until) {
    }
    return;
  }
  std::this_thread::sleep_for(d);
}

// A game process. Whatever happens to the test, the process is killed and reaped: by the
// destructor, and by the kernel (parent-death signal) if the test itself dies.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const fs::path& errPath) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(SILKLOOP_BINARY));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(126);
      int devNull = ::open("/dev/null", O_RDWR);
      int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (devNull < 0 || err < 0) ::_exit(126);
      ::dup2(devNull, 0);
      ::dup2(devNull, 1);
      ::dup2(err, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess() { Kill(); }

  bool started() const { return pid_ > 0; }
  /// The process has ended on its own (its wait status is then in status()).
  bool Ended() {
    if (pid_ <= 0) return true;
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
      pid_ = -1;
      return true;
    }
    return false;
  }
  /// SIGKILL and reap; returns false when the process had already ended by itself.
  bool Kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
  }
  /// Wait for the process to end by itself, for at most `limit`; kills it after that.
  bool WaitEnd(std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
      if (Ended()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Kill();
    return false;
  }
  int status() const { return status_; }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("signal ") + ::strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// Watches the save folder for writes (creation, modification, close after writing, rename in).
class FolderWatch {
 public:
  explicit FolderWatch(const fs::path& folder) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
  }
  ~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  bool ok() const { return fd_ >= 0; }
  void Drain() {
    alignas(inotify_event) char buffer[8192];
    while (::read(fd_, buffer, sizeof buffer) > 0) {
    }
  }
  /// Wait until `count` events have been seen or `until` passes (or `alive` says the process
  /// ended); true when they were seen.
  template <class Alive>
  bool WaitEvents(int count, Clock::time_point until, Alive alive) {
    alignas(inotify_event) char buffer[8192];
    int seen = 0;
    while (seen < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0 || !alive()) return false;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(std::min<long long>(left, 20))) <= 0) continue;
      ssize_t n = ::read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
        ++seen;
        at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        if (seen >= count) break;
      }
    }
    return true;
  }

 private:
  int fd_ = -1;
};

// Save warnings in a game's error output (a root that could not be loaded, a file kept aside,
// a failed write).
std::vector<std::string> SaveWarnings(const std::string& errText) {
  std::vector<std::string> found;
  std::istringstream lines(errText);
  for (std::string line; std::getline(lines, line);) {
    const bool warning = line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0;
    if (warning && (line.find("Save") != std::string::npos || line.find("unreadable") != std::string::npos))
      found.push_back(line);
  }
  return found;
}

struct Tally {
  int kills = 0;
  // By when the kill fell (see KillMoment): kills, and kills that left a fresh temporary file.
  int killsBy[3] = {0, 0, 0};
  int openTempBy[3] = {0, 0, 0};
  int freshFolderRounds = 0;
  int killsWithOpenTemp = 0;       // a temporary file was created or rewritten during the round and left
  int killsWithEmptyTemp = 0;      // ... of which it was still empty (killed between open and write)
  int roundsWithRenamedFiles = 0;  // at least one file was put in place by a rename during the round
  int filesRenamed = 0;
  int filesReplaced = 0;  // complete saves with new bytes found after kills
  int filesOld = 0;       // files found as they were before the round
  int filesAbsent = 0;    // roots without a file in rounds that started from an empty folder
  int damaged = 0;
  int strayFiles = 0;
  int loadWarnings = 0;
  int selfEnded = 0;
  int roundsStartingWithTemp = 0;  // a leftover temporary file was there when the game started
  int checkRuns = 0;
  size_t mostTemps = 0;
};

class CrashHarness {
 public:
  explicit CrashHarness(uint64_t seed) : rng_(seed) {
    base_ = scratch_.path();
    saves_ = base_ / "Saves";
    failures_ = base_ / "damaged";
  }
  CrashHarness(const CrashHarness&) = delete;
  CrashHarness& operator=(const CrashHarness&) = delete;

  bool ok() const { return !base_.empty(); }
  const fs::path& base() const { return base_; }
  const Tally& tally() const { return tally_; }
  const std::vector<std::string>& faults() const { return faults_; }

  /// A first, uninterrupted run writes the six files; their shapes are what every later save of a
  /// root must have. Also writes the script that sends the game to the background and back every
  /// other frame, so it saves all the time.
  bool Prepare() {
    std::ofstream script(base_ / "toggle.txt");
    for (int i = 1; i <= 3000; ++i) script << 2 * i << " background\n" << 2 * i + 1 << " foreground\n";
    script.close();
    if (!CheckRun("first run")) return false;
    for (const char* root : game::SavingData::kRoots) {
      const std::string text = support::ReadFile(FilePath(root));
      ordered_json v = ordered_json::parse(text, nullptr, false);
      if (v.is_discarded()) {
        Fault(std::string("first run: ") + root + " is not JSON");
        return false;
      }
      shapes_[root] = Shape(v);
      if (std::string why = WhyNotComplete(root, text, shapes_[root]); !why.empty()) {
        Fault(std::string("first run: ") + root + ": " + why);
        return false;
      }
    }
    return true;
  }

  /// One round: start the game saving constantly, kill it at a random moment, check the folder.
  void Round(int index) {
    // Now and then the folder is emptied, as on a first start: then the start-up writes.
    const bool fresh = std::uniform_int_distribution<int>(0, 99)(rng_) < 4;
    if (fresh) {
      std::error_code ec;
      fs::remove_all(saves_, ec);
      ++tally_.freshFolderRounds;
    }
    fs::create_directories(saves_);
    std::map<std::string, std::optional<std::string>> before;
    std::map<std::string, FileMark> marks, tempMarks;
    for (const char* root : game::SavingData::kRoots) {
      const fs::path p = FilePath(root);
      marks[root] = Mark(p);
      before[root] = marks[root].present ? std::optional<std::string>(support::ReadFile(p)) : std::nullopt;
      tempMarks[root] = Mark(TempPath(root));
    }
    tally_.roundsStartingWithTemp +=
        std::any_of(tempMarks.begin(), tempMarks.end(), [](const auto& m) { return m.second.present; });

    FolderWatch watch(saves_);
    watch.Drain();
    const fs::path errPath = base_ / "round.err";
    GameProcess game({"--headless", "--scene", "SurvivalScene", "--autoplay", "--save-dir", saves_.string(), "--input",
                      (base_ / "toggle.txt").string(), "--frames", "100000000", "--seed", std::to_string(index + 1)},
                     errPath);
    if (!game.started()) {
      Fault("round " + std::to_string(index) + ": cannot start the game");
      return;
    }
    const int moment = watch.ok() ? std::discrete_distribution<int>({1, 2, 1})(rng_) : 0;
    auto alive = [&] { return !game.Ended(); };
    const auto limit = Clock::now() + std::chrono::seconds(10);
    if (moment == kAtStart) {
      SleepFor(LogUniform(2e4, 1.5e8));
    } else if (moment == kInPass) {
      watch.WaitEvents(std::uniform_int_distribution<int>(1, 120)(rng_), limit, alive);
      SleepFor(LogUniform(1e3, 5e6));
    } else {
      watch.WaitEvents(1, limit, alive);
      SleepFor(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 80000)(rng_)));
    }
    ++tally_.killsBy[moment];
    const bool killed = game.Kill();
    ++tally_.kills;
    const std::string where = "round " + std::to_string(index);
    if (!killed) {
      ++tally_.selfEnded;
      Fault(where + ": the game ended by itself (" + DescribeStatus(game.status()) +
            "): " + Tail(support::ReadFile(errPath)));
    }

    bool openTemp = false, emptyTemp = false, renamed = false;
    for (const char* root : game::SavingData::kRoots) {
      const FileMark temp = Mark(TempPath(root));
      if (temp.present && !(temp == tempMarks[root])) {
        openTemp = true;
        emptyTemp = emptyTemp || temp.size == 0;
      }
      const fs::path p = FilePath(root);
      const FileMark now = Mark(p);
      if (now.present && (!marks[root].present || now.inode != marks[root].inode)) {
        renamed = true;
        ++tally_.filesRenamed;
      }
      if (!now.present) {
        if (before[root]) {
          ++tally_.damaged;
          Fault(where + ": " + root + ".json disappeared");
        } else {
          ++tally_.filesAbsent;
        }
        continue;
      }
      const std::string text = support::ReadFile(p);
      if (before[root] && text == *before[root]) {
        ++tally_.filesOld;
        continue;
      }
      if (std::string why = WhyNotComplete(root, text, shapes_[root]); !why.empty()) {
        ++tally_.damaged;
        KeepDamaged(index, root, text);
        Fault(where + ": " + root + ".json is damaged (" + why + "), " + std::to_string(text.size()) + " bytes");
        continue;
      }
      ++tally_.filesReplaced;
    }
    tally_.killsWithOpenTemp += openTemp;
    tally_.openTempBy[moment] += openTemp;
    tally_.killsWithEmptyTemp += emptyTemp;
    tally_.roundsWithRenamedFiles += renamed;
    CheckFolder(where);
    for (const std::string& w : SaveWarnings(support::ReadFile(errPath))) {
      ++tally_.loadWarnings;
      Fault(where + ": " + w);
    }
  }

  /// A run to the end on the first scene: it must start without a warning, hold after start-up
  /// exactly the values in the files (when there were files), quit normally, and its quit save
  /// must leave no temporary file behind.
  bool CheckRun(const std::string& where) {
    ++tally_.checkRuns;
    fs::create_directories(saves_);
    std::map<std::string, ordered_json> saved;
    for (const char* root : game::SavingData::kRoots)
      if (fs::exists(FilePath(root)))
        saved[root] = ordered_json::parse(support::ReadFile(FilePath(root)), nullptr, false);
    const fs::path errPath = base_ / "check.err", dumpPath = base_ / "check.json";
    GameProcess game({"--headless", "--frames", "3", "--save-dir", saves_.string(), "--dump-state", dumpPath.string()},
                     errPath);
    if (!game.WaitEnd(std::chrono::seconds(60))) {
      Fault(where + ": the check run did not end within a minute");
      return false;
    }
    const std::string err = support::ReadFile(errPath);
    bool good = true;
    if (!WIFEXITED(game.status()) || WEXITSTATUS(game.status()) != 0) {
      Fault(where + ": the check run ended with " + DescribeStatus(game.status()) + ": " + Tail(err));
      good = false;
    }
    for (const std::string& w : SaveWarnings(err)) {
      ++tally_.loadWarnings;
      Fault(where + ": check run: " + w);
      good = false;
    }
    const ordered_json dump = ordered_json::parse(support::ReadFile(dumpPath), nullptr, false);
    if (dump.is_discarded() || !dump["warnings"].empty()) {
      Fault(where + ": the check run's state dump is missing or lists warnings");
      good = false;
    }
    for (const auto& [root, value] : saved) {
      // The dump names each root in lower camel case ("gameManagerData").
      std::string key = root;
      key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
      if (!dump.is_discarded() && dump.value(key, ordered_json()) != value) {
        Fault(where + ": the check run did not load " + root + " as saved");
        good = false;
      }
    }
    for (const char* root : game::SavingData::kRoots) {
      if (!fs::exists(FilePath(root))) {
        Fault(where + ": after the check run " + root + ".json is missing");
        good = false;
      }
      if (fs::exists(TempPath(root))) {
        Fault(where + ": after the check run " + root + ".json.tmp is still there");
        good = false;
      }
    }
    return CheckFolder(where) && good;
  }

  void KeepFolder() { scratch_.Keep(); }

 private:
  fs::path FilePath(const std::string& root) const { return saves_ / (root + ".json"); }
  fs::path TempPath(const std::string& root) const { return saves_ / (root + ".json.tmp"); }

  // Only the six files and at most one temporary file for each may be in the folder.
  bool CheckFolder(const std::string& where) {
    std::set<std::string> allowed;
    for (const char* root : game::SavingData::kRoots) {
      allowed.insert(std::string(root) + ".json");
      allowed.insert(std::string(root) + ".json.tmp");
    }
    bool good = true;
    size_t temps = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(saves_, ec)) {
      const std::string name = entry.path().filename().string();
      if (!allowed.count(name)) {
        ++tally_.strayFiles;
        Fault(where + ": stray file " + name + " in the save folder");
        good = false;
      }
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) ++temps;
    }
    tally_.mostTemps = std::max(tally_.mostTemps, temps);
    return good;
  }

  // When a round's kill falls: a log-uniform time after the start (20 us to 150 ms: the exec,
  // the start-up's loading, and its writes in an emptied folder); a log-uniform 1 us to 5 ms after
  // a random one of the first 120 write events in the folder (inside save passes); or a uniform
  // 0 to 80 ms after the first write event (anywhere while the game saves and plays).
  static constexpr int kAtStart = 0, kInPass = 1;

  std::chrono::nanoseconds LogUniform(double loNs, double hiNs) {
    std::uniform_real_distribution<double> d(std::log(loNs), std::log(hiNs));
    return std::chrono::nanoseconds(static_cast<long long>(std::exp(d(rng_))));
  }

  void KeepDamaged(int index, const std::string& root, const std::string& text) {
    scratch_.Keep();
    fs::create_directories(failures_);
    std::ofstream(failures_ / (std::to_string(index) + "-" + root + ".json"), std::ios::binary) << text;
  }

  void Fault(const std::string& message) {
    if (faults_.size() < 50) faults_.push_back(message);
  }

  static std::string Tail(const std::string& text) {
    return text.size() <= 600 ? text : text.substr(text.size() - 600);
  }

  support::ScratchDir scratch_{"silkloop-crash"};
  fs::path base_, saves_, failures_;
  std::mt19937_64 rng_;
  std::map<std::string, ordered_json> shapes_;
  Tally tally_;
  std::vector<std::string> faults_;
};

TEST(CrashSafety, SavesSurviveKillsAtRandomMoments) {
  const Options& o = Opts();
  const uint64_t seed = o.seedGiven ? o.seed : static_cast<uint64_t>(Clock::now().time_since_epoch().count());
  std::printf("crash safety: %d kills, seed %llu\n", o.kills, static_cast<unsigned long long>(seed));
  const auto start = Clock::now();

  CrashHarness harness(seed);
  ASSERT_TRUE(harness.ok()) << "cannot create a temporary folder";
  ASSERT_TRUE(harness.Prepare()) << harness.faults().front();
  for (int i = 0; i < o.kills; ++i) {
    harness.Round(i);
    if ((i + 1) % 100 == 0 || i + 1 == o.kills) harness.CheckRun("after round " + std::to_string(i));
    if (harness.faults().size() >= 50) break;
  }

  const Tally& t = harness.tally();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "crash safety: seed %llu, %.1f s\n"
      "  kills %d: %d at a random time after the start, %d shortly after a write event, %d while saving\n"
      "  kills with a temporary file just written and left behind (mid-write) %d (%d / %d / %d), "
      "of which empty %d\n"
      "  rounds in which a file was renamed into place %d (%d files); files found with new bytes %d, "
      "unchanged %d, absent (none before either) %d\n"
      "  rounds from an empty folder %d, rounds that started beside a leftover temporary file %d, check runs %d, "
      "most temporary files at once %zu\n"
      "  damaged files %d, stray files %d, save warnings %d, games that ended by themselves %d\n",
      static_cast<unsigned long long>(seed), seconds, t.kills, t.killsBy[0], t.killsBy[1], t.killsBy[2],
      t.killsWithOpenTemp, t.openTempBy[0], t.openTempBy[1], t.openTempBy[2], t.killsWithEmptyTemp,
      t.roundsWithRenamedFiles, t.filesRenamed, t.filesReplaced, t.filesOld, t.filesAbsent, t.freshFolderRounds,
      t.roundsStartingWithTemp, t.checkRuns, t.mostTemps, t.damaged, t.strayFiles, t.loadWarnings, t.selfEnded);

  for (const std::string& f : harness.faults()) ADD_FAILURE() << f;
  if (!harness.faults().empty()) {
    harness.KeepFolder();
    std::printf("crash safety: the folder %s is kept for a look\n", harness.base().c_str());
  }
  EXPECT_EQ(t.damaged, 0);
  EXPECT_EQ(t.kills, o.kills);
  // Without kills inside writes the test proves nothing.
  if (o.kills >= 50) {
    EXPECT_GT(t.killsWithOpenTemp, 0);
  }
}

}  // namespace

/// gtest's own flags first; then `--kills N` and `--seed S`.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--kills" && hasValue) {
      Opts().kills = std::atoi(argv[++i]);
      if (Opts().kills < 1) {
        std::fprintf(stderr, "--kills: expected a whole number above 0\n");
        return 2;
      }
    } else if (arg == "--seed" && hasValue) {
      Opts().seed = std::strtoull(argv[++i], nullptr, 10);
      Opts().seedGiven = true;
    } else {
      std::fprintf(stderr, "unknown argument '%s' (use --kills N, --seed S and gtest's flags)\n", arg.c_str());
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
