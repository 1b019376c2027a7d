#pragma once
// A one-line text entry: pressed, it takes the keyboard; typed text arrives
// through the UI system; submit, cancel or a press elsewhere ends the edit.

#include <string>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

enum class InputContentType { Standard, IntegerNumber, Alphanumeric, Password };

class InputField : public Selectable,
                   public PointerClickHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public CancelHandler {
  public:
    int characterLimit = 0;  // in characters (code points); 0: no limit
    InputContentType contentType = InputContentType::Standard;
    Handle<Text> textComponent;  // shows the text
    Handle<Text> placeholder;    // shown while the text is empty
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input while focused (the UI system forwards it).
    void Type(std::string_view utf8);
    void Backspace();
    void Submit();

    void OnPointerClick(const PointerEvent& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnCancel() override;
    void OnEnable() override { Refresh(); }
    Component* CopyTo(SceneObject& copy) const override;
    void RemapCopy(const CopyMap& map) override;

  private:
    void Assign(std::string text, bool notify);
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
