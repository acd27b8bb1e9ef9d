#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameState.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine

namespace Vantora {

// Coins given outside the flight: in its game states, a rise of the balance (the daily reward on the
// menu) or of the level's coins (x2 COINS on the win page) sends a handful of coins from `_from` to
// `_to` with the coin sound. Only a sight: the score has already changed when they set off.
class CoinFlight final : public Engine::Behaviour {
public:
    // Scene data
    Engine::Ref<Engine::Image> _coinTemplate;  // the look of a flying coin
    Engine::Ref<Engine::RectTransform> _from;
    Engine::Ref<Engine::RectTransform> _to;
    bool _levelCoins = false;  // false: the balance
    // The states the coins fly in: pages stay active off screen, so being active is not enough.
    std::vector<GameState> _states;
    int32_t _coins = 0;
    float _coinSize = 0;  // canvas units
    float _spread = 0;    // how far round the start the coins set off
    float _flightSeconds = 0;
    float _stagger = 0;  // between one coin and the next

    template <typename V>
    void Fields(V& v) {
        v("_coinTemplate", _coinTemplate);
        v("_from", _from);
        v("_to", _to);
        v.Optional("_levelCoins", _levelCoins);
        v("_states", _states);
        v("_coins", _coins, 1, 64);
        v("_coinSize", _coinSize, 1, 500);
        v("_spread", _spread, 0, 1000);
        v("_flightSeconds", _flightSeconds, 0.01, 10);
        v("_stagger", _stagger, 0, 1);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Sends the coins now.
    void Play();
    // Coins in the air.
    int Flying() const;
    // Seconds from a rise to the last coin landing: when a counter should count.
    float Seconds() const { return _flightSeconds + _stagger * static_cast<float>(_coins - 1); }

private:
    void OnRise(float previous, float current);
    Engine::GameObject* Coin(int i);

    std::vector<Engine::Ref<Engine::GameObject>> _pool;
    std::vector<Engine::Tween> _tweens;
};

}  // namespace Vantora
