#include "scene/RewardPanelBuilder.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "rewards/QPMgr.h"
#include "scene/PopupCard.h"
#include "scene/UiKit.h"
#include "screens/StretchX.h"

namespace scene {
namespace {

constexpr glm::vec2 kPanelSize{900.0f, 140.0f};
constexpr glm::vec2 kPanelButtonSize{260.0f, 96.0f};
constexpr glm::vec2 kPopupSize{840.0f, 520.0f};
constexpr glm::vec2 kCloseButtonSize{360.0f, 120.0f};

// A part of the panel that covers it whole, shown or hidden with the link state.
engine::GameObject& PanelPart(engine::Scene& scene, const char* name, engine::Transform& panel) {
    return UiKit::Stretched(scene, name, panel);
}

// Holds a control at a fixed distance from the left (0) or right (1) edge of the panel, so the controls
// follow the edges when the panel narrows on slim screens.
void AnchorToEdge(engine::GameObject& control, float edge, float x) {
    UiKit::Rect(control).SetAnchors({edge, 0.5f});
    UiKit::Rect(control).SetAnchoredPosition({x, 0.0f});
}

// A caption that starts right of the information button and reads from the left.
engine::Text& Caption(const UiKit& kit, const char* name, engine::Transform& part, const std::string& words) {
    auto& text = kit.Label(name, part, words, {}, 36);
    auto& rect = UiKit::Rect(text.GetGameObject());
    rect.SetAnchors({0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetAnchoredPosition({130.0f, 0.0f});
    rect.SetSize({320.0f, 60.0f});
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    return text;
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
    auto& text = kit.Label(textName, made.card, "", {0.0f, 30.0f}, 40);
    auto& close = kit.WordButton(buttonName, made.card, {0.0f, -160.0f}, kCloseButtonSize, UiKit::kGood, "확인");
    return {made.popup, text, close};
}

}  // namespace

rewards::QPMgr& RewardPanelBuilder::Build(engine::Scene& scene, const UiKit& kit, engine::Transform& home,
                                          engine::Transform& canvas) {
    // The panel stands between the cube and the best score.
    auto& panel = kit.Card("QPPanel", home, {0.0f, -200.0f}, kPanelSize);
    auto& unlinked = PanelPart(scene, "goQPUnlinked", panel.GetTransform());
    Caption(kit, "qpUnlinkedCaption", unlinked.GetTransform(), "포인트 계정 연결");
    auto& linkButton = kit.WordButton("linkButton", unlinked.GetTransform(), {}, kPanelButtonSize, UiKit::kAccent, "연결");
    AnchorToEdge(linkButton.GetGameObject(), 1.0f, -155.0f);
    auto& linked = PanelPart(scene, "goQPLinked", panel.GetTransform());
    auto& userSn = Caption(kit, "txtUserSn", linked.GetTransform(), "");
    auto& appButton = kit.WordButton("openAppButton", linked.GetTransform(), {}, kPanelButtonSize, UiKit::kGood, "앱 열기");
    AnchorToEdge(appButton.GetGameObject(), 1.0f, -155.0f);
    auto& infoButton = kit.WordButton("qpInfoButton", panel.GetTransform(), {}, {96.0f, 96.0f}, UiKit::kCalm, "?");
    AnchorToEdge(infoButton.GetGameObject(), 0.0f, 60.0f);
    // The panel narrows with the screen below 9:16 rather than leaving it, as the home screen's row of buttons does.
    panel.AddComponent<screens::StretchX>();
    linked.SetActive(false);

    const PopupCard info = PopupCard::Make(kit, "goPpQP", canvas, kPopupSize);
    kit.Label("qpInfoTitle", info.card, "<b>포인트 적립</b>", {0.0f, 170.0f}, 56);
    kit.Label("qpInfoText", info.card, "계정을 연결하면 게임마다 포인트를 받습니다.", {0.0f, 30.0f}, 34);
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
