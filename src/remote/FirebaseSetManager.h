#pragma once
// The remote configuration's two state flags; read (only logged) by the level manager.

class FirebaseSetManager {
  public:
    static inline bool IsCtrlByFbValue = false;
    static inline bool IsSetFbKeySuccess = false;
};
