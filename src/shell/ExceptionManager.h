#pragma once
// Writes every uncaught exception of the run to a file of its own in the
// "Exception" folder and hands it to the SDK for upload; at most 20 per run.

#include <mutex>
#include <string>

#include "engine/Log.h"
#include "framework/MonoSingleton.h"

namespace GameFrameWork {

class ExceptionManager : public MonoSingleton<ExceptionManager> {
  public:
    void Init() override;

    // 1 when the count file is missing, not a decimal integer, or below 2.
    int GetDataNum() const;
    void SetDataNum(int number);
    std::string GetLastestFilePath() const;
    // Any thread; one message at a time.
    void AddExceptionMessage(std::string_view condition, std::string_view stackTrace,
                             engine::LogType type, bool onMainThread);

    int messageCount = 0;
    int maxMessageCount = 20;
    std::string contentStr;

  protected:
    void OnDestroy() override;

  private:
    std::string _exceptionRootPath;
    std::string _exceptionCountPath;
    int _exceptionCount = 1;
    int logSubscription_ = 0;
    std::mutex lock_;
};

}  // namespace GameFrameWork
