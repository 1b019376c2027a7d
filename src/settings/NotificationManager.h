#pragma once
// The schedule of local notifications, read from csvconfig/notification.

#include <memory>

#include "framework/CSVTable.h"
#include "framework/MonoSingleton.h"

class NotificationManager : public GameFrameWork::MonoSingleton<NotificationManager> {
public:
    void Init() override;
    const GameFrameWork::CSVTable* Table() const { return table_.get(); }

private:
    std::shared_ptr<GameFrameWork::CSVTable> table_;
};
