#pragma once
// Key -> one JSON file in the save folder. Every write is atomic: the value goes to a temporary
// file in the same folder, is flushed and synced to disk, and is renamed over the old file, so a
// crash leaves either the old file or the new one, never a mix. (A write of values that a missing
// file loads back as may skip the disk syncs: SaveDurability::Unsynced.)
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

enum class SaveStatus {
  Ok = 0,
  /// No file for the key.
  NotFound,
  /// The file exists but is empty or not JSON.
  Unreadable,
  /// The key has characters outside [A-Za-z0-9_-] (or is empty); nothing was touched.
  BadKey,
  /// The folder or the file could not be created, written, renamed or removed.
  IoError,
};

/// A short name for logs ("Ok", "NotFound", ...).
const char* ToString(SaveStatus status);

/// How long a write waits for the disk.
enum class SaveDurability {
  /// Every file is synced before its rename and the folder after the renames: once the call
  /// returns, the new files survive a power cut.
  Synced,
  /// The same temporary files and renames, so after a crash of the process each file is whole,
  /// old or new; but nothing waits for the disk, so after a power cut a file may be missing,
  /// empty or cut short. Only for values that a missing or unreadable file loads back as (the
  /// first start's files made from the game's defaults): losing them loses nothing, a missing
  /// file is written again and an unreadable one is kept aside before that. Never for a value
  /// that carries progress.
  Unsynced,
};

// The implicit move is noexcept; clang-tidy follows it into nlohmann's value constructor to a
// throw for a type that case never sees (the library marks the same finding in its own code).
// NOLINTNEXTLINE(bugprone-exception-escape)
struct SaveReadResult {
  SaveStatus status = SaveStatus::NotFound;
  /// The file's value when status is Ok (null otherwise).
  nlohmann::ordered_json value;
  /// What went wrong, for the log (empty when Ok).
  std::string error;
  bool ok() const { return status == SaveStatus::Ok; }
};

class SaveStore {
 public:
  /// The name of the save subfolder below the per-user data folder.
  static constexpr const char* kSubfolder = "Saves";

  /// A store on `folder`; an empty folder means DefaultFolder(). The folder is not created
  /// until the first write.
  explicit SaveStore(std::string folder = "");
  /// Waits for a batch still being written in the background (see WriteManyInBackground).
  ~SaveStore();
  /// The moved-from store's background batch is finished first (and so is this one's).
  SaveStore(SaveStore&& other) noexcept;
  SaveStore& operator=(SaveStore&& other) noexcept;
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  /// The folder the game saves in: AppSettings::Current().saveDir when set, else the per-user
  /// data folder SDL gives the application (SDL_GetPrefPath("Silkloop", "Silkloop"), which on
  /// Linux is $XDG_DATA_HOME/Silkloop/Silkloop/ or ~/.local/share/...) plus kSubfolder. When SDL
  /// gives no folder, $XDG_DATA_HOME/silkloop (or $HOME/.local/share/silkloop) plus kSubfolder.
  static std::string DefaultFolder();
  /// Keys are file names: 1 to 64 characters of [A-Za-z0-9_-], so none can leave the folder.
  static bool IsValidKey(const std::string& key);

  const std::string& folder() const { return folder_; }
  /// `<folder>/<key>.json` (for a valid key).
  std::string PathFor(const std::string& key) const;

  /// A file exists for the key (false for a bad key).
  bool Exists(const std::string& key) const;
  /// Write `value` as compact UTF-8 JSON, atomically; creates the folder when missing.
  /// On failure the old file (if any) is left as it was. When this store last read or wrote
  /// exactly that text for the key and the file still holds it, nothing is written: a quit that
  /// changed nothing costs no disk syncs.
  SaveStatus Write(const std::string& key, const nlohmann::ordered_json& value);
  /// Write several keys at once, each as atomically as Write (and skipped the same way when
  /// unchanged), with one folder sync for the lot: every temporary file is written, then all
  /// are flushed and synced, then renamed over their files in the given order, then the folder
  /// is synced once. A crash at any point leaves each file either old or new. One key failing
  /// does not stop the others; a key given twice is BadKey after its first entry. Returns one
  /// status per entry, in order.
  /// SaveDurability::Unsynced leaves out every disk sync (see there).
  std::vector<SaveStatus> WriteMany(const std::vector<std::pair<std::string, nlohmann::ordered_json>>& entries,
                                    SaveDurability durability = SaveDurability::Synced);
  /// WriteMany on a worker thread: returns at once, while the files are written and synced.
  /// Until the batch is finished, every other call of any store of the process (Exists, Write,
  /// WriteMany, Read, Delete, KeepAside, another background batch) and this store's destruction
  /// first wait for it, so the writes keep their order (also two stores on one folder) and a
  /// store is only ever used by one thread at a time. The
  /// batch's warnings are logged, and `done` (if any) is called with its statuses, on the thread
  /// that finishes it: never on the worker. BeforeRenameHook is the one set when the batch starts.
  void WriteManyInBackground(std::vector<std::pair<std::string, nlohmann::ordered_json>> entries,
                             SaveDurability durability = SaveDurability::Synced,
                             std::function<void(const std::vector<SaveStatus>&)> done = nullptr);
  /// Waits for the background batch, if one is being written, then logs its warnings and calls
  /// its `done`. Every other call does this first by itself.
  void FinishWrites() const;
  /// FinishWrites of every store with a background batch.
  static void FinishAllWrites();
  /// A background batch was started and not yet finished by FinishWrites (it may have ended on
  /// its worker already).
  bool writingInBackground() const { return background_ != nullptr; }

  /// Read and parse the key's file. Never throws: a missing file is NotFound, an empty or
  /// malformed one Unreadable (the file is left where it is; see KeepAside).
  SaveReadResult Read(const std::string& key) const;
  /// Remove the key's file (Ok also when there was none).
  SaveStatus Delete(const std::string& key);
  /// Move the key's file aside to `<key>.json.unreadable-<unix time>` (with "-1", "-2", ...
  /// appended when that name is taken: an earlier kept file is never overwritten) and log a
  /// warning naming both files. Returns the new path, or "" when nothing was moved.
  std::string KeepAside(const std::string& key);

  /// Test hook: called in Write after the temporary file is complete and synced, just before the
  /// rename. Returning false makes the write stop there (as a crash would), leaving the old file;
  /// Write then reports IoError.
  static std::function<bool(const std::string& tempPath)>& BeforeRenameHook();
  /// How many disk syncs (of a file or of the folder) the stores of this process have made so
  /// far, on any thread: tests hold a write's durability to it.
  static unsigned long DiskSyncs();

 private:
  // Whether the key's file holds `text` and this store last read or wrote just that.
  bool Unchanged(const std::string& key, const std::string& text) const;
  // WriteMany without logging (the problems go to `warnings`): safe on a worker thread while no
  // other call of the store runs.
  std::vector<SaveStatus> WriteBatch(const std::vector<std::pair<std::string, nlohmann::ordered_json>>& entries,
                                     SaveDurability durability,
                                     const std::function<bool(const std::string&)>& beforeRename,
                                     std::vector<std::string>& warnings) const;
  static std::vector<const SaveStore*>& Writing();
  struct Background {
    std::thread worker;
    std::vector<SaveStatus> status;
    std::vector<std::string> warnings;
    std::function<void(const std::vector<SaveStatus>&)> done;
  };

  std::string folder_;
  mutable std::map<std::string, std::string> known_;  // key -> the text last read or written
  mutable std::unique_ptr<Background> background_;    // the batch being written by a worker
};

}  // namespace platform
