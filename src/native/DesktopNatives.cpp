#include "native/DesktopNatives.h"

#include "native/MMKVHelper.h"

namespace native {

void RegisterDesktopNatives() {
    RegisterMMKVHelper();
}

}  // namespace native
