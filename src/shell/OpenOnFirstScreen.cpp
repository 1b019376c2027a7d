#include "shell/OpenOnFirstScreen.h"

#include <cctype>
#include <memory>
#include <string_view>
#include <utility>

#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/MessageLayer.h"

void OpenOnFirstScreen::Update() {
    if (done_) return;
    const bool firstScreen =
        OpenViewManager::IsExist("GameLayer") || (OpenViewManager::IsExist("HomeGuideBarLayer") &&
                                                  !OpenViewManager::IsExist("LoadPercentageLayer"));
    if (!firstScreen) return;
    done_ = true;
    // The privacy page is no screen of the opener: the facade opens it.
    if (view == "PrivacyWeb") {
        MySdkTool::Instance()->OpenPrivacyWeb();
        return;
    }
    std::string bundle = view;
    for (char& c : bundle) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The coin shop shows only when its opener reveals it, as a coin bar's button does.
    if (view == "GameShopLayer") {
        OpenViewManager::OpenGameShopLayer();
    } else if (view == "ShowroomLayer") {  // with the calendar's medals
        OpenViewManager::OpenShowroomLayer();
    } else if (view == "GeneralErrorLayer") {  // with the first error code's panel
        OpenViewManager::OpenGeneralErrorLayer(ErrorCode::code_1);
    } else if (view == "GeneralRewardBoxLayer") {
        // With a sample of the calendar's month gift. Shown only: the calendar
        // grants its gift before it opens the box, so the box grants nothing.
        DailyChallengeManager* dc = DailyChallengeManager::GetInstance();
        dc->RewardNameArr = {"coins", "undo", "faucet"};
        dc->RewardNumArr = {"100", "2", "1"};
        dc->RewardStyleNum = 3;
        dc->IsNeedRewardAnime = 3;  // the month's third tier, the fullest box
        GameFrameWork::GameDef::MyRewardBoxType = ReawrdBoxType::DaliyChallengesReawrd;
        OpenViewManager::OpenGeneralRewardBoxLayer();
    } else if (view == "MessageLayer") {  // with the play screen's skip question
        auto param = std::make_shared<MessageLayerParam>();
        param->languageKey = "b48";
        param->action = [] {};  // a question: the skip is the caller's
        OpenViewManager::OpenMessageLayer(std::move(param));
    } else {
        OpenViewManager::OpenLayer(std::string_view(view), bundle);
    }
}
