#pragma once
// One cell of the daily-challenge calendar: in row 0 a weekday name, in rows 1
// to 6 a day of the month shown (or blank), with its cleared and selected
// looks. A tap on a day that is open selects it.

#include "engine/Component.h"
#include "engine/Object.h"

class DaliyChallengesBasePrefabCtrl : public engine::Component {
  public:
    int Row = 0;
    int Column = 0;
    int Index = 0;

    // Places the cell in the grid and shows what it holds.
    void initData(int row, int column, int index);
    void ReflashData();
    // The day of the month the cell shows; 0 for none.
    int Day() const;

  private:
    void OnTap();
    bool bound_ = false;
};
