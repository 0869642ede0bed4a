#include "platform/save/SaveStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/app/AppSettings.h"
#include "platform/core/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxKeyLength = 64;

std::atomic<unsigned long> diskSyncs{0};

// fsync, retried when interrupted; false (errno set) when it fails.
bool Sync(int fd) {
  diskSyncs.fetch_add(1, std::memory_order_relaxed);
  while (::fsync(fd) != 0)
    if (errno != EINTR) return false;
  return true;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return (fs::path(folder) / name).string();
}

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Write all of `data` to `fd`, retrying short writes and interrupted calls.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// After a rename the directory entry itself must reach the disk too; failure here is not fatal.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  Sync(fd);
  ::close(fd);
}

// Asks the kernel to start writing the file's pages now (Linux); the fsync that follows waits.
void StartWriteBack(int fd) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
}

// fsync of every open file (fd >= 0) in `files`, each on its own thread but the first: syncs that
// run at once share the file system's journal commits, where syncs in a row wait for one commit
// each (six new files: about 6 ms against 25 ms on ext4). errno of each failed sync goes to
// `syncErrno`. A thread that cannot be started leaves its file to this thread. Nothing is logged
// from the helper threads.
template <class Files>
void SyncTogether(Files& files, std::vector<int>& syncErrno) {
  auto syncOne = [&files, &syncErrno](size_t i) {
    if (!Sync(files[i].fd)) syncErrno[i] = errno;
  };
  std::vector<std::thread> helpers;
  std::vector<size_t> here;
  bool first = true;
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].fd < 0) continue;
    if (first) {
      here.push_back(i);
      first = false;
      continue;
    }
#if defined(__EMSCRIPTEN__)
    here.push_back(i);  // no threads in the browser build (and its file system is in memory)
#else
    try {
      helpers.emplace_back(syncOne, i);
    } catch (const std::system_error&) {
      here.push_back(i);
    }
#endif
  }
  for (size_t i : here) syncOne(i);
  for (std::thread& t : helpers) t.join();
}

}  // namespace

bool SaveStore::Unchanged(const std::string& key, const std::string& text) const {
  auto it = known_.find(key);
  if (it == known_.end() || it->second != text) return false;
  std::ifstream in(PathFor(key), std::ios::binary);
  std::ostringstream now;
  return in && (now << in.rdbuf()) && now.str() == text;
}

const char* ToString(SaveStatus status) {
  switch (status) {
    case SaveStatus::Ok:
      return "Ok";
    case SaveStatus::NotFound:
      return "NotFound";
    case SaveStatus::Unreadable:
      return "Unreadable";
    case SaveStatus::BadKey:
      return "BadKey";
    case SaveStatus::IoError:
      return "IoError";
  }
  return "?";
}

SaveStore::SaveStore(std::string folder) : folder_(folder.empty() ? DefaultFolder() : std::move(folder)) {}

std::string SaveStore::DefaultFolder() {
  const std::string& given = AppSettings::Current().saveDir;
  if (!given.empty()) return given;
  if (char* pref = SDL_GetPrefPath("Silkloop", "Silkloop")) {
    std::string base = pref;
    SDL_free(pref);
    return Join(base, kSubfolder);
  }
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = Join(home, ".local/share");
  } else {
    base = ".";
  }
  return Join(Join(base, "silkloop"), kSubfolder);
}

bool SaveStore::IsValidKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (char c : key) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string SaveStore::PathFor(const std::string& key) const { return Join(folder_, key + ".json"); }

bool SaveStore::Exists(const std::string& key) const {
  FinishAllWrites();
  if (!IsValidKey(key)) return false;
  std::error_code ec;
  return fs::is_regular_file(PathFor(key), ec);
}

std::function<bool(const std::string&)>& SaveStore::BeforeRenameHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

unsigned long SaveStore::DiskSyncs() { return diskSyncs.load(std::memory_order_relaxed); }

SaveStatus SaveStore::Write(const std::string& key, const nlohmann::ordered_json& value) {
  return WriteMany({{key, value}}).front();
}

