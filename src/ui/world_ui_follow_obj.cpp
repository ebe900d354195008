/*
 * Copies the anchor's position to the UI element and gives both the camera's forward direction, so
 * the element lies parallel to the view; if one of the three is missing, nothing moves.
 */
#include "ui/world_ui_follow_obj.h"

#include "platform/core/engine_context.h"
#include "platform/render/camera.h"

void WorldUIFollowObj::OnStart() {
    if (engine::Camera* camera = engine::Camera::Main(context())) camTrans = camera->transform();
}

void WorldUIFollowObj::Show() {
    engine::Transform* cam = camTrans.Get();
    engine::Transform* anchor = UIPos.Get();
    engine::Transform* ui = UI.Get();
    if (!cam || !anchor || !ui) return;
    const engine::Vector3 facing = cam->forward();
    anchor->SetForward(facing);
    ui->SetPosition(anchor->position());
    ui->SetForward(facing);
}
