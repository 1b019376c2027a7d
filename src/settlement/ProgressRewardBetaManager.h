#pragma once
// The card bar: a bar every ten levels whose reward is a row of four gift
// boxes, its table (csvconfig/progressrewardbeta, "ProgressRewardConfigBeta0")
// and the card reward a won level completed and the player has not collected.

#include <map>
#include <optional>
#include <string>

#include <string>

#include "framework/MonoSingleton.h"
#include "framework/store/UserFileData.h"

class ProgressRewardBetaManager : public GameFrameWork::MonoSingleton<ProgressRewardBetaManager> {
  public:
    void Init() override;
    // Reads the default table (rows already held are kept).
    void InitDataForCSV();
    // Code 0 keeps the default table; another reads "ProgressRewardConfigBeta" + code instead.
    void AddRemotePrgRewardConfig(int firebaseCode);
    // Reads a table's text: each row as its reward text
    // lead#name^count^x#name^count^x#name^count^x#name^count^x#.
    // Rows already held, short rows and rows whose key or counts are no numbers
    // are skipped (the last two logged). Counts the rows when `count`.
    void ReadRows(const std::string& content, bool count);

    // The card bar segment of the level being set up.
    void SetProgress();
    // The reward text of the remembered card, else of the current bar; none
    // when the row's text is empty or missing.
    std::optional<std::string> GetRewardDate() const;
    // The row read for `key`: keys at or past the table read rows 497 to 500.
    int RowFor(int key) const;

    // Remembers the reward of a completed bar (nothing with monetisation
    // removed; an index below 1 is refused with an error).
    void SetForgetRewardData(int index);
    // The remembered reward was granted.
    void ClearForgetRewardData();

    // Row key of the card reward still to be granted ("ForgetMainReawrd"); 0 none.
    int IsForgerMainReward = 0;
    int UnlockLevel = 5;
    std::map<int, std::string> prgRewardData;
    bool TableRead = false;

    // Segment start, segment end, reward row key, last flag.
    static inline int ProgressData[4] = {};
    static inline int maxRewardIndex = 0;

  private:
    void ReadTable(const std::string& name, bool count);
};
