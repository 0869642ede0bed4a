/*
 * Runs the banner as one scale tween beside two chained fades, the second started when the first
 * completes.
 */
#include "arena/ModeBanner.h"

#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::Color;
using platform::Ref;
using platform::Tweens;

void ModeBanner::Show(const std::string& text, Color color) {
  if (!group || !label) return;
  label->text = text;
  label->color = color;
  platform::TweenManager& tweens = world().tweens();
  // Tweens of an earlier Show go first; otherwise its pending fade-out could hide the new text.
  tweens.Kill(static_cast<const platform::Object*>(group.get()));
  tweens.Kill(static_cast<const platform::Transform*>(transform()));
  group->SetAlpha(0.0f);
  transform()->localScale = {startScale, startScale};
  // With fadeIn 0.2 and grow 0.1, the growth ends 0.1 s after the fade-in does.
  Tweens::Scale(transform(), 1.0f, fadeIn + grow)->SetUpdate(true).SetEase(platform::Ease::OutBack);
  Ref<platform::PanelGroup> g = group;
  Tweens::Fade(group.get(), 1.0f, fadeIn)
      ->SetUpdate(true)
      .SetEase(platform::Ease::OutCubic)
      .OnComplete([g, out = fadeOut, delay = hold] {
        // The captured Ref is tested because the panel may be gone by the time the fade-in ends.
        if (g) Tweens::Fade(g.get(), 0.0f, out)->SetUpdate(true).SetDelay(delay).SetEase(platform::Ease::InCubic);
      });
}

}  // namespace game
