/*
 * Builds the shop scene from the catalogue and screen data and wires its controls. The skin list,
 * the chroma overlay and the currency counters sit on three canvases, and their parts are handed
 * to PlayerSelecter, PlayerBuy and ChromasSelecter before listeners connect the buttons to them.
 * Chroma panels are not built with the scene: RegisterShopTemplates stores a builder for each skin
 * and chroma pair. Some links are by position, so the order in which children are created matters.
 * DumpShop reads the same components and the game record back as JSON.
 */
#include "scenes/ShopScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flow/BackKeyButtons.h"
#include "flow/ChromaPriceBtn.h"
#include "flow/ChromasSelecter.h"
#include "flow/MoveAndAnimateChrome.h"
#include "flow/PlayerBuy.h"
#include "flow/PlayerChromasPriceIcon.h"
#include "flow/PlayerSelecter.h"
#include "flow/SceneManagerScript.h"
#include "flow/ShopRecords.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedPanelList.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/PathFollower.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VectorFigure.h"
#include "scenes/GameSetup.h"
#include "scenes/HoopSetup.h"
#include "scenes/Palette.h"
#include "scenes/RunPanels.h"
#include "scenes/ShopData.h"
#include "scenes/SpiderLooks.h"
#include "scenes/SurvivalData.h"
#include "scenes/UiLayout.h"
#include "state/DiamondsCounter.h"
#include "state/GameManager.h"
#include "state/RubinsCounter.h"

