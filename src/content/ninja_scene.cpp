/*
 * Brings the ninja into the scene in two stages. First it is made from its template, still
 * inactive, and wired to a new joystick on an overlay canvas; later it is switched on and moved to
 * the start point of the level in play. The template has to be registered before the first stage,
 * and a level has to be current before the second.
 */
#include "content/ninja_scene.h"

#include <memory>
#include <string>

#include "content/ninja_template.h"
#include "framework/name_code.h"
#include "level/file/level_message.h"
#include "platform/core/debug.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "player/player_controller.h"

using engine::GameObject;

namespace {

engine::RectTransform& Picture(GameObject& canvas, const char* name, engine::SpriteShape shape, float size,
                               const engine::Color& color) {
    GameObject& o = canvas.context().CreateObject(name, &canvas.transform());
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.Place({0.5f, 0.5f}, {size, size}, {0.0f, 0.0f});
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = std::make_shared<engine::Sprite>(name, shape);
    image.color = color;
    image.raycastTarget = false;  // the stick's own pictures never take a touch
    o.SetActive(false);
    return rect;
}

}  // namespace

engine::Joystick& BuildNinjaJoystick(engine::EngineContext& context, engine::Transform& ninja) {
    GameObject& canvas = context.CreateObject("JoystickCanvas");
    canvas.AddComponent<engine::Canvas>(engine::CanvasRenderMode::ScreenSpaceOverlay);
    engine::RectTransform& ring = Picture(canvas, "StickRing", engine::SpriteShape::Ring, 300.0f, {1.0f, 1.0f, 1.0f, 0.55f});
    engine::RectTransform& knob = Picture(canvas, "StickKnob", engine::SpriteShape::Circle, 140.0f, {1.0f, 1.0f, 1.0f, 0.8f});
    auto& stick = canvas.AddComponent<engine::Joystick>();
    stick.character = ninja;
    stick.speed = PlayerController::kNormalSpeed;
    stick.areaMin = {0.0f, 0.0f};
    stick.areaMax = {1.0f, 0.82f};  // below the level label, progress bar and money panel
    // Half of the ring's size of 300; change the two together so the picture keeps matching the
    // reach.
    stick.radius = 150.0f;
    stick.background = ring;
    stick.knob = knob;
    return stick;
}

GameObject& BuildNinja(engine::EngineContext& context) {
    // Ignoring the layer against itself covers every pair of colliders on the player's layer, not
    // just the ninja and its dart.
    engine::PhysicsWorld::Of(context).IgnoreLayerCollision(NameCode::LayerPlayer, NameCode::LayerPlayer);
    GameObject& ninja = context.Instantiate(kNinjaTemplate);
    engine::Joystick& stick = BuildNinjaJoystick(context, ninja.transform());
    if (auto* player = ninja.GetComponent<PlayerController>()) player->m_JoyStick = stick;
    return ninja;
}

void StartNinja(GameObject& ninja, const LevelManager& levels) {
    // Activation comes first, so the creation step precedes the request to the controller to move
    // the ninja.
    ninja.SetActive(true);
    auto* player = ninja.GetComponent<PlayerController>();
    const LevelMessage* message = levels.GetLevelMessage();
    const engine::Transform* start = message ? message->playerStartPos.Get() : nullptr;
    // A missing controller, level message or start point all end here: the ninja stays active
    // where it is and an error is logged.
    if (!player || !start) {
        engine::Debug::LogError("the ninja has no start point in the level in play; it stands where it was made");
        return;
    }
    player->SetPlayerPosition(start->position());
}
