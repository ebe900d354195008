#pragma once

#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

// A 540 x 960 screen with an overlay canvas (reference 1080 x 1920, so half a pixel per canvas unit).
struct UiFixture {
    UiFixture() {
        world.context().Service<engine::Screen>().Set(540, 960);
        canvasObject = &world.Create("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }
    // An image with a fixed size at a point anchor of `parent` (the canvas when null).
    engine::Image& Widget(const char* name, engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position,
                          engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.Create(name, parent ? *parent : *canvasObject);
        o.AddComponent<engine::RectTransform>().Place(anchor, size, position);
        return o.AddComponent<engine::Image>();
    }

    testing_support::TestWorld world;
    engine::GameObject* canvasObject;
    engine::Canvas* canvas;
};