namespace game {

namespace {

using namespace platform;
using shop_data::ScreenData;

// The template key for one pair: skin 2 with chroma 1 gives "ChromaUI_2_1". The separator keeps
// pairs distinct; without it, skin 1 with chroma 11 and skin 11 with chroma 1 would share a key.
std::string ChromaUiName(int skin, int chroma) {
  return "ChromaUI_" + std::to_string(skin) + "_" + std::to_string(chroma);
}

// A card: the panel's own rect and rounded fill.
GameObject* MakeCard(GameObject* parent, const std::string& name, const shop_data::List& l) {
  Image* card = Ui::MakeImage(parent, name, {0, 0}, l.card, l.cardColor, ImageShape::RoundedRect, l.cardCorner);
  card->outlineColor = l.cardOutline;
  card->outlineWidth = l.cardOutlineWidth;
  return card->gameObject();
}

// "Graphic" (what flies and spins) > "Graph" (what drops) > the spider's parts.
GameObject* MakeGraphic(GameObject* parent, Vec2 at, int skin, int chroma, float scale) {
  // Only the outer object takes the position. The two levels let the spin and the drop each use a
  // transform of their own instead of overwriting one another.
  GameObject* graphic = GameObject::Create("Graphic", &parent->transform());
  graphic->transform().localPosition = at;
  GameObject* graph = GameObject::Create("Graph", &graphic->transform());
  spider_looks::BuildChromaUi(graph, skin, chroma, scale);
  return graphic;
}

VectorFigure* MakeIcon(GameObject* parent, const std::string& name, Vec2 at, const shop_data::Drawing& d, float scale) {
  GameObject* obj = GameObject::Create(name, &parent->transform());
  obj->transform().localPosition = at;
  return obj->AddComponent<VectorFigure>([&](VectorFigure& f) {
    // The shapes are converted on every call, so each icon owns its vector and can be given other
    // shapes without touching the shared drawing.
    f.shapes = shop_data::ToVectorShapes(d.shapes);
    f.unitScale = scale;
  });
}

// A price control: its first child the price, its second the currency icon.
Button* MakePriceButton(GameObject* parent, const shop_data::List& l, const std::string& name, bool ruby) {
  // The layout is shared and const, so the name and text are changed on a copy.
  ui_layout::ButtonLayout b = l.price;
  b.name = name;
  b.text = "";
  Button* button = ui_layout::MakeButton(parent, b);
  ButtonStyle style = ui_layout::Style(b.style);
  // The label must be created before the icon, because BuildChromaPanel fetches the icon as child
  // 1. The font size is the layout's own if it gives one, else the style's.
  Label* price = Ui::MakeLabel(button->gameObject(), "Text", {l.priceTextX, 0}, "0",
                               b.fontSize.value_or(style.fontSize), style.text, TextAlign::Center);
  (void)price;
  MakeIcon(button->gameObject(), "Icon", {l.priceIconX, 0}, ruby ? ScreenData().ruby : ScreenData().diamond,
           l.priceIconSize);
  return button;
}

std::string Replace(std::string text, const std::string& key, const std::string& value) {
  // The search resumes after the inserted value, so a value that contains the key is not expanded
  // again: replacing "a" by "aa" in "ba" gives "baa" and stops. The key must not be empty, since
  // an empty key matches at every position.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

std::string Seconds(float s) {
  const long tenths = std::lround(s * 10.0f);
  const std::string whole = std::to_string(tenths / 10);
  return tenths % 10 ? whole + "." + std::to_string(tenths % 10) : whole;
}

void BuildChromaPanel(GameObject& root, int skin, int chroma) {
  const shop_data::List& l = ScreenData().chromaList;
  const auto& items = shop_data::CatalogueData().chromas;
  // An index outside the catalogue gives a default Chroma, with price 0 in diamonds, so the panel
  // can still be built. The cast turns a negative index into a huge one, which fails the same
  // test.
  const shop_data::Chroma item =
      static_cast<size_t>(chroma) < items.size() ? items[static_cast<size_t>(chroma)] : shop_data::Chroma{};
  root.name = "ChromaPanel_" + std::to_string(chroma);
  // The template supplies the root object, so the card's rect and image are added to it directly;
  // MakeCard would create a child instead.
  root.AddComponent<UiRect>(l.card.x, l.card.y);
  root.AddComponent<Image>([&](Image& i) {
    i.color = l.cardColor;
    i.shape = ImageShape::RoundedRect;
    i.cornerRadius = l.cardCorner;
    i.outlineColor = l.cardOutline;
    i.outlineWidth = l.cardOutlineWidth;
  });
  // 0: the price area, 1: the graphic, then the name.
  Button* price = MakePriceButton(&root, l, l.price.name, item.isRuby);
  price->transform()->localPosition = l.price.at;
  auto* icon = price->transform()->GetChild(1)->gameObject();
  // Both drawings are supplied whatever this item's currency is, the diamond at index 0 and the
  // ruby at index 1. The img field points to the figure that MakePriceButton has already filled
  // with the right one.
  icon->AddComponent<PlayerChromasPriceIcon>([&](PlayerChromasPriceIcon& p) {
    p.sprites[0] = shop_data::ToVectorShapes(ScreenData().diamond.shapes);
    p.sprites[1] = shop_data::ToVectorShapes(ScreenData().ruby.shapes);
    p.img = icon->GetComponent<VectorFigure>();
  });
  auto* buy = price->gameObject()->AddComponent<ChromaPriceBtn>();
  Ref<ChromaPriceBtn> buyRef = buy;
  price->AddListener([buyRef] {
    if (buyRef) buyRef->ChromPriceBtnPressed();
  });
  // The graphic spins in when the list opens, when it is browsed to and when it is worn.
  MakeGraphic(&root, l.figureAt, skin, chroma, l.figureScale)->AddComponent<MoveAndAnimateChrome>([](auto& m) {
    m.moveSpeed = ScreenData().chromaMoveSpeed;
    m.graphPositionOffset = ScreenData().chromaDrop;
    m.startRotationSpeed = ScreenData().chromaSpinSpeed;
  });
  ui_layout::LabelLayout name = l.name;
  name.name = "Name";
  // Each look has its own name (a skin's chromas differ from skin to skin); the catalogue's is
  // the fallback.
  name.text = item.name;
  const spider_looks::Looks& looks = spider_looks::LooksData();
  // The tests run from left to right, so each index is checked before it is used: first the skin,
  // then the chroma within that skin, then whether the look has a name at all. If one fails, the
  // catalogue name stays.
  if (static_cast<size_t>(skin) < looks.skins.size() &&
      static_cast<size_t>(chroma) < looks.skins[static_cast<size_t>(skin)].chromas.size() &&
      !looks.skins[static_cast<size_t>(skin)].chromas[static_cast<size_t>(chroma)].name.empty())
    name.text = looks.skins[static_cast<size_t>(skin)].chromas[static_cast<size_t>(chroma)].name;
  ui_layout::MakeLabel(&root, name);
}

// The four vectors run in parallel: entry i of each belongs to skin i of the catalogue. The raw
// pointers serve construction only as far as listeners are concerned, since those keep Refs made
// from them.
struct SkinScreen {
  PagedPanelList* list = nullptr;
  std::vector<Ref<GameObject>> panels;
  std::vector<Ref<GameObject>> holders;
  std::vector<Ref<GameObject>> prices;
  std::vector<Button*> priceButtons;
};

SkinScreen BuildSkinList(GameObject* root) {
  SkinScreen out;
  const shop_data::Screen& screen = ScreenData();
  const shop_data::List& l = screen.skinList;
  out.list = Ui::MakePagedList(root, "SkinList", l.at, l.size);
  const auto& skins = shop_data::CatalogueData().skins;
  const float sliceSeconds = survival_data::PowerUpsData().shieldSeconds;
  // Panels are added in catalogue order, so a panel's place in the list is also its skin index.
  // The price listeners and the selecter's holders use the same numbering.
  for (size_t i = 0; i < skins.size(); ++i) {
    const int skin = static_cast<int>(i);
    GameObject* panel = MakeCard(out.list->gameObject(), "SkinPanel_" + std::to_string(i), l);
    // 0: the texts, 1: the holder of the shown graphic, 2: the price.
    GameObject* info = GameObject::Create("Info", &panel->transform());
    ui_layout::LabelLayout name = l.name;
    name.name = "Name";
    name.text = skins[i].name;
    ui_layout::MakeLabel(info, name);
    std::string kind;
    // Finds the data-file name of the enum value, because the power-up texts are keyed by name.
    // PowerUp::Slice, for example, looks up the entry "Slice".
    for (const auto& n : Names(skins[i].powerUp))
      if (n.value == skins[i].powerUp) kind = n.name;
    // A kind without an entry is allowed. The lookup uses find because the map is const, and the
    // card then simply gets no power-up lines.
    auto text = screen.powerUps.find(kind);
    if (text != screen.powerUps.end()) {
      ui_layout::LabelLayout power = l.detail;
      power.name = "PowerUp";
      power.text = text->second.name;
      ui_layout::MakeLabel(info, power);
      if (!text->second.does.empty()) {
        ui_layout::LabelLayout does = l.detail2;
        does.name = "PowerUpDoes";
        does.text = Replace(text->second.does, "{seconds}", Seconds(sliceSeconds));
        ui_layout::MakeLabel(info, does);
      }
    }
    GameObject* holder = GameObject::Create("Holder", &panel->transform());
    holder->transform().localPosition = l.figureAt;
    // The follower sits on the holder, so the graphic inside it travels along the path while the
    // card, its texts and its price stay where they are.
    holder->AddComponent<PathFollower>([&](PathFollower& f) {
      f.speed = screen.pathSpeed;
      f.faceMotion = false;
    });
    // Every card starts with chroma 0, without consulting the saved choice at this point.
    MakeGraphic(holder, {0, 0}, skin, 0, l.figureScale);
    // Skins have no currency field and their prices are in diamonds, so the ruby flag is fixed to
    // false.
    Button* price = MakePriceButton(panel, l, "SkinPriceButton_" + std::to_string(i), false);
    price->transform()->localPosition = l.price.at;
    out.panels.emplace_back(panel);
    out.holders.emplace_back(holder);
    out.prices.emplace_back(price->gameObject());
    out.priceButtons.push_back(price);
  }
  return out;
}

// The number of one currency beside its icon, pulsing at every refresh.
template <class Counter>
Counter* BuildCounter(GameObject* parent, const std::string& name, const shop_data::Counter& c,
                      const shop_data::Drawing& icon) {
  // Two types called Counter meet here: the template parameter is the component to add, which must
  // have text and anim members, while shop_data::Counter holds only the layout.
  GameObject* obj = GameObject::Create(name, &parent->transform());
  obj->transform().localPosition = c.at;
  obj->AddComponent<UiRect>(c.size.x, c.size.y);
  MakeIcon(obj, "Icon", {c.iconX, 0}, icon, c.iconSize);
  Label* label = Ui::MakeLabel(obj, "Amount", {c.textX, 0}, "0", c.textSize, palette::kText, TextAlign::Left);
  // The component and the pulse both go on the label's object rather than on the parent, so the
  // icon beside the number is not part of the animation.
  auto* counter = label->gameObject()->AddComponent<Counter>();
  counter->text = label;
  counter->anim = hoop_setup::AddCounterPulse(label->gameObject());
  return counter;
}

}  // namespace

// Registers one template for each pair, so 3 skins with 4 chromas would give 12. No panel is built
// here; only the builders are stored.
void RegisterShopTemplates() {
  const auto& catalogue = shop_data::CatalogueData();
  for (size_t s = 0; s < catalogue.skins.size(); ++s)
    for (size_t c = 0; c < catalogue.chromas.size(); ++c) {
      const int skin = static_cast<int>(s), chroma = static_cast<int>(c);
      // The indices are captured by value because the builder can run long after these loops have
      // ended.
      World::RegisterTemplate(ChromaUiName(skin, chroma),
                              [skin, chroma](GameObject& root) { BuildChromaPanel(root, skin, chroma); });
    }
}

// The order of the steps matters. The game manager comes first, then the controls, then the
// components that hold pointers to those controls, and last the listeners that call the
// components.
void BuildShopScene() {
  // The catalogues are the live game manager's: the components take them before the first frame.
  setup::BuildGameManager();
  const shop_data::Screen& screen = ScreenData();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>()->backgroundColor = palette::kNight;
  GameObject::Create("SceneManager")->AddComponent<SceneManagerScript>();

  // The skin screen.
  Canvas* canvas = Ui::MakeCanvas("Shop", 10);
  GameObject* root = canvas->gameObject();
  ui_layout::MakeLabels(root, screen.skins);
  SkinScreen skins = BuildSkinList(root);
  // Looks up a button's layout by name and creates it under the given parent, so each name passed
  // below must exist in that layout.
  auto button = [&](GameObject* parent, const ui_layout::PanelLayout& layout, const char* name) {
    return ui_layout::MakeButton(parent, ui_layout::ButtonOf(layout, name));
  };
  Button* back = button(root, screen.skins, "BackButton");
  Button* left = button(root, screen.skins, "LeftArrow");
  Button* right = button(root, screen.skins, "RightArrow");
  Button* plus = button(root, screen.skins, "ChromasButton");
  Button* play = button(root, screen.skins, "PlayButton");
  Button* survival = button(root, screen.skins, "SurvivalButton");

  // The chroma list, over the skin screen.
  Canvas* chromaCanvas = Ui::MakeCanvas("Chromas", 20);
  // The position {540, 960} is half of 1080 by 1920, which puts the panel's origin at the canvas
  // centre. The chroma layout measures its positions from there.
  PanelGroup* chromaPanel = Ui::MakePanel(chromaCanvas->gameObject(), "ChromaPanel", {540, 960}, {1080, 1920});
  GameObject* chromaRoot = chromaPanel->gameObject();
  // Created before the other children so that it lies behind them. As a raycast target it takes
  // the presses that miss the chroma controls, which would otherwise reach the skin screen
  // underneath.
  Ui::MakeImage(chromaRoot, "Dim", {0, 0}, {1080, 1920}, screen.dim, ImageShape::Rect)->raycastTarget = true;
  ui_layout::MakeLabels(chromaRoot, screen.chromas);
  PagedPanelList* chromaList =
      Ui::MakePagedList(chromaRoot, "ChromaList", screen.chromaList.at, screen.chromaList.size);
  Button* chromaLeft = button(chromaRoot, screen.chromas, "ChromaLeftArrow");
  Button* chromaRight = button(chromaRoot, screen.chromas, "ChromaRightArrow");
  Button* select = button(chromaRoot, screen.chromas, "SelectButton");
  Button* exit = button(chromaRoot, screen.chromas, "ExitButton");
  // Starts hidden; the ChromasButton listener below activates it.
  chromaRoot->SetActive(false);

  // The currencies, above both.
  Canvas* top = Ui::MakeCanvas("ShopCounters", 30);
  // This canvas has order 30, above 10 for the skins and 20 for the chromas, so the amounts stay
  // visible while the chroma list is open.
  auto* diamonds = BuildCounter<DiamondsCounter>(top->gameObject(), "Diamonds", screen.diamonds, screen.diamond);
  auto* rubies = BuildCounter<RubinsCounter>(top->gameObject(), "Rubies", screen.rubies, screen.ruby);
  Animator* transition = BuildTransitionImage();

  GameObject* shopObject = GameObject::Create("Shop");
  auto* selecter = shopObject->AddComponent<PlayerSelecter>([&](PlayerSelecter& s) {
    s.scrollRect = skins.list;
    s.playBtn = play;
    s.survivalBtn = survival;
    s.plusChromasBtn = plus->gameObject();
    s.leftArrow = left;
    s.rightArrow = right;
    // The selecter gets the holders, not the whole cards, because the holders carry the path
    // followers. The ChromasSelecter below gets the cards instead.
    s.players = skins.holders;
    s.pathPlay = screen.playPath.ToCanvas();
    s.pathSurvival = screen.survivalPath.ToCanvas();
  });
  auto* buy = shopObject->AddComponent<PlayerBuy>([&](PlayerBuy& b) {
    b.scrollRect = skins.list;
    b.playerPricesBtn = skins.prices;
    b.playerSelecter = selecter;
    b.diamondsCounter = diamonds;
  });
  // The two components refer to each other, so this link can be set only once both exist.
  selecter->playerBuy = buy;
  auto* chromas = shopObject->AddComponent<ChromasSelecter>([&](ChromasSelecter& c) {
    c.scrollRect = chromaList;
    c.playerPanels = skins.panels;
    // This is the same counter that PlayerBuy received, so skin and chroma purchases refer to a
    // single diamond display.
    c.diamondsCounter = diamonds;
    c.rubinsCounter = rubies;
    c.selectBtn = select;
    c.leftArrow = chromaLeft;
    c.rightArrow = chromaRight;
  });

  // Wiring.
  for (size_t i = 0; i < skins.priceButtons.size(); ++i) {
    Ref<PlayerBuy> buyRef = buy;
    // The index is copied into each listener, so every price button keeps the number of its own
    // skin.
    skins.priceButtons[i]->AddListener([buyRef, i] {
      if (buyRef) buyRef->PriceBtnPressed(static_cast<int>(i));
    });
  }
  Ref<PagedPanelList> listRef = skins.list, chromaListRef = chromaList;
  left->AddListener([listRef] {
    if (listRef) listRef->PreviousPanel();
  });
  right->AddListener([listRef] {
    if (listRef) listRef->NextPanel();
  });
  chromaLeft->AddListener([chromaListRef] {
    if (chromaListRef) chromaListRef->PreviousPanel();
  });
  chromaRight->AddListener([chromaListRef] {
    if (chromaListRef) chromaListRef->NextPanel();
  });

  Ref<ChromasSelecter> chromasRef = chromas;
  Ref<GameObject> chromaRootRef = chromaRoot;
  plus->AddListener([chromasRef, chromaRootRef] {
    // The IsOpen test stops a repeated press from spawning a second set of panels over the first.
    if (!chromasRef || !chromaRootRef || chromasRef->IsOpen()) return;
    // The root is activated before spawning, so the new panels appear under an active parent.
    chromaRootRef->SetActive(true);
    chromasRef->SpawnChromasOnClick();
  });
  // Shared by the select and exit buttons. It captures Refs by value, so copies stay usable after
  // this function returns, and it removes the panels before hiding their root.
  auto close = [chromasRef, chromaRootRef] {
    if (chromasRef) chromasRef->DestroyChromas();
    if (chromaRootRef) chromaRootRef->SetActive(false);
  };
  select->AddListener([chromasRef, close] {
    // The choice has to be taken before close runs, because close destroys the chroma panels.
    if (chromasRef) chromasRef->ChromaSelected();
    close();
  });
  exit->AddListener([chromasRef, close] {
    if (chromasRef) chromasRef->ExitBtnPressed();
    close();
  });

  // Leaving: every control goes off at once, so one press leaves once.
  std::vector<Ref<Button>> controls = {back, left, right, plus, play, survival};
  // The price buttons join the list so that nothing can be bought once the player has started to
  // leave.
  for (Button* b : skins.priceButtons) controls.emplace_back(b);
  Ref<Animator> transitionRef = transition;
  // Locks the skin screen and then starts the white fade after coverAfter seconds. It owns copies
  // of all its Refs and skips those that have become empty, since it runs long after the scene was
  // built.
  auto leave = [controls, listRef, transitionRef](float coverAfter) {
    for (const Ref<Button>& b : controls)
      if (b) b->interactable = false;
    // The list is locked separately from the arrows; otherwise a swipe could still change the page
    // during the exit.
    if (listRef) listRef->interactable = false;
    Tweens::DelayedCall(
        coverAfter,
        [transitionRef] {
          if (transitionRef) transitionRef->Play("WhiteImageFadeIn");
        },
        true);
  };
  // Play and Survival wait this long before the cover starts, which leaves the spider time to move
  // along its path. Back has no such walk, so it covers at once and passes the time to the menu
  // transition instead.
  const float walk = ui_layout::UiData().panels.transitionIn;
  Ref<PlayerSelecter> selecterRef = selecter;
  play->AddListener([selecterRef, leave, walk] {
    // The motion starts first, then the controls are locked, then the scene load is requested. The
    // Survival listener keeps the same order and differs only in the name it passes and the scene
    // it loads.
    if (selecterRef) selecterRef->AnimateSelectedPlayer("Play");
    leave(walk);
    if (SceneManagerScript::instance) SceneManagerScript::instance->LoadGameScene();
  });
  survival->AddListener([selecterRef, leave, walk] {
    if (selecterRef) selecterRef->AnimateSelectedPlayer("Survival");
    leave(walk);
    if (SceneManagerScript::instance) SceneManagerScript::instance->LoadSurvivalScene();
  });
  back->AddListener([leave, walk] {
    // A delay of zero starts the cover without waiting, as no spider walks out on the way back to
    // the menu.
    leave(0.0f);
    if (SceneManagerScript::instance) SceneManagerScript::instance->LoadMenuSceneTransition(walk);
  });
  // Escape and Back close the chroma list when it is open, else go back to the menu.
  shopObject->AddComponent<BackKeyButtons>()->buttons = {exit, back};
}

// Reports the shop's state as JSON without changing it. Buttons are described by whether they can
// be pressed, and prices by whether they are active.
nlohmann::ordered_json DumpShop() {
  World& world = World::Current();
  auto* selecter = world.FindObjectOfType<PlayerSelecter>();
  auto* buy = world.FindObjectOfType<PlayerBuy>();
  auto* chromas = world.FindObjectOfType<ChromasSelecter>();
  // Without a selecter or a game manager there is nothing to describe, so the result is a JSON
  // null rather than an object with gaps.
  if (!selecter || !GameManager::instance) return nullptr;
  using nlohmann::ordered_json;
  const auto& d = GameManager::instance->gameManagerData;
  // An empty Ref counts as not usable, so the key is still written, with the value false.
  auto usable = [](const Ref<Button>& b) { return b && b->IsInteractable(); };
  ordered_json j;
  j["targetedPanel"] = selecter->TargetedPanel();
  j["playerIndexSelected"] = d.playerIndexSelected;
  const auto* worn = shop::SavedSkin(d.playerIndexSelected);
  // A skin with no saved record is reported as wearing chroma 0.
  j["chromaIndexSelected"] = worn ? worn->chromaIndexSelected : 0;
  j["playerChromaLastSelected"] = d.playerChromaLastSelected;
  ordered_json owned = ordered_json::array(), prices = ordered_json::array();
  for (size_t i = 0; i < selecter->players.size(); ++i) owned.push_back(shop::SkinOwned(static_cast<int>(i)));
  // Without a PlayerBuy the array stays empty, but "pricesShown" is still written below.
  if (buy)
    for (const auto& p : buy->playerPricesBtn) prices.push_back(p && p->activeInHierarchy());
  j["owned"] = owned;
  j["play"] = usable(selecter->playBtn);
  j["survival"] = usable(selecter->survivalBtn);
  j["chromas"] = selecter->plusChromasBtn && selecter->plusChromasBtn->activeInHierarchy();
  j["left"] = usable(selecter->leftArrow);
  j["right"] = usable(selecter->rightArrow);
  j["pricesShown"] = prices;
  if (chromas) {
    ordered_json list;
    const int panels = chromas->scrollRect ? chromas->scrollRect->PanelCount() : 0;
    list["open"] = chromas->IsOpen();
    list["panels"] = panels;
    // With no panels the target is -1, which cannot be mistaken for the first page, 0.
    list["targetedPanel"] = chromas->scrollRect && panels > 0 ? chromas->scrollRect->TargetedPanel() : -1;
    ordered_json cOwned = ordered_json::array(), cPrices = ordered_json::array();
    const int skin = d.playerIndexSelected;
    // Counts through the saved record until it returns null, not through the panels. The "owned"
    // list can therefore have entries while "pricesShown" is empty because no chroma panels exist.
    for (int i = 0; const auto* c = shop::SavedChroma(skin, i); ++i) cOwned.push_back(c->unlocked);
    for (int i = 0; i < panels; ++i) {
      Transform* panel = chromas->scrollRect->transform()->GetChild(i);
      // Child 0 is the price button, which BuildChromaPanel creates first. Its own active flag is
      // read, so a hidden parent does not change the answer, unlike the skin prices above, which
      // use activeInHierarchy.
      cPrices.push_back(panel->childCount() > 0 && panel->GetChild(0)->gameObject()->activeSelf());
    }
    list["owned"] = cOwned;
    list["pricesShown"] = cPrices;
    list["select"] = usable(chromas->selectBtn);
    list["left"] = usable(chromas->leftArrow);
    list["right"] = usable(chromas->rightArrow);
    j["chromaList"] = list;
  }
  return j;
}

}  // namespace game
