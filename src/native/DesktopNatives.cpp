#include "native/DesktopNatives.h"

#include "native/DesktopAnalytics.h"
#include "native/DesktopNotifications.h"
#include "native/DesktopSupport.h"
#include "native/MMKVHelper.h"

namespace native {

void RegisterDesktopNatives(DesktopSdkDef sdk) {
    RegisterMMKVHelper();
    RegisterDesktopSdk(sdk);
    RegisterDesktopNotifications();
    DesktopSupport::Register();
}

}  // namespace native
