/*
 * Shares the level score as text through the platform's share sheet when the button is clicked. A
 * raycast blocker goes up before the sheet opens and comes down in the result handler, which also
 * runs directly when there is no sheet.
 */
#include "game/ui/ShareButton.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/score/ScoreManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/PanelRaycastBlocker.h"

namespace Vantora {

namespace {

// Rounded to a whole number, halves away from zero.
std::string WholeNumber(float value) {
    // Room for the largest finite float, 39 digits, with a sign and terminator.
    char text[64];
    // Rounded beforehand because printf usually sends exact halves to the even number: 2.5 would
    // print as 2, not 3.
    std::snprintf(text, sizeof text, "%.0f", std::round(static_cast<double>(value)));
    return text;
}

// Every result other than Completed is logged as Failed.
const char* ResultName(Engine::ShareResult result) {
    return result == Engine::ShareResult::Completed ? "Completed" : "Failed";
}

}  // namespace

void ShareButton::Awake() {
    _button = gameObject()->GetComponent<Engine::Button>();
}

void ShareButton::Start() {
    if (_button) _button->onClick.Subscribe([this] { ShareScore(); }, this);
}

void ShareButton::OnDestroy() {
    if (_button) _button->onClick.UnsubscribeOwner(this);
}

// The link and identifier are joined with nothing between them, so the link must end where the
// identifier begins.
std::string ShareButton::ShareText(float levelScore) const {
    return "Hey! My score is " + WholeNumber(levelScore) + "! Try beat my score in this game\n" + _storeLink +
           _applicationIdentifier;
}

void ShareButton::ShareScore() {
    // No touches reach the page while the sheet is open; its answer takes the blocker down.
    PanelRaycastBlocker::Instance->Show(false);
    const std::string text = ShareText(ScoreManager::Instance->LevelScore());
    if (Engine::ShareSheet* sheet = Engine::ShareSheet::Current())
        sheet->Share(text, [this](Engine::ShareResult result, const std::string& target) {
            OnShareActionFinished(result, target);
        });
    else
        OnShareActionFinished(Engine::ShareResult::Failed, "");
    // Sent once the share is requested, without regard to its result.
    AnalyticsManager::Instance->SendShareResultPageOpenedEvent();
}

void ShareButton::OnShareActionFinished(Engine::ShareResult result, const std::string&) {
    Engine::Debug::Log(std::string("Vantora: share result ") + ResultName(result));
    PanelRaycastBlocker::Instance->Hide();
}

}  // namespace Vantora
