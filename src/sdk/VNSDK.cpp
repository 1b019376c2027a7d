#include "sdk/VNSDK.h"

int VNSDK::getBannerHeightPx() { return 0; }

int VNSDK::getVersionCode() { return 1; }

std::string VNSDK::getTGADistinctID() { return {}; }
