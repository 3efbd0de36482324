#pragma once
// A burst of coins from a broken piggy: they scatter, then curve into the coin counter, which counts
// each one up as it lands (the burst was paid with the piggy).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Prefab;
class RectTransform;

class UICoinSpawner : public Component {
public:
    int amount = 20;     // coins per burst
    float radius = 250;  // of the first scatter
    std::shared_ptr<Prefab> coin;
    Ref<GameObject> holder;
    Ref<RectTransform> targetPoint;  // the coin counter
    float xAdd = 0;                  // sideways bulge of each coin's path
    float yAdd = 0;

    void SpawnCoins(vec3 spawnPos);

private:
    void Fly(Transform* coinTransform, vec3 targetScale);
};
