#include "content/game_screen.h"

#include <memory>
#include <string>

#include "content/level_money_label.h"
#include "framework/name_code.h"
#include "level/end_panel_event.h"
#include "level/res_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "ui/finger_tips.h"
#include "ui/safe_area.h"
#include "ui/setting_btn.h"
#include "ui/tap_to_start.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::SpriteShape;
using engine::Vector2;

namespace {

const Color kPanelFill{0.05f, 0.06f, 0.10f, 0.62f};
const Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
const Color kHandOutline{0.08f, 0.09f, 0.14f, 0.95f};
constexpr float kMargin = 30.0f;  // between the safe area's edge and the widgets along it
// The settings button and its two switches, each as large as a thumb (150 canvas units are 50 dp on a phone
// 360 dp wide).
constexpr float kRoundButton = 150.0f;

std::shared_ptr<engine::Sprite> Shape(SpriteShape shape, const char* name) {
    return std::make_shared<engine::Sprite>(name, shape);
}

// A UI object under `parent` with a fixed size at a point anchor, its pivot on the anchor.
GameObject& Widget(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position) {
    GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.AddComponent<engine::RectTransform>().Place(anchor, size, position);
    return o;
}

// The same with its own pivot.
GameObject& Widget(GameObject& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 size,
                   Vector2 position) {
    GameObject& o = Widget(parent, name, anchor, size, position);
    o.GetComponent<engine::RectTransform>()->SetPivot(pivot);
    return o;
}

Image& Picture(GameObject& o, std::shared_ptr<engine::Sprite> sprite, const Color& color,
               Image::Type type = Image::Type::Simple) {
    auto& image = o.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.type = type;
    return image;
}

Image& Picture(GameObject& o, SpriteShape shape, const Color& color, Image::Type type = Image::Type::Simple) {
    return Picture(o, Shape(shape, o.name().c_str()), color, type);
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

// A picture nothing presses through: the hints lie over the play area and must leave the stick its touches.
Image& Hint(Image& image) {
    image.raycastTarget = false;
    return image;
}

// A white hand with a dark outline, its pointing fingertip on its object's origin.
void HandPicture(GameObject& hand) {
    const Vector2 fingertip{0.41f, 0.94f};  // of the hand shape
    Hint(Picture(Widget(hand, "Outline", {0.5f, 0.5f}, fingertip, {176.0f, 176.0f}, {0.0f, 6.0f}), SpriteShape::Hand,
                 kHandOutline));
    Hint(Picture(Widget(hand, "Fill", {0.5f, 0.5f}, fingertip, {160.0f, 160.0f}, Vector2{}), SpriteShape::Hand,
                 Color::white));
}

// A caption on a dark band, `y` from the middle of its hint.
void Caption(GameObject& parent, const char* text, float y) {
    GameObject& band = Widget(parent, "Caption", {0.5f, 0.5f}, {680.0f, 96.0f}, {0.0f, y});
    Hint(Picture(band, SpriteShape::RoundedRectangle, kPanelFill, Image::Type::Sliced));
    Label(Widget(band, "Text", {0.5f, 0.5f}, {660.0f, 90.0f}, Vector2{}), text, 42.0f);
}

// The money panel, top right: the icon money flies to and the total.
ResManager& MoneyPanel(GameObject& safe) {
    GameObject& panel = Widget(safe, "MoneyPanel", {1.0f, 1.0f}, {280.0f, 120.0f}, {-kMargin, -kMargin});
    Picture(panel, SpriteShape::RoundedRectangle, kPanelFill, Image::Type::Sliced);
    auto& res = panel.AddComponent<ResManager>();
    GameObject& icon =
        Widget(panel, std::string(NameCode::UIMoneyIcon).c_str(), {0.0f, 0.5f}, {84.0f, 84.0f}, {18.0f, 0.0f});
    Picture(icon, SpriteShape::Coin, kGold);
    engine::Text& count = Label(
        Widget(panel, std::string(NameCode::UIMoneyCount).c_str(), {0.0f, 0.5f}, {164.0f, 100.0f}, {112.0f, 0.0f}), "0",
        60.0f, engine::TextAnchor::MiddleLeft);
    res.UIMoneyicon = icon.transform();
    res.UIMoneyCount = count;
    return res;
}

// The level, top centre: its label and the bar of enemies beaten.
Image& LevelPanel(GameObject& safe) {
    GameObject& panel = Widget(safe, "LevelPanel", {0.5f, 1.0f}, {400.0f, 160.0f}, {0.0f, -kMargin});
    Picture(panel, SpriteShape::RoundedRectangle, kPanelFill, Image::Type::Sliced);
    Label(Widget(panel, "LevelLabel", {0.5f, 1.0f}, {380.0f, 90.0f}, {0.0f, -10.0f}), "Level 01", 68.0f);
    GameObject& bar = Widget(panel, "LevelProgress", {0.5f, 0.0f}, {340.0f, 36.0f}, {0.0f, 24.0f});
    Picture(bar, SpriteShape::RoundedRectangle, {0.0f, 0.0f, 0.0f, 0.55f}, Image::Type::Sliced);
    GameObject& fill = panel.context().CreateObject("Fill", &bar.transform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRect.SetSizeDelta({-10.0f, -10.0f});
    Image& fillImage = Picture(fill, SpriteShape::Rectangle, {0.35f, 0.88f, 0.40f, 1.0f}, Image::Type::Filled);
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    return fillImage;
}

// The settings button, top left, and its two switches below it (closed at first).
void SettingsButton(GameObject& safe) {
    GameObject& gear = Widget(safe, std::string(NameCode::UISettingBtn).c_str(), {0.0f, 1.0f},
                              {kRoundButton, kRoundButton}, {kMargin, -kMargin});
    Picture(gear, engine::Sprite::FromAsset("SettingBtn", "ui/settings.png"), Color::white);
    gear.AddComponent<engine::Button>();
    const auto soundOn = engine::Sprite::FromAsset("SoundOn", "ui/sound_on.png");
    const auto vibrationOn = engine::Sprite::FromAsset("VibrationOn", "ui/vibration_on.png");
    auto switchButton = [&](std::string_view name, float y, std::shared_ptr<engine::Sprite> picture) {
        GameObject& b = Widget(gear, std::string(name).c_str(), {0.5f, 0.0f}, {0.5f, 1.0f},
                               {kRoundButton, kRoundButton}, {0.0f, y});
        Picture(b, std::move(picture), Color::white);
        b.AddComponent<engine::Button>();
    };
    switchButton(NameCode::UISound, -24.0f, soundOn);
    switchButton(NameCode::UIVibrator, -24.0f - kRoundButton - 24.0f, vibrationOn);
    auto& settings = gear.AddComponent<SettingBtn>();
    settings.soundSprites = {engine::Sprite::FromAsset("SoundOff", "ui/sound_off.png"), soundOn};
    settings.vibratorSprites = {engine::Sprite::FromAsset("VibrationOff", "ui/vibration_off.png"), vibrationOn};
}

// A centred end panel, built hidden (so that showing it is what tells the event log): a title and one big button.
GameObject& EndPanel(GameObject& safe, const char* name, const char* eventName, const char* title,
                     const char* buttonText, const Color& buttonColor, engine::Handle<engine::Button>& button) {
    GameObject& panel = Widget(safe, name, {0.5f, 0.5f}, {860.0f, 620.0f}, {0.0f, 60.0f});
    panel.SetActive(false);
    Picture(panel, SpriteShape::RoundedRectangle, {0.05f, 0.06f, 0.10f, 0.80f}, Image::Type::Sliced);
    Label(Widget(panel, "Title", {0.5f, 1.0f}, {800.0f, 140.0f}, {0.0f, -60.0f}), title, 88.0f);
    GameObject& b = Widget(panel, "Button", {0.5f, 0.0f}, {560.0f, 170.0f}, {0.0f, 80.0f});
    Picture(b, SpriteShape::RoundedRectangle, buttonColor, Image::Type::Sliced);
    button = b.AddComponent<engine::Button>();
    Label(Widget(b, "Label", {0.5f, 0.5f}, {540.0f, 150.0f}, Vector2{}), buttonText, 72.0f);
    panel.AddComponent<EndPanelEvent>().panel = eventName;
    return panel;
}

// The money the level brought, on the next-level panel between its title and its button; the canvas keeps count.
void LevelMoneyRow(GameObject& canvas, GameObject& panel) {
    GameObject& row = Widget(panel, "LevelMoney", {0.5f, 0.5f}, {420.0f, 120.0f}, {0.0f, 10.0f});
    Picture(Widget(row, "Coin", {0.0f, 0.5f}, {96.0f, 96.0f}, {20.0f, 0.0f}), SpriteShape::Coin, kGold);
    engine::Text& amount = Label(Widget(row, "Amount", {0.0f, 0.5f}, {280.0f, 110.0f}, {132.0f, 0.0f}), "+0", 80.0f,
                                 engine::TextAnchor::MiddleLeft);
    amount.color = kGold;
    auto& label = canvas.AddComponent<LevelMoneyLabel>();
    label.panel = panel;
    label.amount = amount;
}

// The drag hint: the hand traces a figure of eight through nine points in the middle of the screen, above the
// ninja and the thumb's area, until the first touch. The UI manager shows it again at every level start.
GameObject& DragHint(GameObject& safe) {
    GameObject& hint = Widget(safe, "FingerTips", {0.5f, 0.5f}, {760.0f, 420.0f}, Vector2{});
    GameObject& hand = Widget(hint, "HandMovePath", {0.5f, 0.5f}, {10.0f, 10.0f}, Vector2{});
    HandPicture(hand);
    const Vector2 points[FingerTips::kPointsNeeded] = {{-250.0f, 40.0f},  {-125.0f, 190.0f},  {0.0f, 40.0f},
                                                       {125.0f, -110.0f}, {250.0f, 40.0f},    {125.0f, 190.0f},
                                                       {0.0f, 40.0f},     {-125.0f, -110.0f}, {-250.0f, 40.0f}};
    for (int i = 0; i < FingerTips::kPointsNeeded; ++i)
        Widget(hint, ("P" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {1.0f, 1.0f}, points[i]);
    hand.AddComponent<FingerTips>();
    // After the points, so that the path's first nine children are its points.
    Caption(hint, "Drag to run, let go to throw", 270.0f);
    return hint;
}

// The tap hint: a hand swinging over the middle of the screen, for the first dart in flight. Hidden until the
// first-run tutorial shows it.
GameObject& TapHint(GameObject& safe) {
    GameObject& hint = Widget(safe, "TapToStart", {0.5f, 0.62f}, {760.0f, 300.0f}, Vector2{});
    GameObject& hand = Widget(hint, "Hand", {0.5f, 0.5f}, {10.0f, 10.0f}, {0.0f, 60.0f});
    HandPicture(hand);
    hand.AddComponent<TapToStart>();
    Caption(hint, "Tap while it flies to blink there", -130.0f);
    hint.SetActive(false);
    return hint;
}

}  // namespace

UIManager& BuildGameScreen(engine::EngineContext& context, engine::Camera& uiCamera) {
    GameObject& canvasObject = context.CreateObject("GameCanvas");
    canvasObject.SetActive(false);  // the UI manager files its panels once all of them are there
    auto& canvas = canvasObject.AddComponent<engine::Canvas>(engine::CanvasRenderMode::ScreenSpaceCamera);
    canvas.worldCamera = uiCamera;
    canvas.planeDistance = 10.0f;
    // Held upright, the screen's width is what the thumb and the eye measure by: the layout scales with it, and a
    // taller screen only shows more of the level.
    canvas.matchWidthOrHeight = 0.0f;
    canvasObject.AddComponent<engine::RectTransform>();  // the UI root that world positions are measured on
    auto& ui = canvasObject.AddComponent<UIManager>();

    GameObject& safe = context.CreateObject("SafeArea", &canvasObject.transform());
    auto& safeRect = safe.AddComponent<engine::RectTransform>();
    safeRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    safeRect.SetSizeDelta({});
    safe.AddComponent<SafeArea>();

    ResManager& res = MoneyPanel(safe);
    ui.money = res.UIMoneyCount;
    ui.moneyIcon = res.UIMoneyicon;
    ui.levelFillImage = LevelPanel(safe);
    SettingsButton(safe);
    ui.fingerTips = DragHint(safe);
    TapHint(safe);
    ui.reStartPanel =
        EndPanel(safe, "ReStartPanel", "restart", "You died", "Restart", {0.95f, 0.45f, 0.20f, 1.0f}, ui.reStartBtn);
    GameObject& next = EndPanel(safe, "NextLevelPanel", "next", "Level complete", "Next", {0.25f, 0.75f, 0.35f, 1.0f},
                                ui.nextLevelBtn);
    LevelMoneyRow(canvasObject, next);
    ui.nextLevelPanel = next;
    // The joystick's pictures join this canvas with the player's work.

    canvasObject.SetActive(true);
    return ui;
}

engine::Transform* GameScreenPart(UIManager& ui, std::string_view path) {
    engine::Transform* safe = ui.transform().Find("SafeArea");
    return safe ? safe->Find(path) : nullptr;
}
