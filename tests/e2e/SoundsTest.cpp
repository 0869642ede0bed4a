// Sounds that answer: the kill is heard over the closing shot's whoosh (its energy sits in a band
// the whoosh leaves almost empty), every button press clicks, and a laser's warning sounds.
#include <complex>
#include <numbers>

#include "arena/LaserBeam.h"
#include "base/AudioManagerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Time.h"
#include "scenes/SoundBank.h"
#include "spider/PlayerMovement.h"
#include "state/GameManager.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

// The share of a clip's energy between two frequencies (Hz), from its power spectrum.
double BandShare(const platform::AudioClip& clip, double lowHz, double highHz) {
  const auto& x = clip.samples();
  size_t n = 1;
  while (n < x.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < x.size(); ++i) a[i] = x[i];
  // In-place radix-2 FFT.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> t = 1.0;
      for (size_t k = 0; k < len / 2; ++k, t *= w) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * t;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  double in = 0.0, all = 0.0;
  for (size_t k = 1; k < n / 2; ++k) {
    const double hz = static_cast<double>(k) * clip.sampleRate() / static_cast<double>(n);
    const double p = std::norm(a[k]);
    all += p;
    if (hz >= lowHz && hz < highHz) in += p;
  }
  return all > 0.0 ? in / all : 0.0;
}

TEST(Sounds, TheKillLivesWhereTheWhooshIsQuiet) {
  auto kill = game::SoundBank::Clip("EnemyDead");
  auto whoosh = game::SoundBank::Clip("PlayerMoving");
  ASSERT_TRUE(kill && whoosh);
  // The kill plays at pitches 0.9 to 1.1: its band, stretched by those, is 2.7 to 8 kHz.
  const double killShare = BandShare(*kill, 2700.0, 8000.0), whooshShare = BandShare(*whoosh, 2700.0, 8000.0);
  std::printf("energy in 2.7-8 kHz: kill %.3f, whoosh %.3f\n", killShare, whooshShare);
  EXPECT_GT(killShare, 0.6) << "most of the kill's energy";
  EXPECT_LT(whooshShare, 0.05) << "little of the whoosh's";
}

class SoundsInPlay : public RealScene {
 protected:
  platform::AudioSource* Voice(const std::string& name) const {
    auto* registry = game::AudioManagerScript::instance.get();
    if (!registry) return nullptr;
    game::Sound* s = registry->Find(name);
    return s ? s->source.get() : nullptr;
  }
};

TEST_F(SoundsInPlay, AFingerOnAButtonClicksAndALasersWarningSounds) {
  ReturningPlayer();
  Open("SurvivalScene");
  Seconds(2.0f);
  platform::AudioSource* click = Voice("Click");
  platform::AudioSource* warning = Voice("LaserWarning");
  ASSERT_TRUE(click && warning);
  EXPECT_FALSE(click->isPlaying());
  Tap("PauseButton");
  Step(6);
  EXPECT_TRUE(click->isPlaying()) << "the pause button's press";
  Step(30);  // the panel has slid into place; the click is over
  EXPECT_FALSE(click->isPlaying());
  Tap("ResumeButton");
  Step(6);
  EXPECT_TRUE(click->isPlaying()) << "the resume button's press";
  ASSERT_GT(platform::Time::timeScale(), 0.0f) << "resumed";

  // Lasers come from score 20 on; the first warning line sounds.
  game::GameManager::instance->gameManagerData.score = 25;
  Spider()->GetComponent<game::PlayerMovement>()->isShielded = true;
  bool warned = false;
  for (int frame = 0; frame < Frames(60.0f) && !warned; ++frame) {
    Step();
    for (auto* laser : world->FindObjectsOfType<game::LaserBeam>())
      if (laser->warning()) warned = true;
  }
  ASSERT_TRUE(warned) << "a laser came";
  EXPECT_TRUE(warning->isPlaying());
}

}  // namespace
}  // namespace feeltest
