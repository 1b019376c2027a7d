#pragma once
// Opens one screen by its view name over the first screen a start-up leads to
// (the play screen for a new player, home for a returning one), for a look at
// it: the desktop's --open option.

#include <string>

#include "engine/Component.h"

class OpenOnFirstScreen : public engine::Component {
  public:
    std::string view;  // a view name, or "PrivacyWeb" for the privacy page
    void Update() override;

  private:
    bool done_ = false;
};
