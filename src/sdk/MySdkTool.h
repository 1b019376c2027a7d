#pragma once
// The game's facade over the native SDK: ads, analytics, test groups, network
// time, support. This holds what the framework needs of it so far.

#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "framework/MonoSingleton.h"

class MySdkTool : public GameFrameWork::MonoSingleton<MySdkTool> {
public:
    // Points the framework's countdowns at this facade's network clock.
    void Init() override;

    // The persistent data folder (no trailing separator).
    static std::string GetInternalPath();
    // The application's version number.
    int GetVersion() const;
    // The analytics distinct id; "test_tga_id" when the SDK has none.
    std::string GetTGADistinctID() const;
    // The support mail body (device and installation details).
    std::string GetEmailBody() const;
    // Network time when the SDK has it, else the device's UTC time.
    engine::DateTime GetRealNetUTCDateTime() const;
    // Hands a file to the SDK for upload under the application name.
    void UploadFirebaseExceptionFile(const std::string& appName, const std::string& path);

    int LevelFirebaseGroup = 0;
    int LevelTest2304AndroidFirebaseGroup = 0;
    int LevelColor2307AndroidFirebaseGroup = 0;
    int ColorFirebaseGroup = 0;
    std::vector<int> ColorGroups;

protected:
    void OnDestroy() override;
};
