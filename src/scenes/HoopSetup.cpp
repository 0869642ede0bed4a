#include "scenes/HoopSetup.h"

// Scene content of the hoops and the score labels.
//
// Hoops are gold rings (about 0.44 world units across) turned so that their down axis points
// at the spider; a notch on the far side shows which way they face. Their trigger circle is a
// little wider than the ring (radius 0.3) so a flight through the ring's edge still counts, and
// a HoopSweep catches the quick flights that would slip through between two collision steps.
// The first hoop waits above the centre, where the spider's first shots naturally pass; hoops
// that join later appear at their own corner of the arena. Hoops 1 and 4 pay diamonds, which
// keeps the shop within reach from the first run without making every hoop a payout; they carry
// a small faceted gem outline (flat crown, pointed base: the currency's cut), which cannot be
// taken for the combo target's filled cyan diamond.
//
// Every score change shows: a gold "+N" rises 0.45 units from the collected hoop and fades
// over 0.9 s (real time, so it reads in slow motion), and the score label follows the record
// and pops (1.25 times, 0.3 s) whenever the score changes, whoever changed it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "arena/HoopRotation.h"
#include "arena/HoopSweep.h"
#include "arena/HoopsSpawner.h"
#include "flow/FloatingText.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/app/StateDump.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/LooksData.h"
#include "scenes/Palette.h"
#include "scenes/SurvivalData.h"
#include "scenes/UiLayout.h"
#include "state/BestScore.h"
#include "state/BestScoreOnStart.h"
#include "state/DiamondsCounter.h"
#include "state/GameManager.h"
#include "state/RubinsCounter.h"
#include "state/ScoreLabelPop.h"

