#include "content/hint_templates.h"

#include <memory>
#include <string>

#include "level/file/level_template_entry.h"
#include "level/file/level_value_rule.h"
#include "level/file/level_values.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "ui/arrow_mark.h"
#include "ui/msg_tips.h"
#include "ui/world_ui_follow_obj.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

namespace {

// A tip's board, in canvas units; the tips scale it down to metres (0.05 makes it 3.4 m wide, 1 m high).
constexpr Vector2 kBoard{68.0f, 20.0f};
constexpr float kBoardText = 10.0f;
constexpr float kSignScale = 0.05f;
const Color kBoardFill{0.05f, 0.06f, 0.10f, 0.78f};
const Color kMarkColour{1.0f, 0.72f, 0.12f, 1.0f};

std::shared_ptr<engine::Material> Lit(const char* name, const Color& color) {
    auto m = std::make_shared<engine::Material>("Lit", name);
    m->SetColor("_BaseColor", color);
    return m;
}

engine::MeshRenderer& Part(GameObject& parent, const char* name, PrimitiveType type, const Vector3& at,
                           const Vector3& scale, const Vector3& euler, std::shared_ptr<engine::Material> material) {
    GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Primitives::Get(type);
    r.SetMaterial(std::move(material));
    return r;
}

// A world-space board with a line of text, under `parent`, hidden by being scaled to nothing until its tip
// scales it. Nothing on it takes a touch.
engine::Text& Board(GameObject& parent, const char* text, float scale) {
    GameObject& board = parent.context().CreateObject("Tip", &parent.transform());
    board.AddComponent<engine::RectTransform>().SetSizeDelta(kBoard);
    board.AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace);
    board.transform().SetLocalScale(Vector3::one * scale);
    // Drawn ten times larger and scaled down, so that its rounded corners keep their size on so small a board.
    GameObject& back = parent.context().CreateObject("Back", &board.transform());
    back.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, kBoard * 10.0f, Vector2{});
    back.transform().SetLocalScale(Vector3::one * 0.1f);
    auto& image = back.AddComponent<engine::Image>();
    image.sprite = std::make_shared<engine::Sprite>("TipBoard", engine::SpriteShape::RoundedRectangle);
    image.type = engine::Image::Type::Sliced;
    image.color = kBoardFill;
    image.raycastTarget = false;
    GameObject& line = parent.context().CreateObject("Text", &board.transform());
    line.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, kBoard - Vector2{4.0f, 2.0f}, Vector2{});
    auto& label = line.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = kBoardText;
    label.color = Color::white;
    return label;
}

engine::Transform& Anchor(GameObject& parent, float height) {
    GameObject& anchor = parent.context().CreateObject("TipPos", &parent.transform());
    anchor.transform().SetLocalPosition({0.0f, height, 0.0f});
    return anchor.transform();
}

void SetText(GameObject& instance, const LevelValues& values) {
    if (engine::Transform* text = instance.transform().Find("Tip/Text"))
        if (auto* label = text->gameObject().GetComponent<engine::Text>()) label->text = values.Text("text");
}

// A marker where the player should go: a glowing arrow pointing down that bobs and spins, its tip above it and a
// trigger the player walks into. Shown only while its stored key says so (a process turns it on).
void RegisterArrowMark(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    auto colour = Lit("ArrowMark", kMarkColour);
    context.templates().Register(std::string(kArrowMarkTemplate), [colour](GameObject& root) {
        auto& trigger = root.AddComponent<engine::BoxCollider>(Vector3{1.4f, 3.4f, 1.4f}, Vector3{0.0f, -0.3f, 0.0f});
        trigger.SetTrigger(true);
        Part(root, "Head", PrimitiveType::Cone, {0.0f, 0.55f, 0.0f}, {1.1f, 0.9f, 1.1f}, {180.0f, 0.0f, 0.0f}, colour);
        Part(root, "Shaft", PrimitiveType::Box, {0.0f, 1.4f, 0.0f}, {0.42f, 0.9f, 0.42f}, Vector3::zero, colour);
        engine::Transform& anchor = Anchor(root, 2.6f);
        Board(root, "This way", 0.0f);
        auto& tips = root.AddComponent<MsgTips>();  // before the mark: the mark has the last word on the tip
        tips.UI = root.transform().Find("Tip");
        tips.uiPos = anchor;
        root.AddComponent<ArrowMark>();
    });
    LevelTemplateEntry entry;
    entry.name = std::string(kArrowMarkTemplate);
    entry.kind = LevelEntryKind::ArrowMark;
    entry.values = {LevelValueRule::Text("text", {}, "This way"),
                    LevelValueRule::Number("moveSpeed", 0.1f, 10.0f, 1.0f),
                    LevelValueRule::Number("rotateSpeed", -720.0f, 720.0f, 10.0f)};
    entry.apply = [](GameObject& instance, const LevelValues& values) {
        SetText(instance, values);
        auto* mark = instance.GetComponent<ArrowMark>();
        mark->moveSpeed = values.Number("moveSpeed");
        mark->rotateSpeed = values.Number("rotateSpeed");
    };
    catalog.Register(std::move(entry));
}

// A tip that grows as the player comes near and is gone beyond maxDis.
void RegisterMsgTips(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    context.templates().Register(std::string(kMsgTipsTemplate), [](GameObject& root) {
        engine::Transform& anchor = Anchor(root, 2.0f);
        Board(root, "Watch out", 0.0f);
        auto& tips = root.AddComponent<MsgTips>();
        tips.UI = root.transform().Find("Tip");
        tips.uiPos = anchor;
    });
    LevelTemplateEntry entry;
    entry.name = std::string(kMsgTipsTemplate);
    entry.kind = LevelEntryKind::Tip;
    entry.values = {
        LevelValueRule::Text("text", {}, "Watch out"), LevelValueRule::Number("maxScale", 0.0f, 1.0f, 0.05f),
        LevelValueRule::Number("k", 0.0f, 100.0f, 0.2f), LevelValueRule::Number("maxDis", 0.0f, 100.0f, 3.0f)};
    entry.apply = [](GameObject& instance, const LevelValues& values) {
        SetText(instance, values);
        auto* tips = instance.GetComponent<MsgTips>();
        tips->maxScale = values.Number("maxScale");
        tips->k = values.Number("k");
        tips->maxDis = values.Number("maxDis");
    };
    catalog.Register(std::move(entry));
}

// A sign of a fixed size that always faces the camera's way.
void RegisterSignTips(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    context.templates().Register(std::string(kSignTipsTemplate), [](GameObject& root) {
        engine::Transform& anchor = Anchor(root, 1.6f);
        Board(root, "Finish", kSignScale);
        auto& follow = root.AddComponent<WorldUIFollowObj>();
        follow.UI = root.transform().Find("Tip");
        follow.UIPos = anchor;
    });
    LevelTemplateEntry entry;
    entry.name = std::string(kSignTipsTemplate);
    entry.kind = LevelEntryKind::Tip;
    entry.values = {LevelValueRule::Text("text", {}, "Finish"),
                    LevelValueRule::Number("scale", 0.001f, 1.0f, kSignScale)};
    entry.apply = [](GameObject& instance, const LevelValues& values) {
        SetText(instance, values);
        if (engine::Transform* board = instance.transform().Find("Tip"))
            board->SetLocalScale(Vector3::one * values.Number("scale"));
    };
    catalog.Register(std::move(entry));
}

}  // namespace

void RegisterHintTemplates(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    RegisterArrowMark(context, catalog);
    RegisterMsgTips(context, catalog);
    RegisterSignTips(context, catalog);
}
