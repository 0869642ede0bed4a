/*
 * Carries out the game's script verbs through one handler, which picks a helper by the event's
 * verb. Each helper checks what it needs first and, if that is absent, logs a warning prefixed
 * with `where` and changes nothing.
 */
#include "scenes/ScriptVerbs.h"

#include "arena/HoopRotation.h"
#include "platform/app/App.h"
#include "platform/app/ScriptPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Label.h"
#include "state/GameManager.h"

namespace game {
namespace {

using platform::ScriptEvent;

void AddScore(const ScriptEvent& e, const std::string& where) {
  if (!GameManager::instance) {
    platform::Log::Warning(where + ": score: no game manager in this scene");
    return;
  }
  // The score is added before the text is built, so the labels get the new total. Hoops without a
  // label are skipped.
  GameManager::instance->AddScore(e.number);
  // The hoops share the score label; it shows what a hoop would have written.
  const std::string text = std::to_string(GameManager::instance->gameManagerData.score);
  for (HoopRotation* hoop : platform::World::Current().FindObjectsOfType<HoopRotation>(true))
    if (hoop->scoreText) hoop->scoreText->text = text;
}

void Spawn(const ScriptEvent& e, const std::string& where) {
  if (!platform::World::HasTemplate(e.text)) {
    platform::Log::Warning(where + ": spawn: no template named '" + e.text + "'");
    return;
  }
  platform::World::Current().Instantiate(e.text, e.point);
}

}  // namespace

void RegisterScriptVerbs() {
  // Verbs other than these two are ignored without a warning.
  platform::App::SetScriptVerbHandler([](const ScriptEvent& e, const std::string& where) {
    if (e.verb == ScriptEvent::Verb::Score)
      AddScore(e, where);
    else if (e.verb == ScriptEvent::Verb::Spawn)
      Spawn(e, where);
  });
}

}  // namespace game
