#pragma once
#include <nlohmann/json.hpp>

namespace game {
/// Registers the chroma panel templates "ChromaUI_<skin>_<chroma>" of the shop.
void RegisterShopTemplates();
/// Builds "ShopScene": the skins in a paged list (locked ones black with a price button, owned
/// ones in colour), the counters, Levels / Survival (the spider walks off along its path first),
/// the menu control and the chroma list behind the plus control.
void BuildShopScene();
/// The shop's state for the dump ("shop"), null outside the shop: the targeted skin panel, the
/// worn skin and chroma, what is owned, and which controls can be used.
nlohmann::ordered_json DumpShop();
}  // namespace game
