/*
 * Draws unowned skins black and sells them for diamonds. Start blackens the parts while recording
 * their colours, and UpdatePlayerPrices then repaints the owned skins from that record, so the
 * capture has to come first. A press on a price button checks the balance, marks the skin
 * unlocked, repeats the repaint and has the selecter refresh its controls. Buttons, catalogue
 * prices, saved entries and figures are all matched by the same skin index.
 */
#include "flow/PlayerBuy.h"

#include <string>

#include "base/AudioManagerScript.h"
#include "flow/PlayerSelecter.h"
#include "flow/ShopRecords.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedPanelList.h"
#include "platform/ui/VectorFigure.h"
#include "state/DiamondsCounter.h"
#include "state/GameManager.h"
#include "state/PlayerSkinsData.h"

namespace game {

namespace {
int Count(const std::vector<platform::Ref<platform::GameObject>>& v) { return static_cast<int>(v.size()); }
}  // namespace

void PlayerBuy::Start() {
  if (!playerSkinsData && GameManager::instance)
    playerSkinsData = GameManager::instance->gameObject()->GetComponent<PlayerSkinsData>();
  SetAllPlayersBlack();
  UpdatePlayerPrices();
}

// Goes from the holder to its first child, then to that child's first child, and collects the
// VectorFigure of each direct child there. A missing level or a bad index gives an empty list, so
// callers can loop without checks.
std::vector<platform::VectorFigure*> PlayerBuy::PartsOf(int skin) const {
  std::vector<platform::VectorFigure*> out;
  if (!playerSelecter || skin < 0 || static_cast<size_t>(skin) >= playerSelecter->players.size()) return out;
  platform::GameObject* holder = playerSelecter->players[static_cast<size_t>(skin)].get();
  if (!holder || holder->transform().childCount() == 0) return out;
  platform::Transform* figure = holder->transform().GetChild(0);
  if (figure->childCount() == 0) return out;
  platform::Transform* body = figure->GetChild(0);
  for (int i = 0; i < body->childCount(); ++i)
    if (auto* part = body->GetChild(i)->gameObject()->GetComponent<platform::VectorFigure>()) out.push_back(part);
  return out;
}

void PlayerBuy::SetAllPlayersBlack() {
  const int skins = playerSelecter ? static_cast<int>(playerSelecter->players.size()) : 0;
  for (int s = 0; s < skins; ++s) {
    std::vector<platform::VectorFigure*> parts = PartsOf(s);
    for (platform::VectorFigure* part : parts) {
      if (!part) continue;
      bool known = false;
      // On a second run the part is already black, so reading it again would record black as its
      // own colour; the search keeps the first capture.
      for (const Part& p : captured_) known = known || p.figure.get() == part;
      platform::Color own = platform::Color::White();
      part->GetMaterialColor(platform::VectorFigure::kColorProperty, own);
      if (!known) captured_.push_back({part, own});
      if (s == 0 && part == parts.front() && !known) defaultColor = own;
      part->SetMaterialColor(platform::VectorFigure::kColorProperty, platform::Color::Black());
    }
  }
}

void PlayerBuy::UpdatePlayerPrices() {
  for (int i = 0; i < Count(playerPricesBtn); ++i) {
    platform::GameObject* button = playerPricesBtn[static_cast<size_t>(i)].get();
    if (!button) continue;
    // Buttons are hidden but not shown again here, since this class only ever grants ownership.
    if (shop::SkinOwned(i)) button->SetActive(false);
    if (button->transform().childCount() > 0 && playerSkinsData &&
        static_cast<size_t>(i) < playerSkinsData->players.size())
      if (auto* label = button->transform().GetChild(0)->gameObject()->GetComponent<platform::Label>())
        label->text = std::to_string(playerSkinsData->players[static_cast<size_t>(i)].price);
  }
  // Runs over the button list without looking at the buttons: a null entry still gets its skin
  // repainted, but a skin past the end of the list stays black even when owned.
  for (int i = 0; i < Count(playerPricesBtn); ++i) {
    if (!shop::SkinOwned(i)) continue;
    for (platform::VectorFigure* part : PartsOf(i))
      for (const Part& p : captured_)
        if (part && p.figure.get() == part) part->SetMaterialColor(platform::VectorFigure::kColorProperty, p.color);
  }
}

void PlayerBuy::PriceBtnPressed(int skin) {
  auto* d = shop::Record();
  // Gives null for a negative index, so the casts to size_t below get a non-negative number.
  auto* saved = shop::SavedSkin(skin);
  if (!d || !saved || saved->unlocked || skin >= Count(playerPricesBtn) || !playerSkinsData ||
      static_cast<size_t>(skin) >= playerSkinsData->players.size())
    return;
  const int price = playerSkinsData->players[static_cast<size_t>(skin)].price;
  // An exact balance is enough: 100 diamonds buy a skin priced 100 and leave 0.
  if (d->diamondsCounter < price) {
    shop::RefusePurchase(diamondsCounter.get());
    return;
  }
  // Set before the two refreshes below, because both read ownership back from this saved entry.
  saved->unlocked = true;
  // Buying does not move the list, so LevelIndexChanged is not there to record the choice.
  if (playerSelecter && playerSelecter->TargetedPanel() == skin) d->playerIndexSelected = skin;
  UpdatePlayerPrices();
  if (playerSelecter) playerSelecter->CheckIfPlayerUnlocked();
  d->diamondsCounter -= price;
  if (diamondsCounter) diamondsCounter->UpdateCounter();
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("ComboCollected");
}

}  // namespace game
