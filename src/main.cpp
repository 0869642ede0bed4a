#include "platform/core/Log.h"

int main(int argc, char** argv) {
  platform::Log::Info("silkloop: app not built yet");
  return 0;
}
