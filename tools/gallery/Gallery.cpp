// The look book: builds the real survival scene headless, lets the bot play a little, then puts
// the arena into each state worth looking at (every mode set, a laser's warning and its beam,
// the slice power-up, the first-run practice enemy, every spider look) and writes one PNG of each. Used to check
// by eye that every state reads at a glance after a change to the look.
//
//   silkloop_gallery [--gpu] OUT_DIR
//
// --gpu draws in a window with SDL's accelerated renderer (needs a display: under Xvfb that is
// OpenGL on llvmpipe) instead of the headless software rasteriser, post-processing on.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arena/LaserSpawner.h"
#include "arena/ModeSpawner.h"
#include "arena/PowerUpCollected.h"
#include "bot/AutoplayBot.h"
#include "meta/AchievementsManager.h"
#include "platform/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Palette.h"
#include "scenes/Scenes.h"
#include "scenes/SpiderLook.h"
#include "scenes/SpiderLooks.h"
#include "scenes/SpiderRig.h"
#include "scenes/SurvivalData.h"
#include "spider/PlayerManager.h"
#include "state/GameManager.h"

namespace {

using namespace platform;
constexpr float kFrame = 1.0f / 60.0f;

struct Session {
  std::unique_ptr<RenderBackend> backend;
  std::unique_ptr<World> world;
  std::unique_ptr<game::AutoplayBot> bot;
  std::string outDir;
  bool gpu = false;

  bool Open(const std::string& saveDir, uint64_t seed, const std::string& scene = "SurvivalScene") {
    AppSettings::Current().saveDir = saveDir;
    RenderSettings rs;
    rs.headless = !gpu;
    std::string error;
    backend = RenderBackend::Create(rs, &error);
    if (backend && gpu && backend->rendererName() == "software") {
      std::fprintf(stderr, "no accelerated renderer (got software)\n");
      return false;
    }
    if (!backend) {
      std::fprintf(stderr, "no renderer: %s\n", error.c_str());
      return false;
    }
    Random::InitState(seed);
    world = std::make_unique<World>();
    world->LoadSceneNow(scene);
    return true;
  }

  void Close() {
    if (world) {
      if (bot) world->input().RemoveSource(bot.get());
      world->Shutdown();
    }
    world.reset();
    bot.reset();
    backend.reset();
  }

  void Play(bool on) {
    if (on && !bot) {
      bot = std::make_unique<game::AutoplayBot>();
      world->input().AddSource(bot.get());
    } else if (!on && bot) {
      world->input().RemoveSource(bot.get());
      bot.reset();
    }
  }

  void Run(float seconds) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, so + 0.5 rounds half up
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world->Step(kFrame);
  }

  void Shot(const std::string& name) {
    backend->RenderFrame(*world);
    std::string path = outDir + "/" + name + ".png";
    if (backend->SaveScreenshot(path)) std::printf("%s\n", path.c_str());
  }

  void SetScore(int score) {
    if (game::GameManager::instance) game::GameManager::instance->gameManagerData.score = score;
  }
};

// Lays the 24 looks out over the arena, each a spider of its own (drawing, legs, light) dressed
// by its PlayerManager, with a "<skin>_<chroma>" label under it, and takes "looks".
void ShowLooks(Session& s) {
  // The run's own spider and the practice enemy stay out of the picture.
  if (GameObject* spider = GameObject::FindWithTag("Spider"))
    for (Transform* child : spider->transform().children()) child->gameObject()->SetActive(false);
  auto* canvas = Ui::MakeCanvas("LookBook", 30);
  const auto& looks = game::spider_looks::LooksData().skins;
  std::vector<std::pair<game::PlayerManager*, std::pair<int, int>>> dressed;
  for (int k = 0; k < static_cast<int>(looks.size()); ++k)
    for (int c = 0; c < static_cast<int>(looks[static_cast<size_t>(k)].chromas.size()); ++c) {
      const Vec2 at{-1.8f + 1.2f * static_cast<float>(c), 1.95f - 0.8f * static_cast<float>(k)};
      GameObject* look = GameObject::Create("Look_" + std::to_string(k) + "_" + std::to_string(c));
      look->transform().localPosition = at;
      const float scale = game::survival_data::SpiderData().scale;
      look->transform().localScale = {scale, scale};
      GameObject* graph = game::spider_look::BuildGraph(&look->transform());
      game::PlayerManager* manager = game::spider_rig::AddPlayerManager(look, graph);
      GameObject* light = game::spider_look::BuildPointLight(&look->transform());
      game::spider_rig::AddLegs(&look->transform());
      game::spider_rig::WireLooks(manager, look, light, nullptr);
      dressed.push_back({manager, {k, c}});
    }
  s.Run(0.05f);
  for (auto& [manager, look] : dressed) manager->Wear(look.first, look.second);
  s.Run(1.0f);
  for (auto& [manager, look] : dressed) {
    const Vec2 at = Camera::main()->WorldToScreenPoint(manager->transform()->position() + Vec2{0.0f, -0.36f});
    Ui::MakeLabel(canvas->gameObject(), "Label", at, std::to_string(look.first) + "_" + std::to_string(look.second),
                  40.0f, game::palette::kText);
  }
  s.Run(0.05f);
  s.Shot("looks");
}

