#pragma once
// The chroma list of the skin screen: one panel per colour variant of the worn skin, each with
// its graphic and, while not owned, a price in diamonds or rubies. Browse with swipes or arrows,
// buy, apply one with the select control (its graphic flies into the skin panel with a spin),
// or leave with exit, which restores the chroma worn when the list opened.
//
// Panels: a copy of the chroma's `chromaUI` template; its first child is the price area (the
// price button: first child the price label, second the currency icon), its second child the
// graphic (whose first child is the drawn figure). Skin panels (`playerPanels`): the second
// child holds the shown graphic as its first child.
//
// Only owned chromas are ever written as the skin's chosen one: browsing to a locked panel shows
// it but keeps the last owned choice in the record, so leaving in any way wears something bought.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class Button;
class PagedPanelList;
}  // namespace platform

namespace game {

class DiamondsCounter;
class PlayerChromasData;
class RubinsCounter;

class ChromasSelecter : public platform::Component {
 public:
  /// The chroma list; empty until it opens.
  platform::Ref<platform::PagedPanelList> scrollRect;
  /// Panel templates, prices, currencies. When empty before the first frame, the one beside the
  /// live GameManager is taken.
  platform::Ref<PlayerChromasData> playerChromasData;
  /// The skin panels, in skin order.
  std::vector<platform::Ref<platform::GameObject>> playerPanels;
  platform::Ref<DiamondsCounter> diamondsCounter;
  platform::Ref<RubinsCounter> rubinsCounter;
  /// Applies the browsed chroma; usable only on an owned one.
  platform::Ref<platform::Button> selectBtn;
  platform::Ref<platform::Button> leftArrow;
  platform::Ref<platform::Button> rightArrow;

  /// First-frame hook: the list's notifications are wired (a move starting or settling checks
  /// the select control and the arrows; a settled move is IndexChanged), UpdateChromas(), the
  /// CheckIfChromaUnlocked routine, CheckArrowBtns().
  void Start() override;
  /// Every owned skin panel shows its chosen chroma (a fresh copy of the graphic); a chosen
  /// chroma that is not owned falls back to 0. Locked skins keep the silhouette they have.
  void UpdateChromas();
  /// Opens the list at the end of this frame (SpawnChromas). A second call before the panels
  /// are there, or while they are, does not add a second set.
  void SpawnChromasOnClick();
  /// Timed routine: end of frame; the list is emptied, then filled with one panel per chroma of
  /// the worn skin; it rests on the chosen chroma, which playerChromaLastSelected remembers;
  /// prices, select control and arrows follow.
  platform::Routine SpawnChromas();
  /// Per panel: hides the price of an owned chroma, writes the price and the currency icon.
  /// A panel without those parts is skipped.
  void UpdateChromasPrices();
  /// Empties the list (every panel goes, none is skipped).
  void DestroyChromas();
  /// The list settled on a panel: an owned chroma becomes the chosen one; AnimateChroma().
  void IndexChanged();
  /// The targeted panel's graphic drops and spins (MoveAndAnimateChrome, added when missing).
  void AnimateChroma();
  /// The browsed (owned) chroma replaces the skin panel's graphic, flying in with a spin; it is
  /// the chosen one and the one exit keeps. Nothing when the panel's graphic already went.
  void ChromaSelected();
  /// The price button of panel `panel` was pressed: an owned chroma (or an index out of range)
  /// changes nothing; too little of its currency refuses it (the counter's animation, "Error");
  /// else it is owned and paid, and the select control follows 0.1 s later.
  void PriceBtnPressed(int panel);
  /// Starts a routine: after 0.1 s of real time the select control is usable exactly on an
  /// owned targeted chroma (it is switched off at once on a locked one).
  void CheckIfChromaUnlocked();
  /// The arrows for the targeted panel, after 0.2 s of real time when `isDelayed`.
  void CheckArrowBtns(bool isDelayed);
  void CheckArrowBtns();
  /// The chosen chroma goes back to the one worn when the list opened.
  void ExitBtnPressed();
  /// True from SpawnChromasOnClick until the list is emptied.
  bool IsOpen() const { return open_; }

 private:
  platform::Routine CheckIfChromaUnlockedAfter(float seconds);
  platform::Routine CheckArrowBtnsAfter(float seconds);
  int Skin() const;
  int PanelCount() const;
  bool open_ = false;
};

}  // namespace game
