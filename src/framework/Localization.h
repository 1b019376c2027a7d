#pragma once
// The framework's own small localisation managers, apart from the game's:
// `Localization` reads one table with a column per language; `LocalizationHelper`
// reads one table per language whose rows also carry layout corrections (font
// size, line spacing, colour, offsets, a target width for the font size).
// Texts are decoded with Extensions::ParseString and formatted with TextFormat.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"
#include "framework/MonoSingleton.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class FontMetrics;
class Text;
}  // namespace engine::ui

namespace GameFrameWork {

class CSVTable;
class CSVDataObject;

enum class GameLauguage : std::uint8_t {
    Null = 0,
    DE = 1,
    EN = 2,
    ES = 3,
    FR = 4,
    JP = 5,
    KR = 6,
    PT = 7,
    ZH = 8,
    END = 9
};
// "DE" … "ZH", "Null", "END".
std::string_view LauguageName(GameLauguage l);

class Localization : public MonoSingleton<Localization> {
  public:
    GameLauguage CurGameLauguage = GameLauguage::Null;
    std::shared_ptr<CSVTable> _localizationConfig;

    // "LauguageConfig" from the loaded bundle "csvconfig"/"lauguage".
    void LoadConfig();
    // The key's text in the current language's column, decoded, formatted when
    // arguments are given; the empty text (and "GetText key null") without a row.
    std::string GetText(std::string_view key, const std::vector<std::string>& args = {}) const;
};

class LocalizationHelper : public MonoSingleton<LocalizationHelper> {
  public:
    std::shared_ptr<CSVTable> _LocalizationConfig;

    // "LauguageConfig_" + the language, English for Null, END or anything else.
    static std::string ConfigName(GameLauguage lauguage);
    // That table from the loaded bundle "csvconfig"/"csvconfig".
    void LoadConfig(GameLauguage lauguage);
    // The "Text" cell, decoded, formatted when arguments are given.
    std::string GetText(std::string_view key, const std::vector<std::string>& args = {}) const;
    // Puts the formatted text on the child's text element and applies the row's
    // layout; answers the decoded template (the empty text on any failure).
    std::string SetText(engine::SceneObject* root, std::string_view childName, std::string_view key,
                        const std::vector<std::string>& args = {});
    // Line spacing, colour and offsets of the row; offsets add to the element's
    // present place, so every call moves it again.
    static void SetTextInfo(engine::ui::Text* text, const CSVDataObject& row);
    // Puts the text and sizes the font so that its longest line fills
    // `targetWidth` (the row's "Width" when not above 0); answers the text.
    std::string SetTextByAutoFontSize(engine::SceneObject* root, std::string_view childName,
                                      std::string_view key, const engine::ui::FontMetrics* font,
                                      float targetWidth, const std::vector<std::string>& args = {});
    // As SetText, with its own error texts, for rich-text elements.
    std::string SetTextByRichTextElement(engine::SceneObject* root, std::string_view childName,
                                         std::string_view key,
                                         const std::vector<std::string>& args = {});

  private:
    std::string Put(engine::SceneObject* root, std::string_view childName, std::string_view key,
                    const std::vector<std::string>& args, std::string_view errorHead);
};

using engine::ui::TryParseHtmlColor;

}  // namespace GameFrameWork
