#pragma once
// How the spider and its web look: the body drawn from shapes, the legs, the light it carries,
// the web line and the spark that rides on the web's tip.
#include "platform/core/GameObject.h"

namespace game::spider_look {

// The spider is drawn in its own units and shown at a scale (assets/survival/spider.json).

/// "Graph", the spider's drawing parent, as a child of `spider` (it must be the spider's first
/// child), holding the starting look "ChromaGraph_0_0"; the legs are separate lines that trail
/// behind it.
platform::GameObject* BuildGraph(platform::Transform* spider);
/// The point light around the spider (its second child): neutral in a lit arena, the only
/// light in a dark one.
platform::GameObject* BuildPointLight(platform::Transform* spider);
/// The web's tip effect (the web object's first child): a glowing spark trailing particles.
platform::GameObject* BuildWebTip(platform::Transform* web);

}  // namespace game::spider_look
