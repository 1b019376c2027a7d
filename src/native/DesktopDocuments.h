#pragma once
// The stand-in's own readable pages, in place of the web pages and the help
// pages a phone opens: the privacy policy, the terms of use and the help, each
// written for this desktop game and shown as a paged panel over the game
// (title, one page of text, "Page N of M", Back, Next and Close).

#include <string>
#include <string_view>
#include <vector>

namespace native {

struct DesktopDocument {
    std::string title;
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
    // last part is "privacy" (the privacy policy) or "terms" (the terms of use).
    static const DesktopDocument* ForUrl(std::string_view url);
    static const DesktopDocument& Privacy();
    static const DesktopDocument& Terms();
    static const DesktopDocument& Help();

    // Shows `document` from its first page, in place of one already open. Main
    // thread, with a running engine; `document` must outlive the panel.
    static void Open(const DesktopDocument& document);
};

}  // namespace native
