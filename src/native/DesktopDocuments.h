#pragma once
// The stand-in's own readable pages, in place of the web pages and the help
// pages a phone opens: the privacy policy, the terms of service and the help,
// each written for this desktop game and shown as a paged panel over the game
// (title, one page of text, "Page N of M", Back, Next and Close). Their words are
// the player's texts (engine::PlayerTexts), in the language the game shows. Esc
// closes a page, as Close does, back to the screen it was opened over.

#include <string>
#include <string_view>
#include <vector>

namespace native {

struct DesktopDocument {
    std::string title;               // the keys of the player's texts
    std::vector<std::string> pages;  // each fits the panel at its size
};

class DesktopDocuments {
  public:
    // Names of the panel's objects.
    static constexpr const char* PanelName = "DesktopDocument";
    static constexpr const char* TitleName = "Title";
    static constexpr const char* TextName = "Text";
    static constexpr const char* PageNumberName = "PageNumber";
    static constexpr const char* BackName = "DocumentBack";
    static constexpr const char* NextName = "DocumentNext";
    static constexpr const char* CloseName = "DocumentClose";

    // The page kept here for a web address, or null: an http(s) address whose
    // last part is "privacy" (the privacy policy) or "terms" (the terms of service).
    static const DesktopDocument* ForUrl(std::string_view url);
    static const DesktopDocument& Privacy();
    static const DesktopDocument& Terms();
    static const DesktopDocument& Help();

    // The words of `document`'s page `index` as shown: the player's text, with
    // the data folder in use and the names of the buttons it mentions filled in.
    static std::string PageText(const DesktopDocument& document, size_t index);

    // Shows `document` from its first page, in place of one already open. Main
    // thread, with a running engine.
    static void Open(const DesktopDocument& document);
};

}  // namespace native
