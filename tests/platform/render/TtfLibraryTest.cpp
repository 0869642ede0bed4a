// SDL_ttf is not linked but loaded at the first text: the library and every function the text
// cache calls must be found, and text must come out of it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/TextCache.h"
#include "platform/render/TtfLibrary.h"

namespace {

TEST(TtfLibrary, LoadsAtFirstUseAndRendersText) {
  const char* error = "";
  const platform::TtfLibrary* ttf = platform::TtfLibrary::Get(&error);
  ASSERT_NE(ttf, nullptr) << error;
  EXPECT_EQ(platform::TtfLibrary::Get(nullptr), ttf) << "loaded once";
  ASSERT_EQ(ttf->Init(), 0);
  const char* env = std::getenv("SILKLOOP_FONT");
  TTF_Font* font = ttf->OpenFont(env && *env ? env : platform::TextCache::kDefaultFont, 40);
  if (!font) {
    ttf->Quit();
    GTEST_SKIP() << "no font on this machine";
  }
  EXPECT_GT(ttf->FontHeight(font), 20);
  EXPECT_EQ(ttf->SetFontSize(font, 20), 0);
  SDL_Surface* text = ttf->RenderUTF8_Blended(font, "Silkloop", SDL_Color{255, 255, 255, 255});
  ASSERT_NE(text, nullptr);
  EXPECT_GT(text->w, text->h);
  SDL_FreeSurface(text);
  ttf->CloseFont(font);
  ttf->Quit();
}

}  // namespace