std::vector<SaveStatus> SaveStore::WriteMany(const std::vector<std::pair<std::string, nlohmann::ordered_json>>& entries,
                                             SaveDurability durability) {
  FinishAllWrites();
  std::vector<std::string> warnings;
  std::vector<SaveStatus> status = WriteBatch(entries, durability, BeforeRenameHook(), warnings);
  for (const std::string& w : warnings) Log::Warning(w);
  return status;
}

void SaveStore::WriteManyInBackground(std::vector<std::pair<std::string, nlohmann::ordered_json>> entries,
                                      SaveDurability durability,
                                      std::function<void(const std::vector<SaveStatus>&)> done) {
  FinishAllWrites();
  auto batch = std::make_unique<Background>();
  batch->done = std::move(done);
  Background* b = batch.get();
  auto work = [this, b, entries = std::move(entries), durability, hook = BeforeRenameHook()] {
    b->status = WriteBatch(entries, durability, hook, b->warnings);
  };
#if defined(__EMSCRIPTEN__)
  work();  // no threads in the browser build (and its file system is in memory)
#else
  try {
    b->worker = std::thread(std::move(work));
  } catch (const std::system_error&) {
    work();
  }
#endif
  background_ = std::move(batch);
  Writing().push_back(this);
}

// The stores whose background batch is not finished yet (used on the game's one thread only).
std::vector<const SaveStore*>& SaveStore::Writing() {
  static std::vector<const SaveStore*> writing;
  return writing;
}

void SaveStore::FinishAllWrites() {
  while (!Writing().empty()) Writing().front()->FinishWrites();
}

void SaveStore::FinishWrites() const {
  if (!background_) return;
  std::erase(Writing(), this);
  std::unique_ptr<Background> b = std::move(background_);
  if (b->worker.joinable()) b->worker.join();
  for (const std::string& w : b->warnings) Log::Warning(w);
  if (b->done) b->done(b->status);
}

SaveStore::SaveStore(SaveStore&& other) noexcept {
  other.FinishWrites();  // its worker uses its folder and what it knows
  folder_ = std::move(other.folder_);
  known_ = std::move(other.known_);
}

SaveStore& SaveStore::operator=(SaveStore&& other) noexcept {
  if (this == &other) return *this;
  FinishWrites();
  other.FinishWrites();
  folder_ = std::move(other.folder_);
  known_ = std::move(other.known_);
  return *this;
}

SaveStore::~SaveStore() { FinishWrites(); }

