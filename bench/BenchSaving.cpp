// Writing and reading the six saved roots, as the game does when it goes to the background and
// at start-up: the manager object is built as the scenes build it (first-run records, 6 skins,
// 24 chromas, 20 levels, the achievements), with its saves in a temporary folder. Each write is
// atomic (temporary file, fsync, rename), so the figure depends on the folder's file system.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/AppSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameSetup.h"
#include "scenes/SaveSetup.h"
#include "state/SavingData.h"

namespace fs = std::filesystem;

namespace {

struct SaveSession {
  fs::path dir;
  platform::World world;
  game::SavingData* saving = nullptr;

  SaveSession() {
    char tmpl[] = "/tmp/silkloop-bench-save-XXXXXX";
    dir = mkdtemp(tmpl) ? fs::path(tmpl) : fs::temp_directory_path() / "silkloop-bench-save";
    platform::AppSettings::Current().saveDir = (dir / "Saves").string();
    platform::GameObject* obj = game::setup::BuildGameManager();
    game::setup::AddSavingData(obj);
    world.Step(1.0f / 60.0f);
    saving = obj->GetComponent<game::SavingData>();
  }
  ~SaveSession() {
    platform::AppSettings::Current().saveDir.clear();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  size_t SavedBytes() const {
    size_t bytes = 0;
    for (const auto& e : fs::directory_iterator(dir / "Saves"))
      if (e.is_regular_file()) bytes += e.file_size();
    return bytes;
  }
};

void BM_SaveAllData(benchmark::State& state) {
  SaveSession s;
  if (!s.saving) {
    state.SkipWithError("no SavingData");
    return;
  }
  for (auto _ : state) s.saving->SaveAllData();
  state.counters["bytes"] = static_cast<double>(s.SavedBytes());
}

void BM_LoadAllData(benchmark::State& state) {
  SaveSession s;
  if (!s.saving) {
    state.SkipWithError("no SavingData");
    return;
  }
  s.saving->SaveAllData();
  for (auto _ : state)
    for (const char* root : game::SavingData::kRoots) s.saving->LoadData(root);
  state.counters["bytes"] = static_cast<double>(s.SavedBytes());
}

// The six roots written into a folder without them: unsynced, as a first start writes the scene's
// values, and synced, as every save that can carry progress is written.
void BM_WriteSixNewFiles(benchmark::State& state) {
  SaveSession s;
  platform::SaveStore store((s.dir / "Saves").string());
  std::vector<std::pair<std::string, nlohmann::ordered_json>> batch;
  for (const char* root : game::SavingData::kRoots) batch.emplace_back(root, store.Read(root).value);
  const auto durability = state.range(0) ? platform::SaveDurability::Synced : platform::SaveDurability::Unsynced;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& entry : batch) store.Delete(entry.first);
    state.ResumeTiming();
    store.WriteMany(batch, durability);
  }
  state.counters["bytes"] = static_cast<double>(s.SavedBytes());
}

}  // namespace

BENCHMARK(BM_WriteSixNewFiles)->ArgName("synced")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAllData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAllData)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
