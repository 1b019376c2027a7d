#pragma once
// Pour angles per bottle skin and slot: read from each skin's "Config" table,
// with built-in defaults for full-height, sinking, short and growing bottles.
// Main thread only.

#include <map>
#include <memory>

namespace GameFrameWork {
class CSVTable;
}

namespace puzzle {

class BottleAngleConfig {
  public:
    std::map<int, float> NormalStart;
    std::map<int, float> NormalEnd;
    std::map<int, float> SinkStart;
    std::map<int, float> SinkEnd;
};

class BottleParametersManager {
  public:
    static std::map<int, BottleAngleConfig>& RemoteBottleAngleConfig();
    static std::map<int, BottleAngleConfig>& LocalBottleAngleConfig();

    // Reads a skin's table; false (nothing stored) without rows "Serial",
    // "Start" and "End" or with a "Value" that is no integer.
    static bool AddBottleAngleConfig(int index, const GameFrameWork::CSVTable* table, bool local);

    // The configured angle of the skin, or 0. The remote map wins when it has the skin.
    static float GetBottleStartAngleConfig(int index, int startIndex, bool isSink);
    static float GetBottleEndAngleConfig(int index, int endIndex, bool isSink);

    // The skin's configured angle or the built-in four-slot angle.
    static float GetPourOutStartAngle(int skinIndex, int startIndex, bool isSink);
    static float GetPourOutEndAngle(int skinIndex, int endIndex, bool isSink);

    static float GetShortBottlePourOutStartAngle(int startIndex);
    static float GetShortBottlePourOutEndAngle(int endIndex);
    static float GetDynamicBottlePourOutStartAngle(int startIndex, int capacity);
    static float GetDynamicBottlePourOutEndAngle(int endIndex, int capacity);
    static int GetBafflePositionCorrectValue() { return 7; }

    // Built-in four-slot angles.
    static float DefaultStartAngle(int startIndex);
    static float DefaultEndAngle(int endIndex, bool isSink);
};

}  // namespace puzzle
