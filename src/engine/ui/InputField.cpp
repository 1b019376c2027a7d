/*
 * Holds the edited text of an entry field as UTF-8 and keeps its label and placeholder in step.
 * Typing, deleting and the setters build a new string and hand it to Assign, which enforces the
 * limit, stores it, refreshes the display and then notifies. The focus flag gates keyboard input
 * and is set by a click or selection and cleared by submit, cancel or deselection.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// UTF-8 bytes after the first of a character look like 10xxxxxx, so counting the other bytes
// counts code points: C3 A9 is one.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// `sofar` is the text including what this call has already accepted, so a minus sign passes only
// as the very first character. The default case refuses control characters such as tab and line
// break.
bool Allowed(InputContentType type, unsigned char c, const std::string& sofar) {
    switch (type) {
        case InputContentType::IntegerNumber:
            return std::isdigit(c) || (c == '-' && sofar.empty());
        case InputContentType::Alphanumeric:
            return c < 0x80 && std::isalnum(c);
        default:
            return c >= 0x20 || c >= 0x80;
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    Assign(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Assign(std::move(text), false);
}

// Applies characterLimit but not contentType, so the setters can store characters that Type would
// refuse.
void InputField::Assign(std::string text, bool notify) {
    if (characterLimit > 0 && CodePoints(text) > static_cast<size_t>(characterLimit)) {
        // Cut at a whole code point.
        size_t kept = 0, i = 0;
        // Stops at the first byte of the character beyond the limit. With limit 2, the bytes 61 C3
        // A9 62 are cut at i = 3, keeping both bytes of the second character.
        for (; i < text.size(); ++i) {
            if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
                if (kept == static_cast<size_t>(characterLimit)) break;
                ++kept;
            }
        }
        text.resize(i);
    }
    bool changed = text != text_;
    text_ = std::move(text);
    // Comes before the signal, so listeners find the label already up to date.
    Refresh();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        t->text =
            contentType == InputContentType::Password ? std::string(CodePoints(text_), '*') : text_;
    }
    if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    UiSystem::Get().SetSelected(Owner());
}

// The flag is cleared before the signal, so a submit followed by a deselection reports the end of
// the edit once. Cancel also ends here and keeps the typed text.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
    if (!focused_) return;
    std::string next = text_;
    size_t i = 0;
    while (i < utf8.size()) {
        auto c = static_cast<unsigned char>(utf8[i]);
        // Sequence length from the lead byte: C3 >> 5 is 6, so two bytes; E2 >> 4 is 14, so three;
        // F0 >> 3 is 30, so four.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off at the end of the input is dropped.
        if (i + len > utf8.size()) break;
        if (len > 1 ? contentType == InputContentType::Standard ||
                          contentType == InputContentType::Password
                    : Allowed(contentType, c, next)) {
            // A full field ends the loop, while a refused character is merely skipped.
            if (characterLimit > 0 && CodePoints(next) >= static_cast<size_t>(characterLimit))
                break;
            next.append(utf8.substr(i, len));
        }
        i += len;
    }
    // One Assign for the whole input, so listeners hear of it at most once per call.
    Assign(std::move(next), true);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string next = text_;
    size_t end = next.size();
    while (end > 0 && IsContinuation(static_cast<unsigned char>(next[end - 1]))) --end;
    // `end` now stands just after the lead byte, which goes too: 61 C3 A9 steps from 3 to 2 and is
    // cut to 1.
    next.resize(end > 0 ? end - 1 : 0);
    Assign(std::move(next), true);
}

void InputField::Submit() {
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}
void InputField::OnSelect() {
    if (IsInteractable()) focused_ = true;
}
void InputField::OnDeselect() {
    DeactivateInputField();
}
void InputField::OnCancel() {
    DeactivateInputField();
}

// Focus and signal listeners are not carried over. The handles still name the source's texts until
// RemapCopy runs.
Component* InputField::CopyTo(SceneObject& copy) const {
    auto* f = copy.AddComponent<InputField>();
    f->interactable = interactable;
    f->characterLimit = characterLimit;
    f->contentType = contentType;
    f->textComponent = textComponent;
    f->placeholder = placeholder;
    f->text_ = text_;
    return f;
}

void InputField::RemapCopy(const CopyMap& map) {
    textComponent = map.Map(textComponent.Get());
    placeholder = map.Map(placeholder.Get());
    Refresh();
}

}  // namespace engine::ui
