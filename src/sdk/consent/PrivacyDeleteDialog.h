#pragma once
// The game's own question before the player's data is erased: a panel over
// every screen with the question and two buttons. Only the confirm button
// runs the deletion; the cancel button closes the panel.

#include <functional>

#include "engine/Component.h"

class PrivacyDeleteDialog : public engine::Component {
  public:
    static constexpr const char* ObjectName = "PrivacyDeleteDialog";
    static constexpr const char* ConfirmName = "ConfirmButton";
    static constexpr const char* CancelName = "CancelButton";
    // Language keys of the panel's texts.
    static constexpr const char* QuestionKey = "PrivacyDeleteConfirm";
    static constexpr const char* ConfirmKey = "PrivacyDeleteYes";
    static constexpr const char* CancelKey = "PrivacyDeleteNo";

    // Opens the panel (replacing one already open); `onConfirm` runs once, on confirm.
    static void Open(std::function<void()> onConfirm);
    // The open panel, or null.
    static PrivacyDeleteDialog* Current();

    void Confirm();
    void Cancel();

  private:
    std::function<void()> onConfirm_;
};
