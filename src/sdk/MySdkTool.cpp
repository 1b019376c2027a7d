#include "sdk/MySdkTool.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/Tool.h"
#include "sdk/VNSDK.h"

void MySdkTool::Init() {
    GameFrameWork::Tool::SetNetUtcTimeSource([] {
        return MySdkTool::HasInstance() ? MySdkTool::Instance()->GetRealNetUTCDateTime()
                                        : engine::DateTime::UtcNow();
    });
}

void MySdkTool::OnDestroy() {
    GameFrameWork::Tool::SetNetUtcTimeSource(nullptr);
    MonoSingleton<MySdkTool>::OnDestroy();
}

std::string MySdkTool::GetInternalPath() { return engine::Application::PersistentDataPath(); }

int MySdkTool::GetVersion() const { return VNSDK::getVersionCode(); }

std::string MySdkTool::GetTGADistinctID() const {
    std::string id = VNSDK::getTGADistinctID();
    return id.empty() ? "test_tga_id" : id;
}

std::string MySdkTool::GetEmailBody() const {
    return "Platform: " + engine::Application::Platform() +
           "\nVersion: " + std::to_string(GetVersion()) + "\nId: " + GetTGADistinctID();
}

engine::DateTime MySdkTool::GetRealNetUTCDateTime() const { return engine::DateTime::UtcNow(); }

void MySdkTool::UploadFirebaseExceptionFile(const std::string& appName, const std::string& path) {
    MyLog("UploadFirebaseExceptionFile", appName + " " + path);
}
