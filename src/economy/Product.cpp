/*
 * Stores the ten counts in a map keyed by kind name and converts them to and from text. Access by
 * kind goes through TypeNames, so the enum, both name tables and the text fields must keep one
 * order. Init puts in the ten keys first, which Get relies on: it looks up with at(), which throws
 * if a key is absent.
 */
#include "economy/Product.h"

#include <charconv>
#include <stdexcept>
#include <vector>

const std::array<std::string_view, Product::TypeCount>& Product::TypeNames() {
    static const std::array<std::string_view, TypeCount> names = {
        "Add",  "Undo",   "Hint",     "Shuffle",   "Ticket",
        "Spin", "Faucet", "ShopCoin", "Tube_Skin", "Metal"};
    return names;
}

const std::array<std::string_view, Product::TypeCount>& Product::ImageNames() {
    static const std::array<std::string_view, TypeCount> names = {
        "add",  "undo",   "hint",  "shuffle",   "ticket",
        "spin", "faucet", "coins", "tube_skin", "metal"};
    return names;
}

Product::Product() {
    Init();
}

// Init comes first so that a short list leaves zeros: {5, 2} gives Add 5, Undo 2 and 0 for the
// other eight.
Product::Product(std::span<const int> counts) {
    Init();
    for (size_t i = 0; i < counts.size() && i < TypeCount; ++i)
        Items[std::string(TypeNames()[i])] = counts[i];
}

void Product::Init() {
    for (auto name : TypeNames()) Items[std::string(name)] = 0;
}

int Product::Get(eItemType kind) const {
    return Items.at(std::string(TypeNames()[static_cast<size_t>(kind)]));
}

void Product::Set(eItemType kind, int value) {
    Items[std::string(TypeNames()[static_cast<size_t>(kind)])] = value;
}

// Splits at '^' and checks fields past the tenth too, though the constructor then drops them. An
// empty field is an error, so "3^^1" and "3^" both fail at field 1.
std::optional<Product> Product::TryParse(std::string_view text, std::string& error) {
    if (text.empty()) return Product();
    std::vector<int> counts;
    size_t pos = 0;
    for (;;) {
        const size_t hat = text.find('^', pos);
        std::string_view field =
            text.substr(pos, hat == std::string_view::npos ? std::string_view::npos : hat - pos);
        int value = 0;
        const char* first = field.data();
        const char* last = field.data() + field.size();
        auto [end, ec] = std::from_chars(first, last, value);
        // end != last rejects trailing characters, as in "12a"; ec catches overflow.
        if (field.empty() || ec != std::errc() || end != last) {
            error = "field " + std::to_string(counts.size()) + " \"" + std::string(field) +
                    "\" is no 32-bit integer";
            return std::nullopt;
        }
        counts.push_back(value);
        if (hat == std::string_view::npos) break;
        pos = hat + 1;
    }
    return Product(counts);
}

Product Product::Parse(std::string_view text) {
    std::string error;
    auto product = TryParse(text, error);
    if (!product) throw std::invalid_argument("Product.Parse: " + error);
    return *product;
}

std::string Product::ToString() const {
    std::string text;
    for (int i = 0; i < TypeCount; ++i) {
        if (i) text += '^';
        text += std::to_string(Get(static_cast<eItemType>(i)));
    }
    return text;
}

Product& Product::operator+=(const Product& that) {
    for (int i = 0; i < TypeCount; ++i) {
        const auto kind = static_cast<eItemType>(i);
        Set(kind, kind == eItemType::Tube_Skin ? that.Get(kind) : Get(kind) + that.Get(kind));
    }
    return *this;
}

// Tube_Skin is subtracted like the rest, so this does not undo +=: skin 5 += 3 gives 3, then -= 3
// gives 0.
Product& Product::operator-=(const Product& that) {
    for (int i = 0; i < TypeCount; ++i) {
        const auto kind = static_cast<eItemType>(i);
        Set(kind, Get(kind) - that.Get(kind));
    }
    return *this;
}

bool Product::IsEmpty() const {
    for (int i = 0; i < TypeCount; ++i)
        if (Get(static_cast<eItemType>(i)) != 0) return false;
    return true;
}

// Resets the ten keys; another key put into Items directly would stay.
void Product::Clear() {
    Init();
}

Product& operator+(Product& temp, const Product& that) {
    return temp += that;
}

Product& operator-(Product& temp, const Product& that) {
    return temp -= that;
}
