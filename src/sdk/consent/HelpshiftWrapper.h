#pragma once
// The support chat: static calls of the maker's chat class. Its session
// callbacks come back to a scene object by method name.

#include <string>
#include <vector>

class HelpshiftWrapper {
  public:
    static constexpr const char* ClassName = "com.velunor.helpshift.HelpshiftHelper";
    static constexpr int CALLBACK_TYPE_SessionBegan = 1;
    static constexpr int CALLBACK_TYPE_SessionEnded = 2;
    static constexpr int CALLBACK_TYPE_DidReceiveNotification = 3;
    using Strings = std::vector<std::string>;

    static void Init(const std::string& apiKey, const std::string& domainName,
                     const std::string& appID);
    static void ShowFAQs(int enableContactUs);
    static void ShowFAQsWithMetadata(int enableContactUs, const Strings& keys,
                                     const Strings& values, int kvCount, const Strings& tags,
                                     int tCount);
    static void ShowConversation();
    static void ShowConversationMetadata(const Strings& keys, const Strings& values, int kvCount,
                                         const Strings& tags, int tCount);
    // Subscribes `metholdname` of `objectName` to a callback kind; errors are logged.
    static void SubscribeCallBackFunctions(int callbackindex, const std::string& objectName,
                                           const std::string& metholdname);
    // The three session callbacks, by their method names.
    static void SetSessionCallBack(const std::string& objectName, const std::string& began,
                                   const std::string& ended, const std::string& notification);
};

// The maker's small custom bridge; nothing in the game calls it.
class CustomSDK {
  public:
    static constexpr const char* ClassName = "com.velunor.helpshift.MyPlugin";
    static std::string getUSERID();
    static void callGDPRBack();
    static void setClouldDataVersion(long long dataVersion);
};