std::vector<SaveStatus> SaveStore::WriteBatch(
    const std::vector<std::pair<std::string, nlohmann::ordered_json>>& entries, SaveDurability durability,
    const std::function<bool(const std::string&)>& beforeRename, std::vector<std::string>& warnings) const {
  const bool synced = durability == SaveDurability::Synced;
  std::vector<SaveStatus> status(entries.size(), SaveStatus::Ok);
  struct Pending {
    size_t entry;
    std::string text, finalPath, tempPath;
    int fd = -1;
  };
  std::vector<Pending> pending;
  bool folderMade = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& key = entries[i].first;
    // A key given twice would share one temporary file: only its first entry is written.
    const bool repeated = std::any_of(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const auto& e) { return e.first == key; });
    if (!IsValidKey(key) || repeated) {
      warnings.push_back("Save store: refused the key '" + key + "'" + (repeated ? " (given twice)" : ""));
      status[i] = SaveStatus::BadKey;
      continue;
    }
    if (!folderMade) {
      std::error_code ec;
      fs::create_directories(folder_, ec);
      if (ec) {
        warnings.push_back("Save store: cannot create the folder " + folder_ + ": " + ec.message());
        for (size_t j = i; j < entries.size(); ++j)
          if (status[j] == SaveStatus::Ok) status[j] = SaveStatus::IoError;
        return status;
      }
      folderMade = true;
    }
    // Invalid UTF-8 in a string becomes U+FFFD rather than failing the whole save.
    Pending p{i, entries[i].second.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), PathFor(key),
              PathFor(key) + ".tmp"};
    if (Unchanged(key, p.text)) {
      ::unlink(p.tempPath.c_str());  // what a write cut short left behind goes all the same
      continue;
    }
    known_.erase(key);
    pending.push_back(std::move(p));
  }

  // Failing entries are logged, their temporary files removed and their fds closed.
  auto fail = [&](Pending& p, const std::string& problem) {
    if (p.fd >= 0) ::close(p.fd);
    p.fd = -1;
    ::unlink(p.tempPath.c_str());
    warnings.push_back("Save store: " + problem);
    status[p.entry] = SaveStatus::IoError;
  };
  // Every temporary file is written and its write-back started before the first one is synced,
  // so the syncs share the file system's commits instead of each waiting for its own. Unsynced
  // files are left to the kernel's own write-back.
  for (Pending& p : pending) {
    p.fd = ::open(p.tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (p.fd < 0) {
      fail(p, ErrnoText(("cannot create " + p.tempPath).c_str()));
      continue;
    }
    if (!WriteAll(p.fd, p.text)) {
      fail(p, ErrnoText(("cannot write " + p.tempPath).c_str()));
      continue;
    }
    if (synced) StartWriteBack(p.fd);
  }
  std::vector<int> syncErrno(pending.size(), 0);
  if (synced) SyncTogether(pending, syncErrno);
  for (size_t i = 0; i < pending.size(); ++i) {
    Pending& p = pending[i];
    if (p.fd < 0) continue;
    if (syncErrno[i] != 0) {
      errno = syncErrno[i];
      fail(p, ErrnoText(("cannot write " + p.tempPath).c_str()));
      continue;
    }
    const int fd = p.fd;
    p.fd = -1;
    if (::close(fd) != 0) fail(p, ErrnoText(("cannot close " + p.tempPath).c_str()));
  }
  bool renamed = false;
  for (Pending& p : pending) {
    if (status[p.entry] != SaveStatus::Ok) continue;
    if (beforeRename && !beforeRename(p.tempPath)) {
      warnings.push_back("Save store: the write of " + p.finalPath + " was interrupted before the rename");
      status[p.entry] = SaveStatus::IoError;
      continue;
    }
    if (::rename(p.tempPath.c_str(), p.finalPath.c_str()) != 0) {
      fail(p, ErrnoText(("cannot rename " + p.tempPath + " to " + p.finalPath).c_str()));
      continue;
    }
    renamed = true;
    known_[entries[p.entry].first] = std::move(p.text);
  }
  if (renamed && synced) SyncFolder(folder_);
  return status;
}

SaveReadResult SaveStore::Read(const std::string& key) const {
  FinishAllWrites();
  SaveReadResult result;
  if (!IsValidKey(key)) {
    result.status = SaveStatus::BadKey;
    result.error = "refused the key '" + key + "'";
    return result;
  }
  const std::string path = PathFor(key);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    result.status = SaveStatus::NotFound;
    result.error = "no file " + path;
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.status = SaveStatus::IoError;
    result.error = "cannot open " + path;
    return result;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    result.status = SaveStatus::Unreadable;
    result.error = path + " is empty or not valid JSON";
    return result;
  }
  result.status = SaveStatus::Ok;
  result.value = std::move(parsed);
  known_[key] = buffer.str();
  return result;
}

SaveStatus SaveStore::Delete(const std::string& key) {
  FinishAllWrites();
  if (!IsValidKey(key)) return SaveStatus::BadKey;
  known_.erase(key);
  std::error_code ec;
  fs::remove(PathFor(key), ec);
  return ec ? SaveStatus::IoError : SaveStatus::Ok;
}

std::string SaveStore::KeepAside(const std::string& key) {
  FinishAllWrites();
  if (!Exists(key)) return "";
  known_.erase(key);
  const std::string from = PathFor(key);
  const std::string stem = from + ".unreadable-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string to = stem;
  std::error_code ec;
  for (int n = 1; fs::exists(to, ec); ++n) to = stem + "-" + std::to_string(n);
  if (::rename(from.c_str(), to.c_str()) != 0) {
    Log::Warning("Save store: " + ErrnoText(("cannot move the unreadable file " + from + " aside").c_str()));
    return "";
  }
  Log::Warning("Save store: the unreadable file " + from + " was kept as " + to);
  return to;
}

}  // namespace platform
