/*
 * Assembles the demo scene from the top down: the world, then the cameras, then the canvas with
 * its widgets, and last the component that ties them together. Small local helpers each create an
 * object or add one component and return a reference, so BuildUiDemo can nest calls and adjust the
 * result. The order matters, because later steps use earlier objects: the virtual cameras and the
 * joystick need the player, and the controls need the labels, images and cameras already noted in
 * the result.
 */
#include "content/ui_demo.h"

#include <memory>
#include <string>

#include "content/demo_shapes.h"
#include "content/demo_ui_controls.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/vcam/framing_body.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Quaternion;
using engine::RectTransform;
using engine::Sprite;
using engine::SpriteShape;
using engine::Vector2;
using engine::Vector3;

namespace {

// Each call makes a new sprite, even for a name used before: the bar's back and its fill both ask
// for "Bar" and get separate ones.
std::shared_ptr<Sprite> Shape(SpriteShape shape, const char* name) { return std::make_shared<Sprite>(name, shape); }

// A UI object under `parent` with a fixed size at a point anchor, its pivot on the anchor.
GameObject& Widget(engine::EngineContext& context, const char* name, GameObject& parent, Vector2 anchor,
                   Vector2 size, Vector2 position) {
    // The parent is given at creation because anchors are measured within it, so the same anchor
    // means a different place under the canvas than under a widget.
    GameObject& o = context.CreateObject(name, &parent.transform());
    o.AddComponent<RectTransform>().Place(anchor, size, position);
    return o;
}

// Leaves the image type at its default and returns the image, so that callers who need Sliced or
// Filled set it afterwards.
Image& Picture(GameObject& o, std::shared_ptr<Sprite> sprite, const Color& color) {
    auto& image = o.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

engine::Text& Label(GameObject& o, const std::string& text, float size, const Color& color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    return label;
}

engine::VirtualCamera& Virtual(engine::EngineContext& context, const char* name, engine::Transform& target,
                               Vector3 offset, int priority) {
    GameObject& o = context.CreateObject(name);
    // Starts the camera where the offset puts it, looking back along that offset at the target.
    // With an offset of (0, 12, -9) the view direction is (0, -12, 9), down and forward.
    o.transform().SetPositionAndRotation(target.position() + offset, Quaternion::LookRotation(-offset));
    auto& body = o.AddComponent<engine::FramingBody>();
    body.follow = target;
    // The same offset as the starting position, so the framing begins from the pose set above.
    body.offset = offset;
    auto& camera = o.AddComponent<engine::VirtualCamera>();
    camera.SetPriority(priority);
    camera.lens().fieldOfView = 50.0f;
    return camera;
}

}  // namespace

UiDemo BuildUiDemo(engine::EngineContext& context) {
    UiDemo demo;

    // The world: a lit ground, a capsule to walk, a few boxes to walk between.
    GameObject& sunObject = context.CreateObject("Sun");
    sunObject.transform().SetEulerAngles({50.0f, 60.0f, 0.0f});
    sunObject.AddComponent<engine::Light>();
    // The call returns the object's renderer, which is why the shadow switch can be set on the
    // result: the ground has nothing below it to cast a shadow on.
    PrimitiveObject(context, "Ground", engine::PrimitiveType::Plane, Vector3::zero, {4.0f, 1.0f, 4.0f},
                    LitMaterial("Ground", {0.52f, 0.60f, 0.44f, 1.0f}))
        .castShadows = false;
    // Made once, outside the loop, so that all six crates share one material.
    auto crate = LitMaterial("Crate", {0.80f, 0.55f, 0.30f, 1.0f});
    // Lays the crates out in two rows of three: the remainder picks x from -5, 0 and 5, the
    // integer quotient picks z from -2 and 6. For i = 5 that is x = 2 * 5 - 5 = 5 and z = 1 * 8 -
    // 2 = 6.
    for (int i = 0; i < 6; ++i)
        PrimitiveObject(context, "Crate", engine::PrimitiveType::Box,
                        {static_cast<float>(i % 3) * 5.0f - 5.0f, 0.5f, static_cast<float>(i / 3) * 8.0f - 2.0f},
                        Vector3::one, crate);
    GameObject& player = PrimitiveObject(context, "Player", engine::PrimitiveType::Capsule, {0.0f, 1.0f, 0.0f},
                                         Vector3::one, LitMaterial("Player", {0.25f, 0.35f, 0.85f, 1.0f}))
                             .gameObject();
    demo.player = player.transform();

    // The real camera and the two virtual ones it blends between.
    GameObject& eye = context.CreateObject("Main Camera");
    eye.SetTag(std::string(engine::Camera::kMainCameraTag));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetBackgroundColor({0.55f, 0.72f, 0.90f, 1.0f});
    camera.SetClipPlanes(0.3f, 100.0f);
    // The brain sits on the same object as the real camera; the virtual cameras are objects of
    // their own.
    auto& brain = eye.AddComponent<engine::CameraBrain>();
    brain.defaultBlendTime = 1.0f;
    demo.brain = brain;
    // Both cameras follow the player and differ only in offset and priority: 20 for the far one, 5
    // for the near one.
    demo.farCamera = Virtual(context, "Far Camera", player.transform(), {0.0f, 12.0f, -9.0f}, 20);
    demo.nearCamera = Virtual(context, "Near Camera", player.transform(), {4.0f, 3.5f, -5.0f}, 5);

    // The screen: icons top left, money top right, progress at the top, a button at the bottom, the joystick's
    // pictures.
    GameObject& canvasObject = context.CreateObject("Canvas");
    demo.canvas = canvasObject.AddComponent<engine::Canvas>();

    // With the pivot on the top right anchor, the negative position moves the panel 40 units in
    // from both edges.
    GameObject& counter = Widget(context, "Money", canvasObject, {1.0f, 1.0f}, {380.0f, 120.0f}, {-40.0f, -40.0f});
    auto& counterBack = Picture(counter, Shape(SpriteShape::RoundedRectangle, "Panel"), {0.0f, 0.0f, 0.0f, 0.55f});
    counterBack.type = Image::Type::Sliced;
    // Coin and amount share the panel's left middle anchor, so their x values count from its left
    // edge: the coin covers 20 to 110, the amount 130 to 370, inside a width of 380.
    Picture(Widget(context, "Coin", counter, {0.0f, 0.5f}, {90.0f, 90.0f}, {20.0f, 0.0f}),
            Shape(SpriteShape::Coin, "Coin"), {1.0f, 0.80f, 0.20f, 1.0f});
    // Left aligned, so the number keeps its distance from the coin when its digit count changes.
    demo.money = Label(Widget(context, "Amount", counter, {0.0f, 0.5f}, {240.0f, 100.0f}, {130.0f, 0.0f}), "1250", 72.0f,
                       Color::white, engine::TextAnchor::MiddleLeft);

    // The code-made icons, top left.
    const SpriteShape icons[] = {SpriteShape::Gear, SpriteShape::Speaker, SpriteShape::PhoneBuzz, SpriteShape::Hand};
    // A step of 120 for icons 100 wide leaves gaps of 20: they start at x = 40, 160, 280 and 400.
    for (int i = 0; i < 4; ++i)
        Picture(Widget(context, "Icon", canvasObject, {0.0f, 1.0f}, {100.0f, 100.0f},
                       {40.0f + static_cast<float>(i) * 120.0f, -50.0f}),
                Shape(icons[i], "Icon"), Color::white);

    GameObject& bar = Widget(context, "Progress", canvasObject, {0.5f, 1.0f}, {800.0f, 60.0f}, {0.0f, -260.0f});
    demo.progressBack = Picture(bar, Shape(SpriteShape::Rectangle, "Bar"), {0.10f, 0.10f, 0.14f, 1.0f});
    // Created without Widget, which gives a fixed size at a point anchor; the fill has to stretch
    // with its parent instead.
    GameObject& fill = context.CreateObject("Fill", &bar.transform());
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With stretched anchors the size delta is added to the parent's size, so the fill is 800 - 12
    // = 788 by 60 - 12 = 48 and the dark back shows around it as a border.
    fillRect.SetSizeDelta({-12.0f, -12.0f});
    auto& fillImage = Picture(fill, Shape(SpriteShape::Rectangle, "Bar"), {0.30f, 0.85f, 0.35f, 1.0f});
    // The fill amount applies to the Filled type, so a change of progress needs no change to the
    // rectangle.
    fillImage.type = Image::Type::Filled;
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    fillImage.SetFillAmount(0.5f);
    demo.progressFill = fillImage;
    // The bar hangs from 260 to 320 below the top edge, so a hint starting at 360 leaves 40
    // between them.
    Label(Widget(context, "Hint", canvasObject, {0.5f, 1.0f}, {1000.0f, 80.0f}, {0.0f, -360.0f}),
          "C: camera   Up/Down: bar", 44.0f, {1.0f, 1.0f, 1.0f, 0.9f});

    GameObject& buttonObject = Widget(context, "Button", canvasObject, {0.5f, 0.0f}, {460.0f, 150.0f}, {0.0f, 180.0f});
    auto& buttonImage = Picture(buttonObject, Shape(SpriteShape::RoundedRectangle, "Button"), {0.95f, 0.55f, 0.20f, 1.0f});
    buttonImage.type = Image::Type::Sliced;
    auto& button = buttonObject.AddComponent<engine::Button>();
    demo.button = button;
    demo.clicks = Label(Widget(context, "Label", buttonObject, {0.5f, 0.5f}, {440.0f, 130.0f}, Vector2{}), "Clicks: 0",
                        60.0f, Color::white);

    GameObject& stickBase = Widget(context, "Stick", canvasObject, {0.5f, 0.5f}, {320.0f, 320.0f}, Vector2{});
    Picture(stickBase, Shape(SpriteShape::Ring, "Ring"), {1.0f, 1.0f, 1.0f, 0.6f});
    // The knob is a child of the canvas, not of the ring, so the two can be placed independently.
    GameObject& knob = Widget(context, "Knob", canvasObject, {0.5f, 0.5f}, {150.0f, 150.0f}, Vector2{});
    Picture(knob, Shape(SpriteShape::Circle, "Knob"), {1.0f, 1.0f, 1.0f, 0.85f});
    // Both pictures start hidden. The joystick itself is a component of the canvas object, which
    // stays active.
    stickBase.SetActive(false);
    knob.SetActive(false);
    auto& joystick = canvasObject.AddComponent<engine::Joystick>();
    joystick.character = player.transform();
    joystick.speed = 5.0f;
    joystick.areaMax = {1.0f, 0.75f};
    // The dereference relies on Widget having added a RectTransform to both objects.
    joystick.background = *stickBase.GetComponent<RectTransform>();
    joystick.knob = *knob.GetComponent<RectTransform>();
    demo.joystick = joystick;

    auto& controls = canvasObject.AddComponent<DemoUiControls>();
    // These copies need the fields of the result filled in, so this block must stay below the
    // parts it reads.
    controls.clicksLabel = demo.clicks;
    controls.progress = demo.progressFill;
    controls.farCamera = demo.farCamera;
    controls.nearCamera = demo.nearCamera;
    // The listener holds a handle instead of a raw pointer: once the controls are gone, Get
    // answers null and the click does nothing.
    button.AddListener(controls, [counter = engine::Handle<DemoUiControls>(&controls)] {
        if (DemoUiControls* c = counter.Get()) c->CountClick();
    });
    return demo;
}
