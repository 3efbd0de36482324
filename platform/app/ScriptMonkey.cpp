/*
 * Feeds the game random pointer input and checks its state between events. The command seeds a
 * shared Monkey and queues a first step; each step checks what the earlier events left, queues the
 * next gestures, then queues another step behind them. The run thus advances through the context's
 * queue across frames instead of looping. Replay relies on the generator being drawn from in the
 * same order and number, so an added or moved draw changes what every seed does.
 */
#include "platform/app/ScriptMonkey.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptContext.h"
#include "platform/app/ScriptDump.h"
#include "platform/core/Time.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Screen.h"

namespace {
using Args = std::vector<std::string>;

struct Monkey {
    unsigned seed = 0;
    long events = 0;
    long done = 0;
    std::mt19937 random;
    // Starts below zero so that a first day of 0 passes the check.
    long lastDay = -1;
    // Game time at which the current stretch with nothing to tap was first noticed; negative means
    // there is no such stretch.
    double emptySince = -1;
    bool held = false;  // a press left down on purpose
    std::set<std::string> screens;

    // A point on the screen or up to a tenth of it beyond any edge, bottom-left origin.
    vec2 Point() {
        std::uniform_real_distribution<float> x(-0.1f * Screen::width, 1.1f * Screen::width);
        std::uniform_real_distribution<float> y(-0.1f * Screen::height, 1.1f * Screen::height);
        // Braces evaluate left to right, so x is drawn before y; as function arguments the order
        // would be unspecified and a seed could replay differently.
        return {x(random), y(random)};
    }
    // A point on the screen: most events should reach something.
    vec2 OnScreen() {
        std::uniform_real_distribution<float> x(0, static_cast<float>(Screen::width));
        std::uniform_real_distribution<float> y(0, static_cast<float>(Screen::height));
        return {x(random), y(random)};
    }
    float Seconds(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); }

    // Queues the gestures of the next event.
    void Next(ScriptContext& c) {
        // Of 100 values, 0-44 tap, 45-74 drag, 75-89 press and 90-99 wait. The upper end of the
        // tap and drag ranges (40-44 and 70-74) may also aim beyond the edges.
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        // While a press is held, half of the events only release it. This range covers every tap,
        // so the others that go ahead with the pointer down are drags from 50 up, presses and
        // waits.
        if (held && kind < 50) {
            c.Release(Point());
            held = false;
            return;
        }
        if (kind < 45) {
            c.Tap(kind < 40 ? OnScreen() : Point());
        } else if (kind < 75) {
            std::vector<vec2> points{OnScreen()};
            const int corners = std::uniform_int_distribution<int>(1, 4)(random);
            for (int i = 0; i < corners; ++i) points.push_back(kind < 70 ? OnScreen() : Point());
            c.Drag(std::move(points), Seconds(0.03f, 0.4f));
        } else if (kind < 90) {
            c.Press(Point());
            const int moves = std::uniform_int_distribution<int>(0, 5)(random);
            for (int i = 0; i < moves; ++i) c.Move(Point());
            // One in five presses is never released: the next event starts with the pointer down.
            if (kind < 87) {
                c.Release(Point());
            } else {
                held = true;
            }
        } else {
            c.Wait(Seconds(0, 1.5f));
        }
    }

