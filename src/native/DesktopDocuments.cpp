#include "native/DesktopDocuments.h"

#include <algorithm>
#include <functional>

#include "engine/Component.h"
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

const DesktopDocument kPrivacy{
    "Privacy policy",
    {"This desktop version of the game keeps everything on this computer. Nothing you do in "
     "the game is sent anywhere: there are no adverts from the internet, no accounts on a "
     "server and no tracking.\n\nWhat the game keeps: your progress, coins, props and "
     "settings, in the game's data folder (~/.local/share/flaskwise unless you chose "
     "another). Only your own user can read it.",
     "Also in that folder: a log of game events that never leaves it, the copy that cloud "
     "save keeps (in the folder cloud), your reminders, and a list of the mails and pages "
     "the game opened.\n\nMail: when you write to us, your own mail program opens the "
     "message. Nothing is sent unless you send it yourself.",
     "Deleting your data: \"Privacy settings\" in the game's settings has \"Delete my "
     "data\", which empties your save, its backup and its copy. You may also delete the "
     "data folder yourself while the game is closed.\n\nQuestions? Press \"Contact us\" in "
     "the settings or the pause menu."}};

const DesktopDocument kTerms{
    "Terms of use",
    {"This is a free puzzle game for your own use. Play it as much as you like on your own "
     "computer.\n\nThe adverts, the shop and the log-ins of the phone game are stand-ins "
     "here: nothing is bought, no money changes hands, and no account is made anywhere but "
     "on this computer.",
     "The game comes as it is. It saves as you play, with a backup and a second copy, but "
     "no program is free of faults: if your progress matters to you, keep a copy of the "
     "game's data folder.\n\nPlease do not use the game to harm other people or their "
     "computers.",
     "These terms may change with a new version of the game; the version you play shows "
     "the terms that apply to it.\n\nQuestions? Press \"Contact us\" in the settings or the "
     "pause menu."}};

const DesktopDocument kHelp{
    "Help",
    {"How to play: click a bottle to lift it, then click another to pour. A pour works when "
     "the other bottle has room and its top colour matches, or when it is empty. A level is "
     "won when every bottle holds one colour.\n\nStuck? The buttons under the board undo a "
     "pour, add a bottle or fill from the faucet; the arrow starts the level again.",
     "Your progress is saved as you play, in the game's data folder on this computer "
     "(~/.local/share/flaskwise unless you chose another). The next start goes on where you "
     "left off.\n\nEsc closes the game's top window, as a phone's back key does.",
     "Something wrong, or an idea? Press \"Contact us\" in the settings or the pause menu: "
     "your mail program opens a message to us. Nothing leaves this computer unless you send "
     "it yourself."}};

// Turns the panel's pages.
class DocumentPager : public engine::Component {
  public:
    const DesktopDocument* document = nullptr;
    int page = 0;
    engine::Handle<engine::SceneObject> text, number, back, next;

    void Show(int index) {
        const int count = static_cast<int>(document->pages.size());
        page = std::clamp(index, 0, count - 1);
        text->GetComponent<engine::ui::Text>()->text = document->pages[static_cast<size_t>(page)];
        number->GetComponent<engine::ui::Text>()->text =
            "Page " + std::to_string(page + 1) + " of " + std::to_string(count);
        back->SetActive(page > 0);
        next->SetActive(page + 1 < count);
    }
};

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

void DesktopDocuments::Open(const DesktopDocument& document) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt || document.pages.empty()) return;
    if (engine::SceneObject* old = rt->FindObject(PanelName)) engine::Destroy(old);
    // A cream card on the night backdrop, as the privacy page.
    engine::SceneObject* root = panel::Node(PanelName, nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->MarkDontDestroyOnLoad();
    root->AddComponent<engine::ui::Canvas>()->sortingLayer = kDocumentSortingLayer;
    panel::Paint(root, panel::Backdrop, {1, 1, 1, 1});  // takes every tap meant for the game
    engine::SceneObject* card = panel::Part("Card", root, {0, 80}, {900, 1120});
    panel::Paint(card, panel::TallPanel, panel::Cream);
    panel::Label(panel::Part(TitleName, card, {0, 450}, {800, 110}), document.title, 64,
                 panel::Ink);
    engine::SceneObject* text = panel::Part(TextName, card, {0, 40}, {780, 660});
    auto* words = panel::Label(text, "", 40, panel::Ink);
    words->alignment = engine::ui::TextAnchor::UpperLeft;
    engine::SceneObject* number = panel::Part(PageNumberName, card, {0, -335}, {800, 60});
    panel::Label(number, "", 36, panel::Ink);
    auto* pager = root->AddComponent<DocumentPager>();
    pager->document = &document;
    engine::Handle<DocumentPager> turn(pager);
    const auto button = [&](const char* name, engine::SceneObject* parent, engine::Vector2 at,
                            engine::Vector2 size, const char* sprite, engine::Color colour,
                            const char* word, std::function<void()> action) {
        engine::SceneObject* b = panel::AddButton(name, parent, at, size, sprite, colour, word);
        b->GetComponent<engine::ui::Button>()->onClick.AddListener(std::move(action));
        return b;
    };
    pager->back = button(BackName, card, {-200, -450}, {360, 130}, panel::Button, panel::Blue,
                         "Back", [turn] {
                             if (DocumentPager* p = turn.Get()) p->Show(p->page - 1);
                         });
    pager->next =
        button(NextName, card, {200, -450}, {360, 130}, panel::Button, panel::Blue, "Next", [turn] {
            if (DocumentPager* p = turn.Get()) p->Show(p->page + 1);
        });
    engine::Handle<engine::SceneObject> shown(root);
    button(CloseName, root, {0, -640}, {620, 130}, panel::WideButton, panel::Slate, "Close",
           [shown] {
               if (engine::SceneObject* r = shown.Get()) engine::Destroy(r);
           });
    pager->text = text;
    pager->number = number;
    pager->Show(0);
}

}  // namespace native
