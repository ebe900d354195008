/*
 * Takes an icon from the pool and parents it to the UI before placing it, since an anchored
 * position is relative to the parent.
 */
#include "level/money_icon.h"

#include "framework/name_code.h"
#include "platform/core/errors.h"
#include "platform/ui/rect_transform.h"
#include "pool/l_pool_manager.h"
#include "ui/ui_manager.h"

engine::GameObject& ReleaseMoneyIcon(const engine::Vector2& uiPosition) {
    engine::GameObject& icon = LPoolManager::Release(NameCode::PoolUIMoney);
    UIManager* ui = UIManager::instance.Get();
    if (!ui) throw engine::MissingKeyError("there is no UI manager to fly money icons on");
    icon.transform().SetParent(&ui->transform(), true);
    icon.SetLayer(NameCode::LayerUI);
    // An icon without a RectTransform keeps the world placement that SetParent preserved.
    if (auto* rect = icon.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition3D({uiPosition.x, uiPosition.y, 0.0f});
    return icon;
}
