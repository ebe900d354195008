/*
 * Turns canvases into geometry and finger touches into button clicks, through the two phase
 * handlers the constructor registers. Layout and Raycast walk the canvases in the order
 * SortedCanvases gives, so the last graphic hit is also the one drawn last. A press lives in
 * presses_ from Began to Ended, which ties a release to the button that took the press. The
 * sorted_, graphics_ and rects_ lists are scratch space refilled on use, so their contents hold
 * only until the next call that fills them.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_geometry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_mesh.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

// Twice the signed area of the triangle a-b-p: the sign tells on which side of the line a-b the
// point lies, and zero means on it. With a (0,0), b (2,0) and p (1,1) it is 2.
float Cross(const Vector2& a, const Vector2& b, const Vector2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside the quad a-b-c-d (either winding), edges included. A quad with no area (scaled to nothing, or of zero
// width or height) has no inside: every point lies on all of its edges, and it must not take every touch.
bool InsideQuad(const Vector2 q[4], const Vector2& p) {
    // The shoelace sum, whose sign depends on the winding, hence the fabs below. The unit square
    // gives 2 or -2.
    float twiceArea = 0.0f;
    for (int i = 0; i < 4; ++i) twiceArea += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    if (std::fabs(twiceArea) < 1e-6f) return false;
    bool positive = false, negative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q[i], q[(i + 1) % 4], p);
        positive |= c > 0.0f;
        negative |= c < 0.0f;
    }
    // An inside point is on the same side of all four edges, and a zero sets neither flag. For the
    // unit square and (2, 0.5) the bottom edge gives 0.5 and the right edge -1, so the point is
    // outside.
    return !(positive && negative);
}

}  // namespace

UiSystem::UiSystem(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::Ui, [this] { RoutePointer(); });
    context_.AddPhaseHandler(FramePhase::Layout, [this] { Layout(); });
}

void UiSystem::Add(Canvas& canvas) {
    // A canvas held twice would be laid out and drawn twice.
    for (const auto& h : canvases_)
        if (h.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) {
    // The entry is only emptied here, so the list keeps its length; SortedCanvases erases it on
    // its next call.
    for (auto& h : canvases_)
        if (h.Get() == &canvas) h.Reset();
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
    // Erasing empty handles first lets the loop below use each canvas without a null check, and
    // remove_if keeps the order of the rest, which decides ties.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Handle<Canvas>& h) { return !h; }),
                    canvases_.end());
    sorted_.clear();
    for (const auto& h : canvases_)
        if (Canvas* c = h.Get(); c->isActiveAndEnabled()) sorted_.push_back(c);
    // Camera and world canvases first, overlays last; then by sorting order; scene order breaks ties. An
    // insertion sort: stable, in place (a screen has a few canvases), so nothing is allocated per frame.
    const auto before = [](const Canvas* a, const Canvas* b) {
        const bool ao = a->renderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        const bool bo = b->renderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        // When just one of the two is an overlay, a goes first exactly if b is the overlay: an
        // overlay of order -5 still comes after a camera canvas of order 100.
        if (ao != bo) return bo;
        return a->sortingOrder < b->sortingOrder;
    };
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && before(sorted_[j], sorted_[j - 1]); --j) std::swap(sorted_[j], sorted_[j - 1]);
    return sorted_;
}

void UiSystem::Layout() {
    // Layout can also be called outside its phase, so each run starts from empty geometry instead
    // of adding to the last one.
    context_.Service<CanvasGeometry>().Clear();
    for (Canvas* canvas : SortedCanvases()) {
        canvas->UpdatePlacement();
        rects_.clear();
        canvas->gameObject().GetComponentsInChildren(rects_);
        for (RectTransform* r : rects_) r->Apply();  // hierarchy order: parents before children
        BuildGeometry(*canvas);
    }
}

void UiSystem::BuildGeometry(const Canvas& canvas) {
    CanvasGeometry& geometry = context_.Service<CanvasGeometry>();
    // The layer is opened before any graphic writes its quads. Only a world canvas passes on its
    // object's layer; the other modes give 0.
    const Vector3 origin = canvas.transform().position();
    switch (canvas.renderMode()) {
        case CanvasRenderMode::ScreenSpaceOverlay:
            geometry.BeginLayer(CanvasSpace::Screen, {}, 0, canvas.sortingOrder, origin);
            break;
        case CanvasRenderMode::ScreenSpaceCamera:
            // Without its camera the canvas is placed, and drawn, as an overlay.
            if (canvas.worldCamera)
                geometry.BeginLayer(CanvasSpace::Camera, canvas.worldCamera, 0, canvas.sortingOrder, origin);
            else
                geometry.BeginLayer(CanvasSpace::Screen, {}, 0, canvas.sortingOrder, origin);
            break;
        case CanvasRenderMode::WorldSpace:
            geometry.BeginLayer(CanvasSpace::World, {}, canvas.gameObject().layer(), canvas.sortingOrder, origin);
            break;
    }
    const UiAtlas& atlas = UiAtlas::Shared();
    graphics_.clear();
    canvas.gameObject().GetComponentsInChildren(graphics_);
    for (const Graphic* g : graphics_) {
        // The two alphas multiply, so either one at zero skips the graphic. Raycast has no such
        // test: an invisible graphic can still take touches.
        if (!g->isActiveAndEnabled() || g->color.a * g->drawTint().a <= 0.0f) continue;
        const RectTransform* rect = g->rectTransform();
        if (!rect) continue;
        GraphicMesh mesh{geometry, atlas, glyphs_, g->transform().localToWorldMatrix(), g->drawTint()};
        g->Populate(mesh, rect->rect());
    }
}

Graphic* UiSystem::Raycast(const Vector2& screenPoint) {
    Graphic* hit = nullptr;
    for (Canvas* canvas : SortedCanvases()) {
        graphics_.clear();
        canvas->gameObject().GetComponentsInChildren(graphics_);
        for (Graphic* g : graphics_) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            RectTransform* rect = g->rectTransform();
            if (!rect) continue;
            Vector3 corners[4];
            // The corners go through the canvas's own projection, so one screen-space test serves
            // every render mode.
            rect->GetWorldCorners(corners);
            Vector2 screen[4];
            for (int i = 0; i < 4; ++i) screen[i] = canvas->WorldToScreen(corners[i]);
            if (InsideQuad(screen, screenPoint)) hit = g;  // later in the walk draws on top
        }
    }
    return hit;
}

bool UiSystem::IsPointerOverUi(int finger) const {
    // The answer was fixed when the finger went down; dragging on or off the UI does not change
    // it.
    for (const Press& p : presses_)
        if (p.finger == finger) return p.overUi;
    return false;
}

void UiSystem::RoutePointer() {
    const Input& input = context_.Service<Input>();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            // Keeps one press per finger, since the lookups stop at the first match.
            presses_.erase(std::remove_if(presses_.begin(), presses_.end(),
                                          [&](const Press& p) { return p.finger == touch.fingerId; }),
                           presses_.end());
            Graphic* g = Raycast(touch.position);
            // The search goes up from the graphic, so a label inside a button presses that button.
            Button* button = g ? g->gameObject().GetComponentInParent<Button>() : nullptr;
            if (button && (!button->interactable || !button->isActiveAndEnabled())) button = nullptr;
            if (button) button->SetPressed(true);
            // Recorded even without a usable button: overUi depends on the graphic alone, so a
            // button that is not interactable still counts as UI.
            presses_.push_back({touch.fingerId, Handle<Button>(button), g != nullptr});
        }
        if (touch.phase == TouchPhase::Ended) {
            for (auto it = presses_.begin(); it != presses_.end(); ++it) {
                if (it->finger != touch.fingerId) continue;
                // The handle is copied and the press erased before the button is called, so a
                // click action already finds the finger released and no iterator is in use while
                // it runs.
                Handle<Button> pressed = it->button;
                presses_.erase(it);
                Button* button = pressed.Get();
                if (!button) break;
                button->SetPressed(false);
                if (touch.canceled) break;  // let go by the system, not lifted over the button
                Graphic* g = Raycast(touch.position);
                // The release is tested afresh: sliding off the button gives no click, while
                // ending on another graphic of the same button does.
                if (g && g->gameObject().GetComponentInParent<Button>() == button) button->Click();
                break;
            }
        }
    }
}

}  // namespace engine
