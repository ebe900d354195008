#include "platform/app/background_pause.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "support/test_world.h"

using engine::BackgroundPause;

namespace {

SDL_Event Event(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    return e;
}

}  // namespace

// Which events send the app away, which bring it back, and that every other one is left to the loop. Focus
// alone is not a pause: a desktop window behind another one plays on.
TEST(BackgroundPause, TakesOnlyTheEventsThatSendTheAppAwayOrBringItBack) {
    struct Case {
        SDL_Event event;
        bool away;
        bool back;
    };
    const Case cases[] = {
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED), true, false},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN), true, false},
        {Event(SDL_APP_WILLENTERBACKGROUND), true, false},
        {Event(SDL_APP_DIDENTERBACKGROUND), true, false},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED), false, true},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED), false, true},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN), false, true},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED), false, true},
        {Event(SDL_APP_DIDENTERFOREGROUND), false, true},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST), false, false},
        {Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED), false, false},
        {Event(SDL_MOUSEBUTTONDOWN), false, false},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld world;
        BackgroundPause running(world.context(), nullptr);
        EXPECT_EQ(running.Take(c.event), c.away) << c.event.type << "/" << int(c.event.window.event);
        EXPECT_EQ(running.paused(), c.away);

        BackgroundPause away(world.context(), nullptr);
        away.Pause();
        EXPECT_EQ(away.Take(c.event), c.back) << c.event.type << "/" << int(c.event.window.event);
        EXPECT_EQ(away.paused(), !c.back);
    }
}

// Away: what is held is let go, the sound is held and the pause is told once, however many events say so.
// Back: the sound goes on.
TEST(BackgroundPause, LetsGoOfWhatIsHeldHoldsTheSoundAndTellsThePauseOnce) {
    testing_support::TestWorld world;
    auto& input = world.context().Service<engine::Input>();
    auto& audio = world.context().Service<engine::AudioSystem>();
    input.Queue({engine::InputEvent::Type::PointerDown, engine::InputEvent::kMouse, {10.0f, 10.0f}});
    world.Step(1);
    ASSERT_TRUE(input.GetPointer());
    int pauses = 0;
    BackgroundPause pause(world.context(), [&] {
        ++pauses;
        EXPECT_TRUE(audio.paused()) << "the sound is held before the game saves";
    });
    pause.Take(Event(SDL_APP_WILLENTERBACKGROUND));
    pause.Take(Event(SDL_APP_DIDENTERBACKGROUND));
    pause.Take(Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN));
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(audio.paused());
    pause.Take(Event(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(audio.paused());
    world.Step(1);
    EXPECT_FALSE(input.GetPointer()) << "the finger held when the app went away is let go";
}
