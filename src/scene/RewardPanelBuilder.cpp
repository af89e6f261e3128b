#include "scene/RewardPanelBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "rewards/QPMgr.h"
#include "scene/PopupCard.h"
#include "scene/UiKit.h"

namespace scene {
namespace {

constexpr glm::vec2 kPanelSize{900.0f, 140.0f};
constexpr glm::vec2 kPanelButtonSize{300.0f, 96.0f};
constexpr glm::vec2 kPopupSize{960.0f, 520.0f};
constexpr glm::vec2 kCloseButtonSize{360.0f, 120.0f};

// A part of the panel that covers it whole, shown or hidden with the link state.
engine::GameObject& PanelPart(engine::Scene& scene, const char* name, engine::Transform& panel) {
    return UiKit::Stretched(scene, name, panel);
}

// A popup with one text line and a close button under it.
struct TextPopup {
    engine::GameObject& popup;
    engine::Text& text;
    engine::Button& close;
};

TextPopup MakeTextPopup(const UiKit& kit, const std::string& name, const std::string& textName,
                        const std::string& buttonName, engine::Transform& canvas, const std::string& title) {
    const PopupCard made = PopupCard::Make(kit, name, canvas, kPopupSize);
    kit.Label(name + "Title", made.card, "<b>" + title + "</b>", {0.0f, 170.0f}, 56);
    auto& text = kit.Label(textName, made.card, "", {0.0f, 30.0f}, 44);
    auto& close = kit.WordButton(buttonName, made.card, {0.0f, -160.0f}, kCloseButtonSize, UiKit::kGood, "확인");
    return {made.popup, text, close};
}

}  // namespace

rewards::QPMgr& RewardPanelBuilder::Build(engine::Scene& scene, const UiKit& kit, engine::Transform& home,
                                          engine::Transform& canvas) {
    // The panel stands between the cube and the best score.
    auto& panel = kit.Card("QPPanel", home, {0.0f, -200.0f}, kPanelSize);
    auto& unlinked = PanelPart(scene, "goQPUnlinked", panel.GetTransform());
    kit.Label("qpUnlinkedCaption", unlinked.GetTransform(), "포인트 계정 연결하기", {-150.0f, 0.0f}, 40);
    auto& linkButton = kit.WordButton("linkButton", unlinked.GetTransform(), {270.0f, 0.0f}, kPanelButtonSize,
                                      UiKit::kAccent, "연결");
    auto& linked = PanelPart(scene, "goQPLinked", panel.GetTransform());
    auto& userSn = kit.Label("txtUserSn", linked.GetTransform(), "", {-150.0f, 0.0f}, 40);
    auto& appButton = kit.WordButton("openAppButton", linked.GetTransform(), {270.0f, 0.0f}, kPanelButtonSize,
                                     UiKit::kGood, "앱 열기");
    auto& infoButton = kit.WordButton("qpInfoButton", panel.GetTransform(), {-390.0f, 0.0f}, {96.0f, 96.0f},
                                      UiKit::kCalm, "?");
    linked.SetActive(false);

    const PopupCard info = PopupCard::Make(kit, "goPpQP", canvas, kPopupSize);
    kit.Label("qpInfoTitle", info.card, "<b>포인트 적립</b>", {0.0f, 170.0f}, 56);
    kit.Label("qpInfoText", info.card, "계정을 연결하면 게임마다 포인트를 받습니다.", {0.0f, 30.0f}, 40);
    auto& infoClose =
        kit.WordButton("closeQPInfoButton", info.card, {0.0f, -160.0f}, kCloseButtonSize, UiKit::kGood, "확인");
    const TextPopup points = MakeTextPopup(kit, "goPpPoint", "txtPpPoint", "closePointButton", canvas, "포인트 획득");
    const TextPopup message = MakeTextPopup(kit, "goPpMsg", "txtPpMsg", "closeMsgButton", canvas, "알림");

    auto& manager = scene.CreateObject("qpMgr").AddComponent<rewards::QPMgr>();
    manager.config = rewards::QPMgr::Config::FromSettings();
    manager.QPPanel = &panel;
    manager.goQPLinked = &linked;
    manager.goQPUnlinked = &unlinked;
    manager.txtUserSn = &userSn;
    manager.goPpQP = &info.popup;
    manager.goPpPoint = &points.popup;
    manager.txtPpPoint = &points.text;
    manager.goPpMsg = &message.popup;
    manager.txtPpMsg = &message.text;
    linkButton.AddListener([&manager] { manager.LinkQuillpoint(); });
    appButton.AddListener([&manager] { manager.OpenQPApp(); });
    infoButton.AddListener([&manager] { manager.OpenPpQP(); });
    infoClose.AddListener([&manager] { manager.ClosePpQP(); });
    points.close.AddListener([&manager] { manager.CloseGetPoint(); });
    message.close.AddListener([&manager] { manager.ClosePpMsg(); });
    // The client's first refresh, now that it has its panel.
    manager.SetQPUI();
    return manager;
}

}  // namespace scene
