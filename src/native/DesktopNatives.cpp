#include "native/DesktopNatives.h"

#include "native/DesktopAnalytics.h"
#include "native/DesktopCloudFiles.h"
#include "native/MMKVHelper.h"

namespace native {

void RegisterDesktopNatives() {
    RegisterMMKVHelper();
    RegisterDesktopAnalytics();
    RegisterDesktopCloudFiles();
}

}  // namespace native
