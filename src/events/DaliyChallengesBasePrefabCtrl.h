#pragma once
// One cell of the daily-challenge calendar's 7 x 7 grid: in row 0 a weekday
// name, in rows 1 to 6 a day of the month shown (or nothing outside it), drawn
// as selected, cleared, open or locked (a future day). A tap on an open day
// selects it.
//
// Template children: "Selected" (SelectImg), "Cleared" (ClearImg), "DayText"
// (DetailDayTxt) and optionally "LockObj" (the content hidden outside the
// month); the cell's own image is BgImg and its button SwitchDaliyBg.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SceneObject;
}

class DaliyChallengesBasePrefabCtrl : public engine::Component {
  public:
    int DayIndex = 0;
    int RowIndex = 0;
    int ColumnIndex = 0;
    int Index = 0;
    int IsClear = 0;
    std::string DataNum = "-1";
    engine::Color TitleColor, SelectColor, ClearColor, UnClearColor, LockColor;

    // Places the cell in the grid and shows what it holds.
    void initData(int rowIndex, int columnIndex, int index);
    void ReflashData();
    void OnClick();
    // Logs the cell's place and the weekdays of the month; changes nothing.
    void TestOut() const;
    // The day of the month the cell shows; 0 for none.
    int Day() const;

  protected:
    void OnCreate() override;

  private:
    void SetTextColor(engine::Color color);
    void SetButton(bool shown, bool interactable);
};