    // Empty when every invariant holds after the events so far.
    std::string Broken() {
        // A game that has not registered the field gets an empty function here, and the check is
        // skipped.
        const auto coins = ScriptDump::Find("coins");
        if (coins) {
            const auto value = coins();
            if (value.is_number() && value.get<double>() < 0)
                return fmt::format("coins are {}", value.dump());
        }
        const auto day = ScriptDump::Find("day");
        if (day) {
            const auto value = day();
            if (value.is_number_integer()) {
                const long now = value.get<long>();
                if (now < lastDay) return fmt::format("the day went back from {} to {}", lastDay, now);
                lastDay = now;
            }
        }
        const auto dump = ScriptDump::Build();
        // A missing or non-string screen reads as empty, which counts as a transition below, so
        // the stuck check does not apply to it.
        const std::string screen =
            dump.contains("screen") && dump["screen"].is_string() ? dump["screen"].get<std::string>() : "";
        if (!screen.empty()) screens.insert(screen);
        const bool transition =
            screen.empty() || screen == "splash" || screen == "stream" || screen == "none";
        const bool nothingToTap = !dump.contains("elements") || dump["elements"].empty();
        // The first empty check only notes the time. If that was at 12.0 s, the run fails at the
        // first check after 22.0 s, unless something to tap or a transition resets it in between.
        if (!nothingToTap || transition) {
            emptySince = -1;
        } else if (emptySince < 0) {
            emptySince = Time::time;
        } else if (Time::time - emptySince > ScriptMonkey::kStuckSeconds) {
            return fmt::format("the '{}' screen has had nothing to tap for {:.1f} s", screen,
                               Time::time - emptySince);
        }
        return {};
    }
};

// Checks the events so far, then queues the next event and itself after it.
void Step(ScriptContext& c, std::shared_ptr<Monkey> m) {
    // The shared pointer keeps the run's state alive after the command has returned. The context
    // is held by reference, so it must outlive its queued steps.
    c.Queue([&c, m = std::move(m)](double) {
        if (const std::string broken = m->Broken(); !broken.empty()) {
            // The count printed is one more than the events done, so a failure before the first
            // event still gives a command Parse accepts, as it refuses 0.
            std::fprintf(stderr, "monkey seed %u event %ld: %s; replay with 'monkey %u %ld'\n", m->seed,
                         m->done, broken.c_str(), m->seed, m->done + 1);
            c.Quit(1);
            return true;
        }
        // Tested after Broken, so the last event is checked as well.
        if (m->done == m->events) {
            // A press still held at the end is lifted outside the screen, so the run does not
            // leave the mouse down.
            if (m->held) PointerInput::FeedUp(PointerInput::kMouse, vec2(-1, -1));
            std::string seen;
            for (const auto& screen : m->screens) seen += (seen.empty() ? "" : ", ") + screen;
            std::printf("monkey seed %u: %ld events, every invariant held; screens: %s\n", m->seed, m->events,
                        seen.c_str());
            std::fflush(stdout);
            return true;
        }
        ++m->done;
        // The gestures must be queued before the next step, or its check would come ahead of the
        // event it is meant to judge.
        m->Next(c);
        Step(c, m);
        return true;
    });
}

bool WholeNumber(const std::string& text, unsigned long long max, unsigned long long& out) {
    // from_chars, not stoull: a number past 64 bits is refused, not thrown.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // The output may be written even when the number is above the maximum, so callers may use it
    // only on true.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out <= max;
}

bool Parse(const Args& a, unsigned& seed, long& events, std::string& e) {
    unsigned long long s = 0, n = 0;
    if (a.size() != 2 || !WholeNumber(a[0], 4294967295ull, s) || !WholeNumber(a[1], 1000000000ull, n) ||
        n < 1) {
        e = "expected SEED EVENTS: whole numbers, SEED up to 4294967295, EVENTS from 1 to 1000000000";
        return false;
    }
    // The limits in the test above make both casts lossless, even where long has 32 bits.
    seed = static_cast<unsigned>(s);
    events = static_cast<long>(n);
    return true;
}
}  // namespace

void ScriptMonkey::Register() {
    // The first function starts a run; the second only parses, so a bad line is refused while the
    // script loads, before any command has run.
    ScriptCommands::Register(
        "monkey",
        [](ScriptContext& c, const Args& a, std::string& e) {
            auto m = std::make_shared<Monkey>();
            if (!Parse(a, m->seed, m->events, e)) return false;
            m->random.seed(m->seed);
            Step(c, m);
            return true;
        },
        [](const Args& a, std::string& e) {
            unsigned seed = 0;
            long events = 0;
            return Parse(a, seed, events, e);
        });
}
