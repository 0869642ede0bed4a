/*
 * Runs the chroma shop on the saved records, which hold the owned and chosen chromas of each skin.
 * Opening waits for the end of the frame, fills the list for the worn skin and notes the starting
 * chroma; after that the list's notifications drive the saved choice, the select button and the
 * arrows. A panel's index serves as its chroma's index. Applying a chroma moves its graphic out of
 * the list into the skin panel, while buying leaves the graphics alone. Exit goes back to the
 * noted chroma, so the note must follow what is applied.
 */
#include "flow/ChromasSelecter.h"

#include <algorithm>
#include <string>

#include "base/AudioManagerScript.h"
#include "flow/MoveAndAnimateChrome.h"
#include "flow/PlayerChromasPriceIcon.h"
#include "flow/ShopRecords.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedPanelList.h"
#include "state/DiamondsCounter.h"
#include "state/PlayerChromasData.h"
#include "state/RubinsCounter.h"

namespace game {

namespace {

using platform::GameObject;
using platform::Transform;

// A null parent or an index past the last child gives null, so calls can be nested without checks
// between them. The index must not be negative.
Transform* Child(Transform* t, int i) { return t && i < t->childCount() ? t->GetChild(i) : nullptr; }

// Takes `obj` out of its parent's children now and removes it at this frame's removal step, so
// the parent's first child is the next one at once.
void DetachAndDestroy(Transform* obj) {
  if (!obj) return;
  obj->SetParent(nullptr, true);
  GameObject::Destroy(obj->gameObject());
}

}  // namespace

int ChromasSelecter::Skin() const {
  auto* d = shop::Record();
  return d ? d->playerIndexSelected : 0;
}

int ChromasSelecter::PanelCount() const { return scrollRect ? scrollRect->PanelCount() : 0; }

void ChromasSelecter::Start() {
  if (!playerChromasData && GameManager::instance)
    playerChromasData = GameManager::instance->gameObject()->GetComponent<PlayerChromasData>();
  // The listeners hold a reference they can test instead of a bare this, because the list may
  // still notify after this component is gone.
  platform::Ref<ChromasSelecter> self(this);
  if (scrollRect) {
    scrollRect->onPanelChangeStarted.AddListener([self](int) {
      if (!self) return;
      self->CheckIfChromaUnlocked();
      self->CheckArrowBtns();
    });
    scrollRect->onPanelChanged.AddListener([self](int) {
      if (!self) return;
      self->IndexChanged();
      self->CheckIfChromaUnlocked();
      self->CheckArrowBtns();
    });
  }
  UpdateChromas();
  CheckIfChromaUnlocked();
  CheckArrowBtns();
}

void ChromasSelecter::UpdateChromas() {
  if (!playerChromasData) return;
  for (size_t k = 0; k < playerPanels.size(); ++k) {
    const int skin = static_cast<int>(k);
    auto* saved = shop::SavedSkin(skin);
    if (!saved) continue;
    const int c = saved->chromaIndexSelected;
    // Tested before the skin's own unlocked flag, so an unowned choice is reset to 0 even for a
    // locked skin. The panel's graphic is not touched in that case.
    if (!shop::ChromaOwned(skin, c)) {
      saved->chromaIndexSelected = 0;
      continue;
    }
    if (!saved->unlocked || !playerPanels[k] || k >= playerChromasData->playerChromas.size()) continue;
    const auto& items = playerChromasData->playerChromas[k].playerChromasUIProperties;
    if (static_cast<size_t>(c) >= items.size() || !platform::World::HasTemplate(items[static_cast<size_t>(c)].chromaUI))
      continue;
    Transform* holder = Child(&playerPanels[k]->transform(), 1);
    if (!holder) continue;
    // The whole chroma panel is copied for the sake of its graphic. The graphic must move to the
    // holder before the copy is destroyed, or it would go with it.
    GameObject* copy = world().Instantiate(items[static_cast<size_t>(c)].chromaUI, {0.0f, 0.0f});
    Transform* graphic = Child(&copy->transform(), 1);
    if (graphic) {
      // A copy shown from the start stands still: only browsing and wearing animate it.
      if (auto* anim = graphic->gameObject()->GetComponent<MoveAndAnimateChrome>()) anim->SetEnabled(false);
      DetachAndDestroy(Child(holder, 0));
      graphic->SetParent(holder, false);
      graphic->localPosition = {0.0f, 0.0f};
      graphic->localRotation = 0.0f;
      graphic->SetSiblingIndex(0);
    }
    GameObject::Destroy(copy);
  }
}

void ChromasSelecter::SpawnChromasOnClick() {
  // The flag is set here, not in the routine, so a second click in the same frame is already
  // turned away.
  if (open_) return;
  open_ = true;
  StartCoroutine(SpawnChromas(), "SpawnChromas");
}

platform::Routine ChromasSelecter::SpawnChromas() {
  co_await platform::WaitForEndOfFrame();
  if (!scrollRect || !playerChromasData) co_return;
  scrollRect->RemoveAllPanels();
  const int s = Skin();
  if (s < 0 || static_cast<size_t>(s) >= playerChromasData->playerChromas.size()) co_return;
  for (const auto& item : playerChromasData->playerChromas[static_cast<size_t>(s)].playerChromasUIProperties) {
    if (!platform::World::HasTemplate(item.chromaUI)) continue;
    scrollRect->AddPanel(world().Instantiate(item.chromaUI, {0.0f, 0.0f}));
  }
  auto* saved = shop::SavedSkin(s);
  // The saved index may exceed the panels present: 6 with four panels becomes 3. The inner max
  // keeps the upper bound at 0 for an empty list, since clamp needs a low bound no greater than
  // the high one.
  const int chosen = saved ? std::clamp(saved->chromaIndexSelected, 0, std::max(0, PanelCount() - 1)) : 0;
  scrollRect->SetStartingPanel(chosen);
  // Browsing rewrites chromaIndexSelected, so the starting choice is kept separately for
  // ExitBtnPressed.
  if (auto* d = shop::Record()) d->playerChromaLastSelected = scrollRect->TargetedPanel();
  UpdateChromasPrices();
  CheckIfChromaUnlocked();
  CheckArrowBtns();
}

void ChromasSelecter::UpdateChromasPrices() {
  if (!scrollRect || !playerChromasData) return;
  const int s = Skin();
  if (s < 0 || static_cast<size_t>(s) >= playerChromasData->playerChromas.size()) return;
  const auto& items = playerChromasData->playerChromas[static_cast<size_t>(s)].playerChromasUIProperties;
  Transform* list = scrollRect->transform();
  // Stops at the shorter of the panels and the price items, so neither is read past its end.
  for (int i = 0; i < PanelCount() && static_cast<size_t>(i) < items.size(); ++i) {
    Transform* price = Child(Child(list, i), 0);
    if (!price) continue;
    if (shop::ChromaOwned(s, i)) price->gameObject()->SetActive(false);
    Transform* labelObj = Child(price, 0);
    Transform* iconObj = Child(price, 1);
    auto* label = labelObj ? labelObj->gameObject()->GetComponent<platform::Label>() : nullptr;
    auto* icon = iconObj ? iconObj->gameObject()->GetComponent<PlayerChromasPriceIcon>() : nullptr;
    if (!label || !icon) continue;
    label->text = std::to_string(items[static_cast<size_t>(i)].price);
    icon->UpdateIcon(items[static_cast<size_t>(i)].isRuby);
  }
}

void ChromasSelecter::DestroyChromas() {
  if (scrollRect) scrollRect->RemoveAllPanels();
  // A fill still waiting for the end of the frame would otherwise put panels into the closed list.
  StopCoroutine("SpawnChromas");
  open_ = false;
}

void ChromasSelecter::IndexChanged() {
  if (!scrollRect || PanelCount() == 0) return;
  const int t = scrollRect->TargetedPanel();
  // On a locked panel the record is left alone, but the graphic still animates.
  if (auto* saved = shop::SavedSkin(Skin()); saved && shop::ChromaOwned(Skin(), t)) saved->chromaIndexSelected = t;
  AnimateChroma();
}

void ChromasSelecter::AnimateChroma() {
  if (!scrollRect) return;
  const int t = scrollRect->TargetedPanel();
  if (t < 0 || t >= PanelCount()) return;
  Transform* graphic = Child(Child(scrollRect->transform(), t), 1);
  if (!graphic) return;
  if (auto* anim = graphic->gameObject()->GetComponent<MoveAndAnimateChrome>())
    anim->StartMoving({0.0f, 0.0f});
  else
    graphic->gameObject()->AddComponent<MoveAndAnimateChrome>();
}

void ChromasSelecter::ChromaSelected() {
  if (!scrollRect) return;
  const int s = Skin();
  const int p = scrollRect->CurrentPanel();
  auto* saved = shop::SavedSkin(s);
  // Ownership is checked again here, so applying does not depend on the select button having been
  // switched off in time.
  if (!saved || !shop::ChromaOwned(s, p) || s < 0 || static_cast<size_t>(s) >= playerPanels.size() ||
      !playerPanels[static_cast<size_t>(s)])
    return;
  Transform* graphic = Child(Child(scrollRect->transform(), p), 1);
  Transform* holder = Child(&playerPanels[static_cast<size_t>(s)]->transform(), 1);
  // Selected before: the graphic (the object holding the figure) already sits in the skin
  // panel, which shows this chroma; what now follows the price area is not a graphic.
  if (!graphic || graphic->childCount() == 0 || !holder) return;
  DetachAndDestroy(Child(holder, 0));
  // Unlike UpdateChromas, this sets no local position or rotation, so the graphic is not snapped
  // into place ahead of its animation.
  graphic->SetParent(holder, true);
  graphic->SetSiblingIndex(0);
  saved->chromaIndexSelected = p;
  // What the skin panel now shows is what exit keeps.
  if (auto* d = shop::Record()) d->playerChromaLastSelected = p;
  if (auto* anim = graphic->gameObject()->GetComponent<MoveAndAnimateChrome>())
    anim->StartMoving({0.0f, 0.0f});
  else
    graphic->gameObject()->AddComponent<MoveAndAnimateChrome>();
}

void ChromasSelecter::PriceBtnPressed(int panel) {
  auto* d = shop::Record();
  const int s = Skin();
  auto* saved = shop::SavedChroma(s, panel);
  // A negative skin or panel turns into a huge number when cast to size_t, so the size checks here
  // and below reject it too.
  if (!d || !saved || saved->unlocked || !playerChromasData || panel >= PanelCount() ||
      static_cast<size_t>(s) >= playerChromasData->playerChromas.size())
    return;
  const auto& items = playerChromasData->playerChromas[static_cast<size_t>(s)].playerChromasUIProperties;
  if (static_cast<size_t>(panel) >= items.size()) return;
  const auto& e = items[static_cast<size_t>(panel)];
  // A reference into the record, so the subtraction below changes the saved amount itself.
  int& amount = e.isRuby ? d->rubinsCounter : d->diamondsCounter;
  // An exact amount is enough: 50 buys a price of 50 and leaves 0, while 49 is refused before
  // anything is changed.
  if (amount < e.price) {
    // The cast gives both branches one type; pointers to two different counter classes have no
    // common type of their own.
    shop::RefusePurchase(e.isRuby ? static_cast<platform::Component*>(rubinsCounter.get()) : diamondsCounter.get());
    return;
  }
  // Marked first, because the refreshes below ask about ownership again.
  saved->unlocked = true;
  // IndexChanged skipped this panel while it was locked and does not run again without a move, so
  // the choice is saved here. If the list is already heading for another panel, the purchase does
  // not change the choice.
  if (scrollRect && scrollRect->TargetedPanel() == panel)
    if (auto* skin = shop::SavedSkin(s)) skin->chromaIndexSelected = panel;
  UpdateChromasPrices();
  CheckIfChromaUnlocked();
  amount -= e.price;
  if (e.isRuby && rubinsCounter) rubinsCounter->UpdateCounter();
  if (!e.isRuby && diamondsCounter) diamondsCounter->UpdateCounter();
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("Unlocked");
}

void ChromasSelecter::CheckIfChromaUnlocked() {
  // A locked chroma cannot be applied even for the 0.1 s the check waits.
  if (selectBtn && scrollRect && !shop::ChromaOwned(Skin(), scrollRect->TargetedPanel()))
    selectBtn->interactable = false;
  // Restarting the wait means that a move starting and settling within 0.1 s leads to one check,
  // timed from the later call.
  StopCoroutine("CheckIfChromaUnlocked");
  StartCoroutine(CheckIfChromaUnlockedAfter(0.1f), "CheckIfChromaUnlocked");
}

platform::Routine ChromasSelecter::CheckIfChromaUnlockedAfter(float seconds) {
  co_await platform::WaitForSecondsRealtime(seconds);
  // Skin and panel are read after the wait, so the button follows the panel targeted then, not the
  // one at the time of the call.
  if (selectBtn && scrollRect) selectBtn->interactable = shop::ChromaOwned(Skin(), scrollRect->TargetedPanel());
}

void ChromasSelecter::CheckArrowBtns(bool isDelayed) {
  if (isDelayed)
    StartCoroutine(CheckArrowBtnsAfter(0.2f));
  else
    CheckArrowBtns();
}

platform::Routine ChromasSelecter::CheckArrowBtnsAfter(float seconds) {
  co_await platform::WaitForSecondsRealtime(seconds);
  CheckArrowBtns();
}

void ChromasSelecter::CheckArrowBtns() {
  shop::SetArrows(leftArrow.get(), rightArrow.get(), scrollRect ? scrollRect->TargetedPanel() : 0, PanelCount());
}

void ChromasSelecter::ExitBtnPressed() {
  auto* d = shop::Record();
  auto* saved = shop::SavedSkin(Skin());
  if (!d || !saved) return;
  // Opened on 1 and browsed to an owned 3, the record holds 3 and exit puts 1 back. Had 3 been
  // applied, ChromaSelected would have moved the note to 3, and exit would keep it.
  saved->chromaIndexSelected = shop::ChromaOwned(Skin(), d->playerChromaLastSelected) ? d->playerChromaLastSelected : 0;
}

}  // namespace game
