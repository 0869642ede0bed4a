// The shop driven as a finger drives it, from prepared saves: buying a skin with the diamonds it
// costs (and the background saving it), refusals with "Error" and the counter's pulse, a ruby
// chroma that diamonds cannot buy, the chroma list's select and exit, and every way of leaving
// with a locked skin or chroma in view wearing only what was bought.
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/AudioManagerScript.h"
#include "flow/ChromasSelecter.h"
#include "flow/PlayerBuy.h"
#include "flow/PlayerSelecter.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedPanelList.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VectorFigure.h"
#include "scenes/ShopScene.h"
#include "scenes/SpiderLooks.h"
#include "state/GameManager.h"
#include "support/Files.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

using nlohmann::json;
using platform::Color;
using platform::VectorFigure;

// Fixture for the shop tests. Each test writes its save files before the scene opens, so the shop
// starts from that record, then acts through taps or direct calls and reads the outcome from the
// state dump, the live record or the files on disk.
class Shop : public RealScene {
 protected:
  void Save(const std::string& file, const std::string& text) { std::ofstream(saves / file) << text; }
  void OpenShop(const std::string& record) {
    Save("GameManagerData.json", record);
    Open("ShopScene");
    Seconds(0.6f);  // the list has arrived, the counters' first pulse is over
  }
  // Resolves a path in two steps: the first segment is looked up by name in the scene, the rest
  // from that object's transform, so "Shop/RightArrow" finds Shop and then its RightArrow. A name
  // without a slash goes straight to the scene lookup. A miss at either step gives null, which
  // callers must expect.
  static GameObject* Object(const std::string& path) {
    if (path.find('/') == std::string::npos) return GameObject::Find(path);
    GameObject* root = GameObject::Find(path.substr(0, path.find('/')));
    platform::Transform* t = root ? root->transform().Find(path.substr(path.find('/') + 1)) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  /// A finger's tap at the control's canvas place; returns the sounds of the frame it clicks.
  std::vector<std::string> TapAt(const std::string& path) {
    GameObject* control = Object(path);
    EXPECT_NE(control, nullptr) << path;
    if (!control) return {};
    platform::Vec2 at = platform::Ui::CanvasPosition(*control);
    std::string xy = std::to_string(at.x) + " " + std::to_string(at.y);
    Play({"0 down " + xy, "3 up " + xy});
    // Four steps cover script frames 0 to 3, so the world stops on the frame of the release. The
    // sounds have to be read here, before the settling wait below, because the list holds one
    // frame's plays.
    Step(4);
    std::vector<std::string> sounds;
    for (const game::SoundPlay& p : game::AudioManagerScript::PlaysThisFrame()) sounds.push_back(p.name);
    Seconds(0.4f);  // a list move settles
    return sounds;
  }
  json Dump() const { return game::DumpShop(); }
  game::GameManager::GameManagerData& Record() const { return game::GameManager::instance->gameManagerData; }
  // Parsing runs with exceptions off: malformed text gives a discarded value, for which is_array()
  // and is_object() are false, so a test can assert on it instead of being thrown out.
  json SavedFile(const std::string& name) const { return json::parse(support::ReadFile(saves / name), nullptr, false); }
  static bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  static VectorFigure* PartOf(int skin, const std::string& part) {
    GameObject* o = Object("Shop/SkinList/SkinPanel_" + std::to_string(skin) + "/Holder/Graphic/Graph/" + part);
    return o ? o->GetComponent<VectorFigure>() : nullptr;
  }
  // A counter that is not found, or has no animation player, reads as not pulsing.
  static bool Pulsing(const std::string& counter) {
    GameObject* o = Object("ShopCounters/" + counter + "/Amount");
    auto* anim = o ? o->GetComponent<platform::AnimationPlayer>() : nullptr;
    return anim && anim->isPlaying();
  }
};

// The balance equals the price, so 150 - 150 must leave exactly 0; the refusal test below starts
// one diamond short.
TEST_F(Shop, TapsBuySkinOneForExactlyItsPriceAndTheBackgroundSavesIt) {
  OpenShop(R"({"isFirstTimePlaying": false, "diamondsCounter": 150})");
  EXPECT_EQ(Dump()["pricesShown"], json::parse("[false, true, true, true, true, true]"));
  TapAt("Shop/RightArrow");
  json d = Dump();
  EXPECT_EQ(d["targetedPanel"], 1);
  // The panel in view and the worn skin are separate values: browsing moved the first to 1, while
  // the second waits for the purchase.
  EXPECT_EQ(d["playerIndexSelected"], 0) << "a locked skin is never the worn one";
  EXPECT_FALSE(d["play"]);
  EXPECT_FALSE(d["survival"]);
  EXPECT_FALSE(d["chromas"]);
  EXPECT_TRUE(d["left"]);
  EXPECT_TRUE(d["right"]);

  std::vector<std::string> sounds = TapAt("Shop/SkinList/SkinPanel_1/SkinPriceButton_1");
  EXPECT_TRUE(Contains(sounds, "ComboCollected"));
  d = Dump();
  EXPECT_EQ(d["owned"][1], true);
  EXPECT_EQ(Record().diamondsCounter, 0);
  EXPECT_EQ(d["playerIndexSelected"], 1);
  EXPECT_TRUE(d["play"]);
  EXPECT_TRUE(d["chromas"]);
  EXPECT_EQ(d["pricesShown"][1], false);
  EXPECT_EQ(Object("ShopCounters/Diamonds/Amount")->GetComponent<platform::Label>()->text, "0");
  EXPECT_NE(PartOf(1, "Abdomen")->color, Color::Black()) << "a bought skin shows its colours";

  Play({"0 background"});
  Step(3);
  json skins = SavedFile("PlayerSkinsData.json");
  json record = SavedFile("GameManagerData.json");
  // Asserted, not just expected, because the lines below index into both values.
  ASSERT_TRUE(skins.is_array() && record.is_object());
  EXPECT_EQ(skins[1]["unlocked"], true);
  EXPECT_EQ(record["diamondsCounter"], 0);
  EXPECT_EQ(record["playerIndexSelected"], 1);
}

TEST_F(Shop, TooFewDiamondsSayErrorPulseTheCounterAndChangeNothing) {
  OpenShop(R"({"isFirstTimePlaying": false, "diamondsCounter": 149})");
  TapAt("Shop/RightArrow");
  // A baseline: the opening pulse is over by now, so a pulse seen later comes from the refused
  // purchase.
  EXPECT_FALSE(Pulsing("Diamonds"));
  std::vector<std::string> sounds = TapAt("Shop/SkinList/SkinPanel_1/SkinPriceButton_1");
  EXPECT_TRUE(Contains(sounds, "Error"));
  EXPECT_FALSE(Dump()["owned"][1]);
  EXPECT_EQ(Record().diamondsCounter, 149);
  EXPECT_EQ(Dump()["pricesShown"][1], true);
  // The pulse runs 0.3 s from the press (the tap helper waited 0.4 s): press again and look.
  Play({"0 down 0 0"});
  auto* buy = world->FindObjectOfType<game::PlayerBuy>();
  // Calling the handler directly avoids the tap helper's settling wait; one frame later the 0.3 s
  // pulse must still be running.
  buy->PriceBtnPressed(1);
  Step(1);
  EXPECT_TRUE(Pulsing("Diamonds"));
}

// Covers the moment when the list's target and the pressed button disagree: the purchase must
// follow the button's own index, and pressing for a skin already owned must cost nothing.
TEST_F(Shop, AButtonBuysItsOwnPanelNeverTheOneASwipeHeadsForNorAnOwnedOneTwice) {
  OpenShop(R"({"isFirstTimePlaying": false, "diamondsCounter": 400})");
  TapAt("Shop/RightArrow");
  auto* list = world->FindObjectOfType<game::PlayerSelecter>()->scrollRect.get();
  list->GoToPanel(2);  // a swipe has just sent the list on
  // Click() acts on the button itself, so the result does not depend on where the moving list has
  // carried it on the canvas.
  Object("Shop/SkinList/SkinPanel_1/SkinPriceButton_1")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(Dump()["owned"][1]);
  EXPECT_FALSE(Dump()["owned"][2]);
  // 400 - 150 = 250, one price taken. The same figure is checked again after the second press,
  // where another charge would leave 100.
  EXPECT_EQ(Record().diamondsCounter, 250);
  EXPECT_EQ(Record().playerIndexSelected, 0) << "the bought skin was not the one in view";
  // An owned skin's button (hidden, or pressed by a script) charges nothing.
  world->FindObjectOfType<game::PlayerBuy>()->PriceBtnPressed(1);
  EXPECT_EQ(Record().diamondsCounter, 250);
}

TEST_F(Shop, EveryOwnedSkinShowsItsOwnColoursAndLockedOnesAreBlackFromTheFirstFrame) {
  Save("PlayerSkinsData.json",
       R"([{"unlocked":true,"chromaIndexSelected":0},{"unlocked":true,"chromaIndexSelected":0},)"
       R"({"unlocked":true,"chromaIndexSelected":0},{"unlocked":false,"chromaIndexSelected":0},)"
       R"({"unlocked":false,"chromaIndexSelected":0},{"unlocked":false,"chromaIndexSelected":0}])");
  Save("GameManagerData.json", R"({"isFirstTimePlaying": false})");
  Open("ShopScene");
  // One frame and no settling wait, since the colours must be right at once and not after some
  // later refresh. This is also why the scene is opened directly here and not through OpenShop.
  Step(1);
  for (const char* part : {"Legs", "Abdomen", "Head", "Eyes"}) {
    EXPECT_EQ(PartOf(3, part)->color, Color::Black()) << part;
    EXPECT_EQ(PartOf(5, part)->color, Color::Black()) << part;
  }
  const Color skin0 = PartOf(0, "Abdomen")->color, skin2 = PartOf(2, "Abdomen")->color;
  EXPECT_NE(skin2, Color::Black());
  EXPECT_NE(skin2, skin0) << "skin 2 has its own colour, not skin 0's";
  // Compares two parts within one skin, which would catch a single colour being painted over the
  // whole figure.
  EXPECT_NE(PartOf(2, "Legs")->color, PartOf(2, "Abdomen")->color) << "each part keeps its own";
}

TEST_F(Shop, ARubyChromaIsNotBoughtWithDiamondsAndADiamondOneIsThenWornAfterSelect) {
  OpenShop(R"({"isFirstTimePlaying": false, "diamondsCounter": 500, "rubinsCounter": 0})");
  TapAt("Shop/ChromasButton");
  // This is a copy taken at this moment, so it has to be fetched again after every tap that
  // changes the list.
  json list = Dump()["chromaList"];
  EXPECT_EQ(list["panels"], 4);
  EXPECT_EQ(list["pricesShown"], json::parse("[false, true, true, true]"));
  // Each chroma panel is named after its own look.
  EXPECT_EQ(Object("Chromas/ChromaPanel/ChromaList/ChromaPanel_1/Name")->GetComponent<platform::Label>()->text,
            game::spider_looks::LooksData().skins[0].chromas[1].name);
  EXPECT_FALSE(list["left"]);
  EXPECT_TRUE(list["right"]);
  // Three moves from panel 0 reach panel 3, the last of four, where the right arrow must go and
  // the left one must show.
  for (int i = 0; i < 3; ++i) TapAt("Chromas/ChromaPanel/ChromaRightArrow");
  list = Dump()["chromaList"];
  EXPECT_EQ(list["targetedPanel"], 3);
  EXPECT_TRUE(list["left"]);
  EXPECT_FALSE(list["right"]);
  EXPECT_FALSE(list["select"]);
  EXPECT_EQ(Dump()["chromaIndexSelected"], 0) << "a locked chroma is never the worn one";

  std::vector<std::string> sounds = TapAt("Chromas/ChromaPanel/ChromaList/ChromaPanel_3/ChromaPriceButton");
  EXPECT_TRUE(Contains(sounds, "Error"));
  // The 500 diamonds stay untouched: this chroma is priced in rubies, of which the record holds 0.
  EXPECT_EQ(Record().diamondsCounter, 500);
  EXPECT_FALSE(Dump()["chromaList"]["owned"][3]);

  TapAt("Chromas/ChromaPanel/ChromaLeftArrow");
  TapAt("Chromas/ChromaPanel/ChromaLeftArrow");
  sounds = TapAt("Chromas/ChromaPanel/ChromaList/ChromaPanel_1/ChromaPriceButton");
  EXPECT_TRUE(Contains(sounds, "Unlocked"));
  // 500 - 40 = 460: the diamond chroma's price, taken once.
  EXPECT_EQ(Record().diamondsCounter, 460);
  list = Dump()["chromaList"];
  EXPECT_TRUE(list["owned"][1]);
  EXPECT_EQ(list["pricesShown"][1], false);
  EXPECT_TRUE(list["select"]);
  // Buying the chroma in view already makes it the worn one, before Select is pressed.
  EXPECT_EQ(Dump()["chromaIndexSelected"], 1);

  TapAt("Chromas/ChromaPanel/SelectButton");
  list = Dump()["chromaList"];
  EXPECT_FALSE(list["open"]);
  EXPECT_EQ(list["panels"], 0);
  EXPECT_EQ(GameObject::Find("ChromaPanel_2"), nullptr) << "every panel went, none skipped";
  EXPECT_EQ(GameObject::Find("ChromaPanel_3"), nullptr);
  EXPECT_EQ(Dump()["chromaIndexSelected"], 1);
  // One child means the new look replaced the old one in the holder and was not stacked on top of
  // it.
  EXPECT_EQ(Object("Shop/SkinList/SkinPanel_0/Holder")->transform().childCount(), 1);

  // Open again and leave with exit: the chroma the skin panel shows stays the worn one.
  TapAt("Shop/ChromasButton");
  EXPECT_EQ(Dump()["chromaList"]["targetedPanel"], 1);
  EXPECT_EQ(Dump()["playerChromaLastSelected"], 1);
  TapAt("Chromas/ChromaPanel/ChromaRightArrow");
  TapAt("Chromas/ChromaPanel/ExitButton");
  // The right arrow had moved the view to chroma 2, which was never bought, so leaving must fall
  // back to chroma 1.
  EXPECT_EQ(Dump()["chromaIndexSelected"], 1);
}

TEST_F(Shop, OpeningTwiceAddsOneSetAndSelectingTheSamePanelTwiceKeepsTheLook) {
  Save("PlayerChromasData.json", R"([{"playerChromasUIProperties":[{"unlocked":true},{"unlocked":true},)"
                                 R"({"unlocked":false},{"unlocked":false}]}])");
  OpenShop(R"({"isFirstTimePlaying": false})");
  EXPECT_TRUE(world->ui().Press("ChromasButton"));
  // The second press comes with no frame in between. Its result is not checked, as the button may
  // refuse it; what matters is the panel count below, which a repeated opening would raise above
  // 4.
  world->ui().Press("ChromasButton");
  auto* chromas = world->FindObjectOfType<game::ChromasSelecter>();
  chromas->SpawnChromasOnClick();
  Step(2);
  chromas->SpawnChromasOnClick();
  Step(2);
  EXPECT_EQ(Dump()["chromaList"]["panels"], 4);

  TapAt("Chromas/ChromaPanel/ChromaRightArrow");
  chromas->ChromaSelected();
  // Two selections in the same frame: the second must not remove the look that the first put in
  // place.
  chromas->ChromaSelected();
  Step(2);
  GameObject* holder = Object("Shop/SkinList/SkinPanel_0/Holder");
  // Zero children would mean the look was lost, two that it was doubled. It is an assertion
  // because the next line takes child 0.
  ASSERT_EQ(holder->transform().childCount(), 1) << "the look is still there";
  EXPECT_EQ(holder->transform().GetChild(0)->gameObject()->name, "Graphic");
  EXPECT_EQ(Dump()["chromaIndexSelected"], 1);
}

TEST_F(Shop, LeavingInAnyWayWithSomethingLockedInViewWearsWhatWasBought) {
  OpenShop(R"({"isFirstTimePlaying": false, "diamondsCounter": 0})");
  // A locked chroma in view, then the background: the saves hold the owned chroma.
  TapAt("Shop/ChromasButton");
  TapAt("Chromas/ChromaPanel/ChromaRightArrow");
  TapAt("Chromas/ChromaPanel/ChromaRightArrow");
  Play({"0 background", "2 foreground"});
  Step(4);
  // Chroma 2 was in view and locked when the background event came, so the file must name chroma
  // 0, the owned one.
  EXPECT_EQ(SavedFile("PlayerSkinsData.json")[0]["chromaIndexSelected"], 0);
  // Escape closes the list (exit), a second Escape leaves for the menu: on a locked skin.
  Play({"0 key escape"});
  Step(3);
  EXPECT_FALSE(Dump()["chromaList"]["open"]);
  TapAt("Shop/RightArrow");
  TapAt("Shop/RightArrow");
  EXPECT_EQ(Dump()["targetedPanel"], 2);
  Play({"0 quit"});
  Step(3);
  // Skin 2 was in view at the quit; both the file and the record in memory must still name skin 0.
  EXPECT_EQ(SavedFile("GameManagerData.json")["playerIndexSelected"], 0);
  EXPECT_EQ(Record().playerIndexSelected, 0);
}

TEST_F(Shop, ASwipeBrowsesAndTheChromaListOpensOnTheWornChroma) {
  Save("PlayerSkinsData.json",
       R"([{"unlocked":true,"chromaIndexSelected":3},{"unlocked":false,"chromaIndexSelected":0}])");
  Save("PlayerChromasData.json", R"([{"playerChromasUIProperties":[{"unlocked":true},{"unlocked":false},)"
                                 R"({"unlocked":false},{"unlocked":true}]},)"
                                 R"({"playerChromasUIProperties":[{"unlocked":true}]}])");
  OpenShop(R"({"isFirstTimePlaying": false})");
  // A finger's swipe to the left: the next skin, locked.
  Play({"0 down 800 860", "2 move 650 860", "4 move 450 860", "6 move 300 860", "7 up 300 860"});
  // Gives the list time to settle on a panel after the finger lifts, before its target is read.
  Seconds(0.6f);
  EXPECT_EQ(Dump()["targetedPanel"], 1);
  EXPECT_FALSE(Dump()["play"]);
  Play({"0 down 300 860", "2 move 450 860", "4 move 650 860", "6 move 800 860", "7 up 800 860"});
  Seconds(0.6f);
  EXPECT_EQ(Dump()["targetedPanel"], 0);
  EXPECT_TRUE(Dump()["play"]);
  TapAt("Shop/ChromasButton");
  json list = Dump()["chromaList"];
  // The list opens on the worn chroma 3 and not on panel 0. As that is the last of four, only the
  // left arrow has somewhere to go.
  EXPECT_EQ(list["targetedPanel"], 3);
  EXPECT_EQ(Dump()["playerChromaLastSelected"], 3);
  EXPECT_FALSE(list["right"]);
  EXPECT_TRUE(list["left"]);
}

TEST_F(Shop, LevelsSendsTheSpiderAlongItsPathIntoTheLevelScene) {
  OpenShop(R"({"isFirstTimePlaying": false})");
  GameObject* holder = Object("Shop/SkinList/SkinPanel_0/Holder");
  const platform::Vec2 from = platform::Ui::CanvasPosition(*holder);
  TapAt("Shop/PlayButton");
  // The tap helper has already waited 0.4 s after the release, so the walk is well under way: the
  // holder's y must have grown by more than 200 canvas units.
  EXPECT_GT(platform::Ui::CanvasPosition(*holder).y, from.y + 200.0f) << "the spider walks down its path";
  EXPECT_FALSE(Dump()["left"]) << "one press leaves once";
  // Steps until the level scene is active, for at most two seconds' worth of frames, so a change
  // that never comes fails the check below instead of hanging the test.
  for (int i = 0; i < Frames(2.0f) && world->activeSceneName() != "GameScene"; ++i) Step();
  EXPECT_EQ(world->activeSceneName(), "GameScene");
}

}  // namespace
}  // namespace feeltest
