/*
 * Reduces SDL's app and window events to one paused flag and acts only when it changes, so a
 * minimise followed by a hide pauses once. Pause and Resume test the flag themselves too, since
 * they can be called directly.
 */
#include "platform/app/background_pause.h"

#include <SDL.h>

#include <utility>

#include "platform/audio/audio_system.h"
#include "platform/core/engine_context.h"
#include "platform/input/input.h"

namespace engine {

namespace {

bool GoesToBackground(const SDL_Event& e) {
    return e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND ||
           (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN));
}

bool ComesBack(const SDL_Event& e) {
    return e.type == SDL_APP_DIDENTERFOREGROUND ||
           (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_EXPOSED));
}

}  // namespace

BackgroundPause::BackgroundPause(EngineContext& context, std::function<void()> onPause)
    : context_(context), onPause_(std::move(onPause)) {}

bool BackgroundPause::Take(const SDL_Event& e) {
    if (!paused_ && GoesToBackground(e)) {
        Pause();
        return true;
    }
    // A window can be shown or exposed while the app is running; the flag leaves those events to
    // the loop.
    if (paused_ && ComesBack(e)) {
        Resume();
        return true;
    }
    return false;
}

void BackgroundPause::Pause() {
    if (paused_) return;
    // Set first, so that `onPause` already sees the app as paused and a Pause call from inside it
    // returns at once.
    paused_ = true;
    context_.Service<Input>().ReleaseAll();
    if (auto* audio = context_.FindService<AudioSystem>()) audio->SetPaused(true);
    if (onPause_) onPause_();
}

void BackgroundPause::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (auto* audio = context_.FindService<AudioSystem>()) audio->SetPaused(false);
}

}  // namespace engine
