/*
 * Listens to the engine log and turns exceptions into numbered text files, each handed to the SDK
 * for upload. Init prepares the paths, the running count and an emptied folder, and subscribes
 * last, because a message may arrive as soon as the subscription exists. Other log types are
 * ignored, and once the message limit is reached exceptions are dropped as well.
 */
#include "shell/ExceptionManager.h"

#include <filesystem>
#include <thread>

#include "engine/DateTime.h"
#include "engine/Files.h"
#include "framework/Extensions.h"
#include "sdk/facade/MySdkTool.h"

namespace GameFrameWork {

namespace {
std::thread::id mainThread;
}

void ExceptionManager::Init() {
    MonoSingleton<ExceptionManager>::Init();
    _exceptionRootPath = engine::Files::Combine(MySdkTool::GetInternalPath(), "Exception");
    // The count lives beside the folder, so emptying the folder keeps it growing across runs.
    _exceptionCountPath = MySdkTool::GetInternalPath() + "/exceptionCount.dat";
    _exceptionCount = GetDataNum();
    // Only this run's files stay; errors while clearing are of no consequence.
    std::error_code ec;
    if (std::filesystem::is_directory(_exceptionRootPath, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(_exceptionRootPath, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    engine::Files::CreateDirectories(_exceptionRootPath);
    mainThread = std::this_thread::get_id();
    logSubscription_ = engine::Log::Subscribe(
        [this](std::string_view message, std::string_view stack, engine::LogType type) {
            AddExceptionMessage(message, stack, type, std::this_thread::get_id() == mainThread);
        });
}

void ExceptionManager::OnDestroy() {
    // The subscribed callback holds a raw pointer to this object, so it must be gone before the
    // object is. Zero marks no subscription, which makes a second call harmless.
    if (logSubscription_) engine::Log::Unsubscribe(logSubscription_);
    logSubscription_ = 0;
    MonoSingleton<ExceptionManager>::OnDestroy();
}

int ExceptionManager::GetDataNum() const {
    auto text = engine::Files::ReadText(_exceptionCountPath);
    int value = 0;
    // A missing or unreadable count, or one below 2, starts at 1. The count is raised before use,
    // so the first file is number 2.
    if (!text || !Extensions::IntTryParse(*text, value) || value < 2) return 1;
    return value;
}

void ExceptionManager::SetDataNum(int number) {
    engine::Files::Remove(_exceptionCountPath);
    engine::Files::WriteAtomic(_exceptionCountPath, std::to_string(number));
}

std::string ExceptionManager::GetLastestFilePath() const {
    return engine::Files::Combine(_exceptionRootPath, MySdkTool::Instance()->GetTGADistinctID() +
                                                          "#" + std::to_string(_exceptionCount));
}

void ExceptionManager::AddExceptionMessage(std::string_view condition, std::string_view stackTrace,
                                           engine::LogType type, bool /*onMainThread*/) {
    if (type != engine::LogType::Exception) return;
    // Messages can come from different threads; the lock keeps the counters and the shared text
    // buffer consistent.
    std::lock_guard lock(lock_);
    if (messageCount >= maxMessageCount) return;
    ++_exceptionCount;
    // Stored before the file is written, so a run that ends in between skips a number instead of
    // using it twice.
    SetDataNum(_exceptionCount);
    MySdkTool* sdk = MySdkTool::Instance();
    contentStr = engine::DateTime::Now().ToString("M/d/yyyy h:mm:ss tt");
    contentStr += "\n";
    contentStr += sdk->GetEmailBody();
    contentStr += "\n\n";
    contentStr += condition;
    contentStr += "\n";
    contentStr += stackTrace;
    // The name is built from the current count, so it must follow the increment above.
    std::string path = GetLastestFilePath();
    engine::Files::WriteAtomic(path, contentStr);
    sdk->UploadFirebaseExceptionFile("flaskwise", path);
    ++messageCount;
}

}  // namespace GameFrameWork
