// Texts keep their layout and graphics their world matrices from frame to frame. After each kind of change, a
// canvas that was already drawn must draw exactly what a canvas built in the changed state draws at once.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/screen.h"
#include "platform/render/canvas_geometry.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using engine::Vector2;

namespace {

// A panel with a label stretched over it.
struct Labelled {
    // The label's anchors span the whole panel and its size delta is zero, so its rectangle is the
    // panel's 600 x 300 and follows later changes of the panel's size.
    Labelled() {
        panel = &f.Widget("Panel", {0.5f, 0.5f}, {600, 300}, {0, 0});
        engine::GameObject& o = f.world.Create("Label", panel->gameObject());
        label = &o.AddComponent<engine::RectTransform>();
        label->SetAnchors({0, 0}, {1, 1});
        label->SetSizeDelta({0, 0});
        text = &o.AddComponent<engine::Text>();
        text->text = "Hello there, wide world";
        text->fontSize = 48.0f;
    }
    engine::RectTransform& panelRect() const { return *panel->gameObject().GetComponent<engine::RectTransform>(); }
    // Steps one frame and hands back the geometry service of this object's own world, so the
    // results of two Labelled objects can be held side by side.
    const engine::CanvasGeometry& Draw() {
        f.world.Step();
        return f.world.context().Service<engine::CanvasGeometry>();
    }

    UiFixture f;
    // Raw pointers to components that live in f.world, so they must not be used once f is gone.
    engine::Image* panel = nullptr;
    engine::RectTransform* label = nullptr;
    engine::Text* text = nullptr;
};

struct Case {
    const char* name;
    // Runs once on a canvas already drawn and once on one that was not, so it must lead to the
    // same state from both and keep nothing of its own between calls.
    std::function<void(Labelled&)> change;
};

}  // namespace

TEST(CachedLayout, ADrawnCanvasFollowsEveryChangeAsAFreshOneWould) {
    const Case cases[] = {
        {"nothing", [](Labelled&) {}},
        {"the text", [](Labelled& l) { l.text->text = "Other words\non two lines"; }},
        {"the font size", [](Labelled& l) { l.text->fontSize = 30.0f; }},
        {"the alignment", [](Labelled& l) { l.text->alignment = engine::TextAnchor::UpperLeft; }},
        {"the label's own rectangle",
         [](Labelled& l) {
             // On stretched anchors the size delta is added to the parent's size: 600 - 350 leaves
             // the text a rectangle 250 units wide.
             l.label->SetSizeDelta({-350, 0});
         }},
        {"the parent's rectangle",
         [](Labelled& l) {
             l.panelRect().SetSizeDelta({250, 300});
         }},
        {"the screen", [](Labelled& l) { l.f.world.context().Service<engine::Screen>().Set(960, 540); }},
        {"the parent moved",
         [](Labelled& l) {
             l.panelRect().SetAnchoredPosition({120, -40});
         }},
        {"the parent turned and scaled",
         [](Labelled& l) {
             l.panel->transform().SetLocalEulerAngles({0, 0, 30});
             l.panel->transform().SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"the label moved through its transform",
         [](Labelled& l) {
             l.label->transform().SetLocalPosition({30, 20, 0});
         }},
        {"the label moved under another parent",
         [](Labelled& l) {
             engine::Image& other = l.f.Widget("Other", {0, 1}, {200, 400}, {150, -250});
             l.label->transform().SetParent(&other.transform(), false);
         }},
    };
    for (const Case& c : cases) {
        Labelled drawn;
        // Without this first frame nothing would be kept from before the change, and both sides of
        // the comparison would take the same path.
        drawn.Draw();
        c.change(drawn);
        const engine::CanvasGeometry& cached = drawn.Draw();

        Labelled fresh;
        c.change(fresh);
        const engine::CanvasGeometry& expected = fresh.Draw();

        // The loop indexes both vertex lists with one counter, so unequal sizes have to end the
        // test here.
        ASSERT_EQ(cached.vertices().size(), expected.vertices().size()) << "after a change of " << c.name;
        // The panel alone is one quad of 4 vertices; more than that shows that glyphs are being
        // compared too.
        ASSERT_GT(cached.vertices().size(), 4u) << "the label draws";
        for (std::size_t i = 0; i < cached.vertices().size(); ++i) {
            const engine::MeshVertex& a = cached.vertices()[i];
            const engine::MeshVertex& b = expected.vertices()[i];
            EXPECT_NEAR(a.position.x, b.position.x, 1e-3f) << c.name << ", vertex " << i;
            EXPECT_NEAR(a.position.y, b.position.y, 1e-3f) << c.name << ", vertex " << i;
            EXPECT_EQ(a.uv, b.uv) << c.name << ", vertex " << i;
        }
    }
}
