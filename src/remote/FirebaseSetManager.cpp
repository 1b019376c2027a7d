/*
 * Keeps the first stored answer in a function-local static until the process ends.
 */
#include "remote/FirebaseSetManager.h"

#include "framework/store/UserFileData.h"

bool FirebaseSetManager::IsSetFbKeySuccess() {
    static const bool stored =
        GameFrameWork::UserFileData::Instance()->GetBoolForKey("IsSetFbKeySuccess", false);
    return stored;
}
