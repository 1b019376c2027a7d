#pragma once
// The player's action log on early levels: the kinds of action, one recorded
// action, the log with its clock, and the replay form read from JSON.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

enum class Act_Kind {
    Add = 0,
    Undo = 1,
    Faucet = 2,
    Restart = 3,
    Faucet_Select = 4,
    Faucet_Cancel = 5,
    Faucet_Pour = 6,
    Bottle_Select = 7,
    Bottle_Cancel = 8,
    Bottle_Pour = 9,
    Video_Start = 10,
    Video_True = 11,
    Video_False = 12,
};

// The kind's name as written in the log ("Bottle_Pour"); its number when unknown.
std::string Act_KindName(Act_Kind kind);
// The kind of a name or a decimal number (any whole number, as the replay takes
// kinds it does not know); nothing for any other text.
std::optional<int> Act_KindParse(std::string_view text);

// One action of a replay (the members of one object of the JSON array).
struct PlayerAction {
    int Key = 0;
    std::string Act_Kind;
    double Time = 0;
    std::string Act_Data;

    // A JSON array of objects with Key, Act_Kind, Time and Act_Data. Bad text
    // gives an empty list (logged); a member of the wrong type keeps its default.
    static std::vector<PlayerAction> ListFromJson(std::string_view json);
};

// One recorded action: its number in the level, the seconds since the
// previous one, its kind's name and its data.
struct ActRecord {
    int Key = 0;
    float Time = 0;
    std::string Act_Kind;
    std::string Act_Data;
};

class PlayerActionLog {
  public:
    static constexpr std::size_t MaxSentRecords = 500;

    // Starts a level: the clock runs when `record` holds, the log is emptied.
    void OnInit(bool record);
    // Advances the clock while it runs.
    void Tick(float dt);
    // Appends a record with the time since the last one and restarts the clock.
    void Record(Act_Kind kind, const std::string& data);
    void Clear() { Acts.clear(); }

    // At most the first MaxSentRecords records.
    std::vector<ActRecord> RecordsToSend() const;

    bool ActTimeSwitch = false;
    float ActTime = 0;
    std::vector<ActRecord> Acts;
};

}  // namespace puzzle
