/*
 * Answers some calls with fixed values or with nothing, and passes the file and mail calls to the
 * native class by short method name. The arguments go over in the order written, so that order
 * belongs to the contract with the native method.
 */
#include "sdk/VNSDK.h"

#include "engine/NativeBridge.h"

int VNSDK::getBannerHeightPx() {
    return 0;
}

int VNSDK::getVersionCode() {
    return 1;
}

std::string VNSDK::getTGADistinctID() {
    return {};
}

std::string VNSDK::getVersionName() {
    // Built from the version code, so the two cannot disagree: code 1 gives "1.0.1".
    return "1.0." + std::to_string(getVersionCode());
}

void VNSDK::firebaseSetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}

void VNSDK::setIsNewUser(bool /*isNew*/) {}

void VNSDK::vibrate(std::int64_t /*milliseconds*/, int /*count*/) {}

void VNSDK::uploadFirebaseFile(const std::string& strGameName, const std::string& strFilePath,
                               const std::string& strMetaDataKeys) {
    engine::NativeBridge::Call(AndroidClass, "ulFiF", strGameName, strFilePath, strMetaDataKeys);
}

void VNSDK::forceUploadFirebaseFile(const std::string& strGameName, const std::string& strFilePath,
                                    const std::string& strMetaDataKeys) {
    engine::NativeBridge::Call(AndroidClass, "fUlFiF", strGameName, strFilePath, strMetaDataKeys);
}

void VNSDK::setFirebaseReplaceDataComplete() {
    engine::NativeBridge::Call(AndroidClass, "sFiRpDC");
}

void VNSDK::mailWithMultiAttach(const std::string& address, const std::string& subject,
                                const std::string& body,
                                const std::vector<std::string>& attachPath) {
    // NativeStrings wraps the paths so that the whole list travels as one argument after the three
    // texts.
    engine::NativeBridge::Call(AndroidClass, "mlWMA", address, subject, body,
                               engine::NativeStrings(attachPath));
}
