/*
 * Copies its own distance and height onto the follow rig when the player enters; it restores
 * nothing on exit, so the values hold until something else sets them.
 */
#include "camera/wall_change_camera_value.h"

#include "framework/name_code.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void Wall_ChangeCameraValue::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(NameCode::Player)) return;
    CameraFollow* rig = cameraFollow.Get();
    if (!rig) rig = context().scene().FindObjectOfType<CameraFollow>();
    if (!rig) return;
    rig->distance = distance;
    rig->height = height;
}
