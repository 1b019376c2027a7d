#pragma once
// A bridge to one Android tool class of the maker's, and the ad manager that
// holds nothing. No part of the game calls either.

#include <string>

#include "framework/MonoSingleton.h"

class MySdkToolExtra : public GameFrameWork::MonoSingleton<MySdkToolExtra> {
  public:
    static constexpr const char* ClassName = "com.velunor.gameframework.AndroidToolExtra";

    // The tool class's name when its stand-in or the platform has it; empty elsewhere.
    std::string getAndroidJavaClass() const;
    void MoveTaskToBack();
    std::string GetInternalPath();
    std::string GetCountryByMax();
};

class AdManager : public GameFrameWork::MonoSingleton<AdManager> {};
