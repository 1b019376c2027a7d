#pragma once
// The spin wheel's prize table, read from "TableTurnConfig" in the bundle
// csvconfig/tableturn when the bundle arrives.

#include <memory>

#include "framework/CSVTable.h"
#include "framework/MonoSingleton.h"

class TableTurnDataCtrl : public GameFrameWork::MonoSingleton<TableTurnDataCtrl> {
public:
    void Init() override;
    // Null until the table has arrived (or when the bundle lacks it).
    const GameFrameWork::CSVTable* Table() const { return table_.get(); }

private:
    std::shared_ptr<GameFrameWork::CSVTable> table_;
};
