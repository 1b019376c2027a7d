#include "sdk/DeeplinkManager.h"

#include "sdk/MySdkTool.h"

void DeeplinkManager::Init() {
    DecoderVersion = MySdkTool::Instance()->GetVersion();
}