namespace game::hoop_setup {

using platform::Color;
using platform::GameObject;
using platform::Label;
using platform::ParticleSystem;
using platform::ShapeRenderer;
using platform::Ui;
using platform::Vec2;
using platform::VectorShape;

namespace {

const survival_data::Hoops& Data() { return survival_data::HoopsData(); }

void BuildScorePopup(GameObject& root) {
  auto* text = root.AddComponent<platform::TextRenderer>();
  text->text = ui_layout::Text("hoopPoints");
  text->size = Data().popupSize;
  text->lit = false;  // reads at full strength in every mode
  text->color = palette::kHoop;
  text->sortingOrder = Data().popupOrder;
  auto* floating = root.AddComponent<FloatingText>();
  floating->rise = Data().popupRise;
  floating->seconds = Data().popupSeconds;
}

// A "+N" whose path meets the practice enemy's hint starts beyond the hint, on the side away
// from it, and moves further away (up or down), so the two never overlap.
void KeepClearOfPracticeHint(GameObject& popup) {
  GameObject* hint = GameObject::FindWithTag(ui_layout::kPracticeHintTag);
  auto* floating = popup.GetComponent<FloatingText>();
  if (!hint || !floating) return;
  const ui_layout::PracticeHint& look = ui_layout::UiData().practiceHint;
  const Vec2 clearance{look.halfWidth + Data().popupHalfWidth, (look.size + Data().popupSize) / 2};
  const Vec2 at = popup.transform().position();
  const Vec2 other = hint->transform().position();
  const float rise = std::abs(floating->rise);
  if (std::abs(at.x - other.x) >= clearance.x) return;
  if (other.y + clearance.y <= at.y || other.y - clearance.y >= at.y + rise) return;
  const bool hintAbove = other.y > at.y;
  floating->rise = hintAbove ? -rise : rise;
  popup.transform().SetPosition(
      {at.x, hintAbove ? std::min(at.y, other.y - clearance.y) : std::max(at.y, other.y + clearance.y)});
}

std::shared_ptr<platform::AnimationClip> CounterUpdatedClip() {
  return clip_data::Make("CounterUpdated", survival_data::HoopsData().counterPop);
}

void BuildHoopBurst(GameObject& root) {
  survival_data::Apply(survival_data::HoopsData().burst, *root.AddComponent<ParticleSystem>());
}

GameObject* BuildHoop(platform::Transform* parent, int number, Vec2 position, bool paysDiamonds, Label* scoreText,
                      DiamondsCounter* diamonds) {
  GameObject* hoop = GameObject::Create("Hoop" + std::to_string(number), parent);
  hoop->tag = "Hoop";
  hoop->transform().localPosition = position;
  const looks_data::Hoop& look = looks_data::LooksData().hoop;
  const looks_data::Rings& rings = look.rings;
  const float r = Data().ringRadius;
  auto* shape = hoop->AddComponent<ShapeRenderer>();
  shape->sortingOrder = rings.order;
  shape->lit = false;
  shape->Add(VectorShape::Glow({0, 0}, r * rings.glowScale, rings.glow));
  shape->Add(VectorShape::Ring({0, 0}, r, rings.width, rings.color));
  shape->Add(VectorShape::Ring({0, 0}, r - look.innerInset, rings.innerWidth, rings.inner));
  // The notch on the side turned away from the spider.
  shape->Add(VectorShape::Polygon({{-rings.notchHalfWidth, r + rings.notchBase},
                                   {0.0f, r + rings.notchTip},
                                   {rings.notchHalfWidth, r + rings.notchBase}},
                                  rings.color));
  if (paysDiamonds) {
    // A cut gem in outline: flat crown, two shoulders, a point below, and the crown's facet.
    const std::vector<Vec2> gem(look.gemShape.begin(), look.gemShape.end());
    shape->Add(VectorShape::Line(gem, look.gemWidth, look.gem, true));
    shape->Add(VectorShape::Line({gem[4], gem[2]}, look.facetWidth, look.facet));
  }
  auto* trigger = hoop->AddComponent<platform::CircleCollider2D>();
  trigger->radius = Data().triggerRadius;
  trigger->isTrigger = true;
  auto* rotation = hoop->AddComponent<HoopRotation>();
  rotation->PSHoopDisolve = kHoopBurst;
  rotation->scoreText = scoreText;
  rotation->scorePopup = kScorePopup;
  rotation->placePopup = KeepClearOfPracticeHint;
  if (paysDiamonds) rotation->diamondsCounter = diamonds;
  auto* sweep = hoop->AddComponent<HoopSweep>();
  sweep->hoop = rotation;
  sweep->trigger = trigger;
  return hoop;
}

}  // namespace

void RegisterHoopTemplates() {
  platform::World::RegisterTemplate(kHoopBurst, BuildHoopBurst);
  platform::World::RegisterTemplate(kScorePopup, BuildScorePopup);
}

platform::AnimationPlayer* AddCounterPulse(GameObject* obj) {
  return obj->AddComponent<platform::AnimationPlayer>([](platform::AnimationPlayer& p) {
    p.clip = CounterUpdatedClip();
    p.playAutomatically = false;
    // Counters change on panels shown while time stands still.
    p.updateMode = platform::AnimationUpdateMode::UnscaledTime;
  });
}

ScoreLabels BuildScoreLabels(GameObject* hudCanvas) {
  ScoreLabels out;
  const ui_layout::PanelLayout& hud = ui_layout::UiData().hud;
  auto label = [&](const char* name) { return ui_layout::MakeLabel(hudCanvas, ui_layout::LabelOf(hud, name)); };
  out.score = label("Score");
  auto* pop = out.score->gameObject()->AddComponent<ScoreLabelPop>();
  pop->label = out.score;
  pop->pop = AddCounterPulse(out.score->gameObject());

  label("BestCaption");
  Label* best = label("BestScore");
  out.bestScore = best->gameObject()->AddComponent<BestScore>();
  out.bestScore->text = best;
  best->gameObject()->AddComponent<BestScoreOnStart>();

  // Each currency has its own symbol beside the number: colour is never the only clue.
  label("DiamondsIcon");
  Label* diamonds = label("Diamonds");
  out.diamonds = diamonds->gameObject()->AddComponent<DiamondsCounter>();
  out.diamonds->text = diamonds;
  out.diamonds->anim = AddCounterPulse(diamonds->gameObject());

  label("RubiesIcon");
  Label* rubies = label("Rubies");
  out.rubies = rubies->gameObject()->AddComponent<RubinsCounter>();
  out.rubies->text = rubies;
  out.rubies->anim = AddCounterPulse(rubies->gameObject());
  return out;
}

GameObject* BuildHoops(Label* scoreText, DiamondsCounter* diamonds) {
  GameObject* root = GameObject::Create("Hoops");
  auto* spawner = root->AddComponent<HoopsSpawner>();
  int number = 1;
  for (const survival_data::HoopPlace& p : Data().places) {
    GameObject* hoop = BuildHoop(&root->transform(), number, p.at, p.diamonds, scoreText, diamonds);
    if (number > 1) hoop->SetActive(false);
    spawner->hoops.emplace_back(hoop);
    ++number;
  }
  return root;
}

nlohmann::ordered_json DumpHoops() {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  platform::World* w = platform::World::CurrentOrNull();
  if (!w) return out;
  for (HoopRotation* h : w->FindObjectsOfType<HoopRotation>()) {
    GameObject* obj = h->gameObject();
    if (obj->markedForRemoval()) continue;
    Vec2 p = obj->transform().position();
    out.push_back({{"name", obj->name}, {"x", p.x}, {"y", p.y}, {"diamonds", static_cast<bool>(h->diamondsCounter)}});
  }
  return out;
}

void RegisterArenaDumpSections() {
  platform::StateDump::AddSection("enemies", [] { return enemy_templates::DumpEnemies(); });
  platform::StateDump::AddSection("hoops", [] { return DumpHoops(); });
}

}  // namespace game::hoop_setup
