// SDL.h renames main() to SDL_main() on the platforms that need it (Android, iOS, Windows).
#include <SDL.h>

#include "platform/app/App.h"
#include "scenes/Scenes.h"

int main(int argc, char* argv[]) {
  game::RegisterScenes();
  return platform::App::Run(argc, argv);
}
