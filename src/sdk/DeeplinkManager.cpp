/*
 * Copies the SDK facade's version number into DecoderVersion when Init runs.
 */
#include "sdk/DeeplinkManager.h"

#include "sdk/facade/MySdkTool.h"

void DeeplinkManager::Init() {
    DecoderVersion = MySdkTool::Instance()->GetVersion();
}
