#pragma once
// The game's own question before the player's data is erased: the game's
// question card over every screen, with the question and two buttons. Only the
// confirm button runs the deletion; the cancel button closes the panel. The same
// card, taller and with one "OK" that closes it, tells the player when a
// deletion could not be done. The back key is the cancel button of the question
// and the "OK" of the notice.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Events.h"

class PrivacyDeleteDialog : public engine::Component, public engine::ui::BackKeyHandler {
  public:
    static constexpr const char* ObjectName = "PrivacyDeleteDialog";
    static constexpr const char* ConfirmName = "ConfirmButton";
    static constexpr const char* CancelName = "CancelButton";
    static constexpr const char* OkName = "OkButton";
    static constexpr const char* MessageName = "Message";
    static constexpr const char* CardName = "Card";
    // The shared atlas's shapes the card is drawn with, named whole so that
    // tools/art/paint_layouts.py keeps them: the game's question card, its taller
    // form for a notice's longer words, and the buttons on them.
    static constexpr const char* QuestionCard = "ui_panel_1p5_r4";  // 920 x 640
    static constexpr const char* NoticeCard = "ui_panel_0p8_r4";    // 920 x 1150
    static constexpr const char* ButtonShape = "ui_btn_3";          // 360 x 130
    // Language keys of the panel's texts.
    static constexpr const char* QuestionKey = "PrivacyDeleteConfirm";
    static constexpr const char* ConfirmKey = "PrivacyDeleteYes";
    static constexpr const char* CancelKey = "PrivacyDeleteNo";
    static constexpr const char* OkKey = "b49";
    // Why a deletion was not done: the save cannot be written, or was not opened.
    static constexpr const char* CannotWriteKey = "PrivacyDeleteCannotWrite";
    static constexpr const char* NotOpenKey = "PrivacyDeleteCannotOpen";
    // A deletion done but for copies of the save that stay ({0}: their paths).
    static constexpr const char* CopiesLeftKey = "PrivacyDeleteCopiesLeft";

    // Opens the panel (replacing one already open); `onConfirm` runs once, on confirm.
    static void Open(std::function<void()> onConfirm);
    // Opens the panel as a notice (replacing one already open): the text of
    // `messageKey` with `args` in its places, and one "OK", which closes it
    // and then runs `onOk` (if any).
    static void Tell(const char* messageKey, const std::vector<std::string>& args = {},
                     std::function<void()> onOk = {});
    // The open panel, or null.
    static PrivacyDeleteDialog* Current();

    void Confirm();
    void Cancel();
    void OnBackKey() override { Cancel(); }

  private:
    std::function<void()> onConfirm_;
    std::function<void()> onOk_;  // a notice's
};
