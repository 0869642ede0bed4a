// SDL.h renames main() to SDL_main() on the platforms that need it (Android, iOS, Windows).
#include <SDL.h>

#include "bot/AutoplayBot.h"
#include "platform/ads/AdService.h"
#include "platform/app/App.h"
#include "scenes/DumpSections.h"
#include "scenes/Scenes.h"
#include "scenes/ScriptVerbs.h"
#include "state/RunTally.h"

int main(int argc, char* argv[]) {
  game::RegisterScenes();
  game::RegisterDumpSections();
  game::RegisterScriptVerbs();
  game::RegisterAutoplay();
  game::RegisterRunSummary();
  platform::RegisterAdVerb();
  return platform::App::Run(argc, argv);
}
