#pragma once
// How a tween with several loops starts each new one: from the beginning, or back the other way.
enum class LoopType { Restart, Yoyo };
