/*
 * Shows built-in documents as a paged panel, and picks the document that stands for a web address.
 * A document holds only text keys; Open turns them into words through PageText and gives them to a
 * pager component on the panel's root. The buttons act through that pager, whose Show refreshes
 * the words, the page number and the buttons. Open replaces a panel that is already there, and
 * both closing ways destroy the root.
 */
#include "native/DesktopDocuments.h"

#include <algorithm>
#include <functional>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/PlayerTexts.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "native/DesktopPanel.h"

namespace native {

namespace {

// Above the privacy page, below the stand-in's notices.
constexpr int kDocumentSortingLayer = 1060;

// The pages' texts ("desktop_*" in the language table) fill in {0} the data
// folder, {1} the settings' "Privacy settings", {2} the privacy page's "Delete my
// data" and {3} "Contact us", so that they name what the player sees.
const DesktopDocument kPrivacy{"set_privacy",
                               {"desktop_privacy_1", "desktop_privacy_2", "desktop_privacy_3"}};
// Titled as the button that opens it.
const DesktopDocument kTerms{"set_terms",
                             {"desktop_terms_1", "desktop_terms_2", "desktop_terms_3"}};
const DesktopDocument kHelp{
    "desktop_help_title", {"desktop_help_1", "desktop_help_2", "desktop_help_3", "desktop_help_4"}};

// Turns the panel's pages.
class DocumentPager : public engine::Component {
  public:
    std::vector<std::string> pages;
    int page = 0;
    // Open must set all four before the first Show, which uses them without a test.
    engine::Handle<engine::SceneObject> text, number, back, next;

    void Show(int index) {
        const int count = static_cast<int>(pages.size());
        // Keeps the index in range: with three pages, Show(3) stays on page 2, the last. It needs
        // at least one page, since clamp has no defined result when its upper bound is below its
        // lower one; Open turns away documents without pages.
        page = std::clamp(index, 0, count - 1);
        text->GetComponent<engine::ui::Text>()->text = pages[static_cast<size_t>(page)];
        // Pages count from 0 inside and from 1 for the player: page 0 of three shows as 1 and 3.
        number->GetComponent<engine::ui::Text>()->text = engine::PlayerTexts::Get(
            "desktop_page_number", {std::to_string(page + 1), std::to_string(count)});
        // Back is hidden on the first page and Next on the last; a document of one page shows
        // neither.
        back->SetActive(page > 0);
        next->SetActive(page + 1 < count);
    }
};

// Cuts the query and fragment first and the trailing slashes next, because a slash may stand
// before the "?": "example.com/legal/terms/?lang=en" becomes "example.com/legal/terms" and gives
// "terms".
std::string_view LastPart(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    while (!url.empty() && url.back() == '/') url.remove_suffix(1);
    const size_t slash = url.rfind('/');
    return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

}  // namespace

const DesktopDocument& DesktopDocuments::Privacy() {
    return kPrivacy;
}

const DesktopDocument& DesktopDocuments::Terms() {
    return kTerms;
}

const DesktopDocument& DesktopDocuments::Help() {
    return kHelp;
}

const DesktopDocument* DesktopDocuments::ForUrl(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return nullptr;
    url.remove_prefix(url.find("//") + 2);
    if (url.find('/') == std::string_view::npos) return nullptr;  // a site, not a page
    const std::string_view last = LastPart(url);
    if (last == "privacy") return &kPrivacy;
    if (last == "terms") return &kTerms;
    return nullptr;
}

std::string DesktopDocuments::PageText(const DesktopDocument& document, size_t index) {
    if (index >= document.pages.size()) return {};
    using engine::PlayerTexts;
    // The order of these values is the order of the placeholders {0} to {3}, so a change here must
    // be made in the language table too.
    return PlayerTexts::Get(
        document.pages[index],
        {engine::Application::PersistentDataPath(), PlayerTexts::Get("set_privacyweb"),
         PlayerTexts::Get("desktop_delete_data"), PlayerTexts::Get("set_help")});
}

void DesktopDocuments::Open(const DesktopDocument& document) {
    engine::Runtime* rt = engine::Runtime::Current();
    // Without a running engine or without pages nothing is opened, and a panel already open stays.
    if (!rt || document.pages.empty()) return;
    if (engine::SceneObject* old = rt->FindObject(PanelName)) engine::Destroy(old);
    using engine::PlayerTexts;
    // A cream card on the night backdrop, as the privacy page.
    engine::SceneObject* root = panel::Node(PanelName, nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The panel outlives a scene change, so it stays until it is closed or replaced.
    root->MarkDontDestroyOnLoad();
    root->AddComponent<engine::ui::Canvas>()->sortingLayer = kDocumentSortingLayer;
    panel::Paint(root, panel::Backdrop, {1, 1, 1, 1});  // takes every tap meant for the game
    engine::SceneObject* card = panel::Part("Card", root, {0, 80}, {900, 1120});
    panel::Paint(card, panel::TallPanel, panel::Cream);
    panel::Label(panel::Part(TitleName, card, {0, 450}, {800, 110}),
                 PlayerTexts::Get(document.title), 64, panel::Ink);
    engine::SceneObject* text = panel::Part(TextName, card, {0, 40}, {780, 660});
    // Left empty here, as is the page number below; the first Show fills both.
    auto* words = panel::Label(text, "", 40, panel::Ink);
    words->alignment = engine::ui::TextAnchor::UpperLeft;
    engine::SceneObject* number = panel::Part(PageNumberName, card, {0, -335}, {800, 60});
    panel::Label(number, "", 36, panel::Ink);
    auto* pager = root->AddComponent<DocumentPager>();
    // The page texts are fixed when the panel opens, while Show looks up the page number's text at
    // each turn.
    for (size_t i = 0; i < document.pages.size(); ++i)
        pager->pages.push_back(PageText(document, i));
    // The button actions hold a handle and test it before use, so an action whose pager is gone
    // does nothing.
    engine::Handle<DocumentPager> turn(pager);
    // The word is a text key, not the text itself. The object is returned so that the pager can
    // keep Back and Next; Close needs no such link.
    const auto button = [&](const char* name, engine::SceneObject* parent, engine::Vector2 at,
                            engine::Vector2 size, const char* sprite, engine::Color colour,
                            const char* word, std::function<void()> action) {
        engine::SceneObject* b =
            panel::AddButton(name, parent, at, size, sprite, colour, PlayerTexts::Get(word));
        b->GetComponent<engine::ui::Button>()->onClick.AddListener(std::move(action));
        return b;
    };
    pager->back = button(BackName, card, {-200, -450}, {360, 130}, panel::Button, panel::Blue,
                         "desktop_page_back", [turn] {
                             if (DocumentPager* p = turn.Get()) p->Show(p->page - 1);
                         });
    pager->next = button(NextName, card, {200, -450}, {360, 130}, panel::Button, panel::Blue,
                         "desktop_page_next", [turn] {
                             if (DocumentPager* p = turn.Get()) p->Show(p->page + 1);
                         });
    engine::Handle<engine::SceneObject> shown(root);
    // Shared by the Close button and the back key; the handle is tested so that a second call
    // finds nothing to destroy.
    const auto close = [shown] {
        if (engine::SceneObject* r = shown.Get()) engine::Destroy(r);
    };
    button(CloseName, root, {0, -640}, {620, 130}, panel::WideButton, panel::Slate, "desktop_close",
           close);
    panel::OnBackKey(root, close);
    pager->text = text;
    pager->number = number;
    // Comes last, once the pages and the four handles are in place.
    pager->Show(0);
}

}  // namespace native