// A bought look in a run, among the enemies: the run's own spider dressed as skin 5 chroma 0
// while the bot plays.
void ShowLookInRun(Session& s) {
  auto* manager = s.world->FindObjectOfType<game::PlayerManager>();
  if (!manager) return;
  manager->Wear(static_cast<int>(game::spider_looks::LooksData().skins.size()) - 1, 0);
  if (GameObject* spider = GameObject::FindWithTag("Spider"))
    if (auto* body = spider->GetComponent<Collider2D>()) body->SetEnabled(false);
  s.Play(true);
  s.Run(12.0f);
  s.Play(false);
  s.Shot("look-in-run");
}

// The achievements screen with a row in each look (open with progress, completed with two
// claims waiting, finished), then a claim that fills the reward bar and pays; and a pop-up in
// a survival run.
void AchievementShots(Session& s, const std::string& saveDir) {
  if (!s.Open(saveDir, 5, "MenuScene")) return;
  s.Run(0.1f);
  auto* model = game::AchievementsManager::instance.get();
  if (!model) return;
  auto& d = model->achievementsManagerData;
  d.enemiesKilledTotal = 4;
  d.score = 17;
  d.powerUpCollected = 1;
  d.achievementsToCompleteForReward = 3;
  d.rewardAmountSliderValue = 2;
  auto& v = model->achievementsValues;
  v[1].indexOfValue = 2;
  v[1].indexOfValueCompleted = 2;
  v[1].maxValue = 4;
  v[2].indexOfValue = 1;
  v[2].maxValue = 30;
  v[3].indexOfValue = 1;
  v[3].isDisabled = true;
  v[3].canComplete = false;
  model->SetCurrentValues(-1);
  // Opened as a finger would, from the menu's control.
  if (!s.world->ui().Press("AchievementsButton")) return;
  s.Run(1.6f);
  s.Shot("achievements-open");
  s.world->ui().Press("ClaimButton1");
  s.Run(0.3f);
  s.Shot("achievements-paying");
  s.Run(1.6f);
  s.Shot("achievements-paid");
  s.Close();

  if (!s.Open(saveDir, 5)) return;
  s.Run(2.0f);
  if (auto* gm = game::GameManager::instance.get()) {
    game::AchievementsManager::instance->achievementsManagerData.enemiesKilledTotal = 9;
    gm->EnemySurvivalKilled();
  }
  s.Run(1.2f);
  s.Shot("achievement-popup");
  s.Close();
}

}  // namespace

int main(int argc, char** argv) {
  const bool gpu = argc == 3 && std::string(argv[1]) == "--gpu";
  if (argc != 2 && !gpu) {
    std::fprintf(stderr, "usage: silkloop_gallery [--gpu] OUT_DIR\n");
    return 2;
  }
  // Pictures, not the display's refresh.
  if (gpu) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  Log::SetPrintLevel(LogLevel::Warning);
  game::RegisterScenes();
  namespace fs = std::filesystem;
  const fs::path out = argv[argc - 1];
  fs::create_directories(out);
  const fs::path saves = out / "saves";
  fs::remove_all(saves);

  // A first run: the practice enemy and the how-to card.
  Session s;
  s.outDir = out.string();
  s.gpu = gpu;
  if (!s.Open(saves.string(), 7)) return 1;
  s.Run(2.0f);
  s.Shot("first-run");
  // As if the practice enemy had been caught: later runs are ordinary ones.
  if (game::GameManager::instance) game::GameManager::instance->gameManagerData.isFirstTimePlaying = false;
  s.Close();

  // Later runs: let the bot play, then visit each state.
  if (!s.Open(saves.string(), 11)) return 1;
  // Nothing may end the run while the states are shown: the spider's body is switched off (it
  // still flies and spins its web, it just cannot touch anything).
  s.Run(0.1f);
  if (GameObject* spider = GameObject::FindWithTag("Spider"))
    if (auto* body = spider->GetComponent<Collider2D>()) body->SetEnabled(false);
  s.Play(true);
  s.Run(20.0f);
  s.Play(false);
  s.SetScore(450);
  s.Shot("run");

  if (auto* modes = s.world->FindObjectOfType<game::ModeSpawner>()) {
    modes->canSpawn = false;
    const char* names[] = {"mode-normal", "mode-dark", "mode-bounce", "mode-fire"};
    for (int i = 3; i >= 0; --i) {
      modes->EnableOneWallsMode(i);
      s.Run(1.5f);
      s.Shot(names[i]);
    }
  }
  if (auto* laser = s.world->FindObjectOfType<game::LaserSpawner>()) {
    laser->shouldSpawn = true;
    laser->DeactivateLaser();
    s.Run(0.1f);
    laser->SpawnLaser();
    s.Run(0.5f);
    s.Shot("laser-warning");
    s.Run(1.0f);
    s.Shot("laser-beam");
  }
  if (auto* slice = s.world->FindObjectOfType<game::PowerUpCollected>(true)) {
    slice->EnablePowerUp();
    s.Run(0.6f);
    s.Shot("slice-pickup");
    slice->Collected();
    s.Run(0.15f);
    s.Shot("slice-start");
    s.Run(0.6f);
    s.Shot("slice-shield");
  }
  s.Close();
  fs::remove_all(saves);
  AchievementShots(s, saves.string());

  // Every look in play: the 24 spiders (skin rows, chroma columns) on the arena, labelled.
  if (!s.Open(saves.string(), 13)) return 1;
  s.Run(0.1f);
  ShowLooks(s);
  s.Close();
  if (!s.Open(saves.string(), 17)) return 1;
  s.Run(0.1f);
  ShowLookInRun(s);
  s.Close();
  return 0;
}
