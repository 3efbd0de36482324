/*
 * Plays the coin burst in two tweened stages. SpawnCoins turns the world point into a screen
 * point, creates the copies there and scatters them; when a coin's scatter ends, its callback
 * hands it to Fly, which curves it to the counter. Landing reports the coin to MatchGameManager,
 * pulses the counter and destroys the copy. The manager holds the number of coins in flight, so
 * whatever cannot be spawned is reported as landed too.
 */
#include "candy/UICoinSpawner.h"

#include "candy/MatchGameManager.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Motion.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioManager.h"

MAKEOVER_COMPONENT(UICoinSpawner, Component) {
    type.Field("amount", &UICoinSpawner::amount)
        .Field("radius", &UICoinSpawner::radius)
        .Field("coin", &UICoinSpawner::coin)
        .Field("holder", &UICoinSpawner::holder)
        .Field("targetPoint", &UICoinSpawner::targetPoint)
        .Field("xAdd", &UICoinSpawner::xAdd)
        .Field("yAdd", &UICoinSpawner::yAdd);
}

void UICoinSpawner::SpawnCoins(vec3 spawnPos) {
    if (Dazzlet::AudioManager* audio = Dazzlet::AudioManager::Instance.Get()) {
        audio->Play(Dazzlet::AudioType::COINS, 1, false, 1);
    }
    Dazzlet::MatchGameManager* manager = Dazzlet::MatchGameManager::Instance.Get();
    if (!coin) {
        // Nothing to fly: the burst lands at once.
        if (manager) manager->IncreamentCoin(amount);
        return;
    }
    // The burst starts over the piggy on the board: its world point seen through the board's camera,
    // in screen pixels, which are the interface's world. The spread is in interface units.
    Transform* parent = holder ? holder->transform() : transform();
    // With no camera at all, the position is used as it was passed in.
    Camera* camera = manager && manager->RenderCam ? manager->RenderCam.Get() : Camera::main();
    if (camera) {
        const vec3 onScreen = camera->WorldToScreenPoint(spawnPos);
        spawnPos = vec3(onScreen.x, onScreen.y, 0);
    }
    // The parent's scale turns interface units into pixels: a radius of 250 under a scale of 2
    // spreads up to 500 pixels.
    const float spread = radius * parent->lossyScale().x;
    Ref<UICoinSpawner> self(this);
    for (int i = 0; i < amount; ++i) {
        GameObject* copy = Instantiate(coin, parent);
        if (!copy) {
            // Coins already spawned report themselves, so only the rest land here: with 20 coins
            // and a failure at i = 5, this reports 15.
            if (manager) manager->IncreamentCoin(amount - i);
            return;
        }
        Transform* t = copy->transform();
        t->SetPosition(spawnPos);
        t->SetEulerAngles(vec3(0));
        t->SetLocalScale(vec3(0));
        t->SetLocalEulerAngles(vec3(0));
        // Growing takes no longer than the shortest scatter, so it does not run on into the punch
        // that Fly puts on the same scale.
        ScaleTo(t, Random::Range(0.8f, 1.0f), 0.2f).SetEase(Ease::OutBack);
        // Read before any coin of this burst makes the counter pulse.
        const vec3 targetScale = targetPoint ? targetPoint->localScale() : vec3(1);
        const vec2 o = Random::insideUnitCircle();
        const vec3 scatter(spawnPos.x + o.x * spread, spawnPos.y + o.y * spread, spawnPos.z);
        MoveTo(t, scatter, Random::Range(0.2f, 0.5f))
            .SetEase(Ease::OutBack)
            .OnComplete([self, t, targetScale] {
                if (self) self->Fly(t, targetScale);
            });
    }
}

void UICoinSpawner::Fly(Transform* t, vec3 targetScale) {
    RectTransform* target = targetPoint.Get();
    const float d = Motion::Flight(Random::Range(0.5f, 1.0f));
    PunchScale(t, vec3(0.3f), 0.3f, 1, 1).SetEase(Ease::OutBack);
    const float unit = t->parent() ? t->parent()->lossyScale().x : 1;  // interface units to pixels
    // Each axis picks its side separately. With x running from 100 to 500, xAdd 50 and unit 2, the
    // bend sits at 200 or 400.
    const float xo = (Random::value() > 0.5f ? xAdd : -xAdd) * unit;
    const float yo = (Random::value() > 0.5f ? yAdd : -yAdd) * unit;
    // Without a counter the path loops back to where the coin is, so it still completes and is
    // counted.
    const vec3 end = target ? target->position() : t->position();
    const vec3 start = t->position();
    const vec3 bend(xo + (start.x + end.x) * 0.5f, yo + (start.y + end.y) * 0.5f, end.z);
    Ref<RectTransform> counter(target);
    MoveAlongPath(t, {start, bend, end}, d, PathType::CatmullRom, 10)
        .SetDelay(Random::Range(0.0f, 0.2f))
        .SetEase(Ease::InExpo)
        .OnComplete([t, counter, targetScale] {
            // Looked up on landing, as the manager may have gone during the flight.
            if (Dazzlet::MatchGameManager* manager = Dazzlet::MatchGameManager::Instance.Get())
                manager->IncreamentCoin(1);
            if (Dazzlet::AudioManager* audio = Dazzlet::AudioManager::Instance.Get()) {
                audio->Play(Dazzlet::AudioType::COIN_SINGLE, 0.5f, false, 1);
            }
            Ref<GameObject> spent(t->gameObject());
            if (!counter) {
                Destroy(spent.Get());
                return;
            }
            Transform* c = counter.Get();
            // Returning to the scale read at spawn keeps overlapping pulses of one burst from
            // compounding.
            ScaleTo(c, targetScale * 1.3f, 0.1f).OnComplete([counter, targetScale, spent] {
                if (counter) ScaleTo(counter.Get(), targetScale, 0.1f);
                if (spent) Destroy(spent.Get());
            });
        });
}
