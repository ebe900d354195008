#include "content/game_screen.h"

#include <memory>
#include <string>

#include "level/end_panel_event.h"
#include "level/res_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::SpriteShape;
using engine::Vector2;

namespace {

const Color kPanelFill{0.05f, 0.06f, 0.10f, 0.62f};
const Color kGold{1.0f, 0.80f, 0.20f, 1.0f};

std::shared_ptr<engine::Sprite> Shape(SpriteShape shape, const char* name) {
    return std::make_shared<engine::Sprite>(name, shape);
}

// A UI object under `parent` with a fixed size at a point anchor, its pivot on the anchor.
GameObject& Widget(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position) {
    GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.AddComponent<engine::RectTransform>().Place(anchor, size, position);
    return o;
}

Image& Picture(GameObject& o, SpriteShape shape, const Color& color, Image::Type type = Image::Type::Simple) {
    auto& image = o.AddComponent<Image>();
    image.sprite = Shape(shape, o.name().c_str());
    image.color = color;
    image.type = type;
    return image;
}

engine::Text& Label(GameObject& o, const std::string& text, float size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = Color::white;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

// A centred end panel, built hidden (so that showing it is what tells the event log): a title and one big button.
GameObject& EndPanel(GameObject& canvas, const char* name, const char* eventName, const char* title,
                     const char* buttonText, const Color& buttonColor, engine::Handle<engine::Button>& button) {
    GameObject& panel = Widget(canvas, name, {0.5f, 0.5f}, {860.0f, 620.0f}, {0.0f, 60.0f});
    panel.SetActive(false);
    Picture(panel, SpriteShape::RoundedRectangle, {0.05f, 0.06f, 0.10f, 0.80f}, Image::Type::Sliced);
    Label(Widget(panel, "Title", {0.5f, 1.0f}, {800.0f, 160.0f}, {0.0f, -70.0f}), title, 96.0f);
    GameObject& b = Widget(panel, "Button", {0.5f, 0.0f}, {560.0f, 170.0f}, {0.0f, 90.0f});
    Picture(b, SpriteShape::RoundedRectangle, buttonColor, Image::Type::Sliced);
    button = b.AddComponent<engine::Button>();
    Label(Widget(b, "Label", {0.5f, 0.5f}, {540.0f, 150.0f}, Vector2{}), buttonText, 72.0f);
    panel.AddComponent<EndPanelEvent>().panel = eventName;
    return panel;
}

}  // namespace

UIManager& BuildGameScreen(engine::EngineContext& context, engine::Camera& uiCamera) {
    GameObject& canvasObject = context.CreateObject("GameCanvas");
    canvasObject.SetActive(false);  // the UI manager files its panels once all of them are there
    auto& canvas = canvasObject.AddComponent<engine::Canvas>(engine::CanvasRenderMode::ScreenSpaceCamera);
    canvas.worldCamera = uiCamera;
    canvas.planeDistance = 10.0f;
    canvasObject.AddComponent<engine::RectTransform>();  // the UI root that world positions are measured on
    auto& ui = canvasObject.AddComponent<UIManager>();

    // The money panel, top right: the icon money flies to and the total.
    GameObject& moneyPanel = Widget(canvasObject, "MoneyPanel", {1.0f, 1.0f}, {300.0f, 110.0f}, {-30.0f, -40.0f});
    Picture(moneyPanel, SpriteShape::RoundedRectangle, kPanelFill, Image::Type::Sliced);
    auto& res = moneyPanel.AddComponent<ResManager>();
    GameObject& icon = Widget(moneyPanel, "MoneyIcon", {0.0f, 0.5f}, {84.0f, 84.0f}, {16.0f, 0.0f});
    Picture(icon, SpriteShape::Coin, kGold);
    engine::Text& count = Label(Widget(moneyPanel, "MoneyCount", {0.0f, 0.5f}, {180.0f, 100.0f}, {112.0f, 0.0f}), "0",
                                64.0f, engine::TextAnchor::MiddleLeft);
    res.UIMoneyicon = icon.transform();
    res.UIMoneyCount = count;

    // The level, top centre: its label and the bar of enemies beaten, on a panel of their own.
    GameObject& levelPanel = Widget(canvasObject, "LevelPanel", {0.5f, 1.0f}, {400.0f, 160.0f}, {0.0f, -40.0f});
    Picture(levelPanel, SpriteShape::RoundedRectangle, kPanelFill, Image::Type::Sliced);
    Label(Widget(levelPanel, "LevelLabel", {0.5f, 1.0f}, {380.0f, 90.0f}, {0.0f, -10.0f}), "Level 01", 68.0f);
    GameObject& bar = Widget(levelPanel, "LevelProgress", {0.5f, 0.0f}, {340.0f, 36.0f}, {0.0f, 24.0f});
    Picture(bar, SpriteShape::RoundedRectangle, {0.0f, 0.0f, 0.0f, 0.55f}, Image::Type::Sliced);
    GameObject& fill = context.CreateObject("Fill", &bar.transform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRect.SetSizeDelta({-10.0f, -10.0f});
    Image& fillImage = Picture(fill, SpriteShape::Rectangle, {0.35f, 0.88f, 0.40f, 1.0f}, Image::Type::Filled);
    fillImage.fillMethod = Image::FillMethod::Horizontal;

    ui.money = count;
    ui.moneyIcon = icon.transform();
    ui.levelFillImage = fillImage;
    ui.reStartPanel = EndPanel(canvasObject, "ReStartPanel", "restart", "Try again", "Restart",
                               {0.95f, 0.45f, 0.20f, 1.0f}, ui.reStartBtn);
    ui.nextLevelPanel = EndPanel(canvasObject, "NextLevelPanel", "next", "Level complete!", "Next level",
                                 {0.25f, 0.75f, 0.35f, 1.0f}, ui.nextLevelBtn);
    // The tutorial hand's place; the hints' work puts the hand in it. The settings button (top left) and the
    // joystick's pictures also join this canvas with their own work.
    GameObject& fingerTips = Widget(canvasObject, "FingerTips", {0.5f, 0.0f}, {200.0f, 200.0f}, {0.0f, 500.0f});
    ui.fingerTips = fingerTips;

    canvasObject.SetActive(true);
    return ui;
}
