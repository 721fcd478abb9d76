/*
 * Taps and calls by name through the method table both end in OnClick, which reloads from the
 * fade's completion callback.
 */
#include "shell/ResetButton.h"

#include "framework/Debug.h"
#include "platform/Engine.h"
#include "shell/ScreenFadeManager.h"

void ResetButton::OnClick() {
    ScreenFadeManager::Instance()->FadeOut(0.5f, Platform::Color::Black(), [] {
        Debug::Log("フェードアウト完了");
        auto& e = Platform::Engine::Current();
        // Read after the fade, so it reloads the scene active then.
        e.LoadScene(e.ActiveScene()->BuildIndex());
    });
}

const Platform::MethodTable* ResetButton::Methods() const {
    static const Platform::MethodTable table{{"OnClick", Platform::Method(&ResetButton::OnClick)}};
    return &table;
}
