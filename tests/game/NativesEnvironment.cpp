// Every game test runs with the desktop stand-ins of the native classes, as the
// game does from start-up. Registered again before each test, since store tests
// take them down when they finish.

#include <gtest/gtest.h>

#include "native/DesktopNatives.h"

namespace {
struct RegisterNatives : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { native::RegisterDesktopNatives(); }
};
struct Install {
    Install() { testing::UnitTest::GetInstance()->listeners().Append(new RegisterNatives); }
} install;
}  // namespace
