#include <string>
#include <vector>

#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/shop/CharacterSkinOffer.h"

namespace Vantora::Content {

// "SkinsShop": what the shop sells, one "SkinOffer_<Character>" per character in character order,
// from skins_shop.json. The shop page hangs its items on these.
Engine::GameObject* BuildSkinsShop(const Library& library, Engine::Transform* parent) {
    const DataNode offers = library.File("skins_shop.json").Field("offers");
    std::vector<DataNode> entries = offers.Elements();
    if (entries.size() != static_cast<size_t>(kCharacterCount))
        offers.Fail("must list the ten characters once each, in their order");
    BuildHold hold;
    auto* shop = Engine::GameObject::Create("SkinsShop", parent);
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* item = Engine::GameObject::Create("SkinOffer", shop->transform());
        auto* offer = item->AddComponent<CharacterSkinOffer>();
        library.Read(entries[i], *offer, shop);
        if (static_cast<size_t>(offer->Character()) != i)
            offers.Fail("must list the ten characters once each, in their order");
        item->setName(std::string("SkinOffer_") + Engine::NameOf(offer->Character()));
    }
    // One burst round the character, shared by every offer: only one skin is put on at a time.
    Engine::GameObject* player = library.Context(shop).Resolve("/Player");
    if (!player) offers.Fail("needs the Player prefab built before the shop");
    ParticleEffect burst;
    library.Read(library.File("skins_shop.json").Field("skinChangedBurst"), burst);
    Engine::ParticleSystem* particles = burst.Build(player->transform());
    for (auto* offer : shop->GetComponentsInChildren<CharacterSkinOffer>(true))
        offer->_particleSystem.Reset(particles);
    return shop;
}

}  // namespace Vantora::Content
