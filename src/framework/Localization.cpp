/*
 * Looks up translated texts by key in CSV tables and writes them, with their styling, to text
 * components below a scene object. Localization keeps one table with a column per language and
 * picks the column at lookup; LocalizationHelper keeps a table for a single language and reads its
 * Text column. LoadConfig has to run before lookups: without a table, GetText logs an error and
 * returns an empty string, while the SetText family returns an empty string without logging.
 */
#include "framework/Localization.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "framework/TextFormat.h"
#include "framework/ui/SceneObjectHelper.h"

namespace GameFrameWork {

namespace {

// The cell is parsed before formatting, so ParseString never sees the arguments. Without arguments
// the formatter is skipped and placeholders stay in the text.
std::string Finish(const std::string& cell, const std::vector<std::string>& args) {
    std::string text = Extensions::ParseString(cell);
    return args.empty() ? text : TextFormat::Format(text, args);
}

// Linear scan in which the first match wins. A missing table and an unknown key both give null, so
// callers cannot tell them apart.
CSVTable::Row Row(const std::shared_ptr<CSVTable>& table, std::string_view key) {
    if (!table) return nullptr;
    for (const auto& [k, row] : table->DataObjDic())
        if (k == key) return row;
    return nullptr;
}

// Lets a table leave out optional style columns: through Cell, callers see the same empty string
// as for a blank cell.
bool HasColumn(const CSVDataObject& row, std::string_view column) {
    const auto& keys = row.AllKeys();
    return std::find(keys.begin(), keys.end(), column) != keys.end();
}

// The cell, or the empty text when the table has no such column.
std::string Cell(const CSVDataObject& row, std::string_view column) {
    return HasColumn(row, column) ? row.GetValue(column) : std::string();
}

}  // namespace

// The names must keep the order of the enum, since its value is the index: 2 gives "EN". They
// double as column headers in Localization and as table name suffixes in ConfigName.
std::string_view LauguageName(GameLauguage l) {
    static constexpr std::string_view names[] = {"Null", "DE", "EN", "ES", "FR",
                                                 "JP",   "KR", "PT", "ZH", "END"};
    auto i = static_cast<size_t>(l);
    return i < std::size(names) ? names[i] : std::string_view("Null");
}

// ------------------------------------------------------------------ Localization

void Localization::LoadConfig() {
    _localizationConfig = CSVDataHelper::GetInstance()->LoadFromAssetBundle(
        "csvconfig", "lauguage", "LauguageConfig", false);
}

std::string Localization::GetText(std::string_view key,
                                  const std::vector<std::string>& args) const {
    CSVTable::Row row = Row(_localizationConfig, key);
    if (!row) {
        engine::Log::Error("GetText key null");
        return {};
    }
    // The column follows CurGameLauguage on each call, so switching language needs no reload here.
    // A missing column counts as an empty cell and logs nothing.
    return Finish(Cell(*row, LauguageName(CurGameLauguage)), args);
}

// ------------------------------------------------------------------ LocalizationHelper

std::string LocalizationHelper::ConfigName(GameLauguage l) {
    switch (l) {
        case GameLauguage::DE:
        case GameLauguage::EN:
        case GameLauguage::ES:
        case GameLauguage::FR:
        case GameLauguage::JP:
        case GameLauguage::KR:
        case GameLauguage::PT:
        case GameLauguage::ZH:
            return "LauguageConfig_" + std::string(LauguageName(l));
        // Null, END and out-of-range values fall back to the English table.
        default:
            return "LauguageConfig_EN";
    }
}

// The language is part of the table name, so a switch needs another call. Text already on
// components stays until it is set again.
void LocalizationHelper::LoadConfig(GameLauguage lauguage) {
    _LocalizationConfig = CSVDataHelper::GetInstance()->LoadFromAssetBundle(
        "csvconfig", "csvconfig", ConfigName(lauguage), false);
}

std::string LocalizationHelper::GetText(std::string_view key,
                                        const std::vector<std::string>& args) const {
    CSVTable::Row row = Row(_LocalizationConfig, key);
    if (!row) {
        engine::Log::Error("GetText key null");
        return {};
    }
    return Finish(Cell(*row, "Text"), args);
}

// Blank or missing cells keep the component's present values. The offsets are added to the current
// position rather than assigned: 5 at x 10 gives 15, and a second call gives 20.
void LocalizationHelper::SetTextInfo(engine::ui::Text* text, const CSVDataObject& row) {
    if (!text) return;
    if (std::string v = Cell(row, "LineSpace"); !v.empty())
        text->lineSpacing = Extensions::FloatParse(v);
    if (std::string v = Cell(row, "Color"); !v.empty()) {
        float c[4] = {0, 0, 0, 0};  // not a colour: transparent black
        // Resets all four channels, whatever a failed parse may have written to them.
        if (!TryParseHtmlColor(v, c)) c[0] = c[1] = c[2] = c[3] = 0;
        text->color = {c[0], c[1], c[2], c[3]};
    }
    engine::Vector2& at = text->Owner()->Transform().anchoredPosition;
    if (std::string v = Cell(row, "OffsetX"); !v.empty()) at.x += Extensions::FloatParse(v);
    if (std::string v = Cell(row, "OffsetY"); !v.empty()) at.y += Extensions::FloatParse(v);
}

// Returns the parsed text before arguments are inserted, while the component shows the formatted
// one. After the table check, each failure is logged under errorHead and leaves the component
// untouched.
std::string LocalizationHelper::Put(engine::SceneObject* root, std::string_view childName,
                                    std::string_view key, const std::vector<std::string>& args,
                                    std::string_view errorHead) {
    if (!_LocalizationConfig) return {};
    engine::SceneObject* child = SceneObjectHelper::FindTheChildNode(root, childName);
    if (!child) {
        engine::Log::Error(std::string(errorHead) + " root null");
        return {};
    }
    auto* text = child->GetComponent<engine::ui::Text>();
    if (!text) {
        engine::Log::Error(std::string(errorHead) + " text GetComponent  null");
        return {};
    }
    CSVTable::Row row = Row(_LocalizationConfig, key);
    if (!row) {
        engine::Log::Error(std::string(errorHead) + " key null");
        return {};
    }
    const std::string pattern = Extensions::ParseString(Cell(*row, "Text"));
    text->text = args.empty() ? pattern : TextFormat::Format(pattern, args);
    if (std::string v = Cell(*row, "FontSize"); !v.empty())
        text->fontSize = Extensions::IntParse(v);
    SetTextInfo(text, *row);
    return pattern;
}

std::string LocalizationHelper::SetText(engine::SceneObject* root, std::string_view childName,
                                        std::string_view key,
                                        const std::vector<std::string>& args) {
    return Put(root, childName, key, args, "SetText");
}

// Differs from SetText only in the name that heads its log messages.
std::string LocalizationHelper::SetTextByRichTextElement(engine::SceneObject* root,
                                                         std::string_view childName,
                                                         std::string_view key,
                                                         const std::vector<std::string>& args) {
    return Put(root, childName, key, args, "SetTextByRichTextElement");
}

// Unlike Put, returns the text with its arguments inserted and ignores the FontSize column,
// because the size is computed from the width.
std::string LocalizationHelper::SetTextByAutoFontSize(
    engine::SceneObject* root, std::string_view childName, std::string_view key,
    const engine::ui::FontMetrics* font, float targetWidth, const std::vector<std::string>& args) {
    engine::SceneObject* child =
        _LocalizationConfig ? SceneObjectHelper::FindTheChildNode(root, childName) : nullptr;
    if (!_LocalizationConfig) return {};
    if (!child) {
        engine::Log::Error("SetText root null");
        return {};
    }
    auto* text = child->GetComponent<engine::ui::Text>();
    if (!text) {
        engine::Log::Error("SetText text GetComponent  null");
        return {};
    }
    std::string value = GetText(key, args);
    // Also covers an unknown key, which GetText has already logged; the component keeps its old
    // text.
    if (value.empty()) return value;
    text->text = value;
    // The longest line (the first of equal ones) decides the size.
    std::string_view longest;
    // Length is counted in UTF-8 bytes, so two three-byte characters (6) outrank five ASCII
    // letters. The pieces are views into value, which must not change before measuring ends.
    for (size_t begin = 0; begin <= value.size();) {
        size_t end = value.find('\n', begin);
        if (end == std::string::npos) end = value.size();
        std::string_view piece(value.data() + begin, end - begin);
        if (piece.size() > longest.size()) longest = piece;
        begin = end + 1;
    }
    const engine::ui::FontMetrics& metrics = font ? *font : engine::ui::CurrentFontMetrics();
    // Sums the line's advances at size 100, each rounded, as the base for scaling: a sum of 400
    // and a target width of 300 give size 75. Fractions round up.
    float sum = 0;
    for (size_t i = 0; i < longest.size();) {
        auto b = static_cast<unsigned char>(longest[i]);
        // The lead byte's high bits give the sequence length, and the mask keeps its payload bits.
        // For C3 A9, len is 2, C3 & 1F is 3, and 3 << 6 | 29 gives E9. The loop below stops at the
        // end of the line if a sequence is cut short.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (size_t k = 1; k < len && i + k < longest.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(longest[i + k]) & 0x3F);
        sum += std::round(metrics.Advance(c, 100, false));
        i += len;
    }
    CSVTable::Row row = Row(_LocalizationConfig, key);
    // A width of zero or less means the row's Width cell decides. If that is blank too, the font
    // size stays and only the other styling is applied.
    if (targetWidth <= 0) {
        std::string width = row ? Cell(*row, "Width") : std::string();
        if (width.empty()) {
            if (row) SetTextInfo(text, *row);
            return value;
        }
        targetWidth = Extensions::FloatParse(width);
    }
    // Characters without an advance leave the size as it is.
    if (sum > 0) text->fontSize = static_cast<int>(std::ceil(targetWidth / sum * 100));
    if (row) SetTextInfo(text, *row);
    return value;
}

}  // namespace GameFrameWork
