#pragma once
// The player's reduced-motion setting, read by what moves only for show: shakes keep still,
// particle bursts are thinner and flights (coins, collected candies) take half the time.
namespace Motion {
bool Reduced();
// The system asks for less motion (the page's prefers-reduced-motion); the player's choice wins.
bool SystemPrefersReduced();
void SetReduced(bool reduced);
// A flight's duration as the setting wants it.
float Flight(float seconds);
// How many of `count` particles to emit (at least one of any).
int Particles(int count);
}  // namespace Motion
