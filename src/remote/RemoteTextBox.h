#pragma once
// The test-group debug box: a text input "InputField" and a button "Button"
// that move this device into the typed bucket. Shown only to devices on the
// settings' allow-list, and only while the developer setting is on.

#include "engine/Component.h"

class RemoteTextBox : public engine::Component {
  public:
    // Whether the box offers its input on this device now.
    static bool Allowed();
    // Parses the input and, for a number, moves the device into that bucket.
    void OnButton();

  protected:
    void OnEnable() override;

  private:
    bool bound_ = false;
};
