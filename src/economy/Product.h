#pragma once
// A reward bundle: a signed count for each of the ten item kinds, written as
// the ten counts in kind order joined by "^". Every reward source builds one
// and hands it to ShopManager::GetPackage.

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The item kinds in bundle order.
enum class eItemType : int {
    Add = 0,
    Undo = 1,
    Hint = 2,
    Shuffle = 3,
    Ticket = 4,
    Spin = 5,
    Faucet = 6,
    ShopCoin = 7,
    Tube_Skin = 8,  // a bottle-skin index, not a count
    Metal = 9,      // festival medals
};

class Product {
  public:
    static constexpr int TypeCount = 10;
    // The kinds' names ("ShopCoin") and presentation names ("coins"), in kind order.
    static const std::array<std::string_view, TypeCount>& TypeNames();
    static const std::array<std::string_view, TypeCount>& ImageNames();

    // The empty bundle.
    Product();
    // Count i to kind i for every i below 10; the rest are ignored, missing ones 0.
    explicit Product(std::span<const int> counts);
    virtual ~Product() = default;

    // Reads a bundle text ("" is the empty bundle). Throws std::invalid_argument
    // when a field is no 32-bit decimal integer.
    static Product Parse(std::string_view text);
    // The same, without the exception: none (the reason in `error`) for a bad text.
    static std::optional<Product> TryParse(std::string_view text, std::string& error);
    // Always ten fields.
    virtual std::string ToString() const;

    // Adds `that` into this bundle (Tube_Skin is replaced, also by 0); answers this bundle.
    Product& operator+=(const Product& that);
    Product& operator-=(const Product& that);
    bool IsEmpty() const;
    void Clear();

    int Get(eItemType kind) const;
    void Set(eItemType kind, int value);
    int Add() const { return Get(eItemType::Add); }
    int Undo() const { return Get(eItemType::Undo); }
    int Hint() const { return Get(eItemType::Hint); }
    int Shuffle() const { return Get(eItemType::Shuffle); }
    int Ticket() const { return Get(eItemType::Ticket); }
    int Spin() const { return Get(eItemType::Spin); }
    int Faucet() const { return Get(eItemType::Faucet); }
    int ShopCoin() const { return Get(eItemType::ShopCoin); }
    int Tube_Skin() const { return Get(eItemType::Tube_Skin); }
    int Metal() const { return Get(eItemType::Metal); }

    // Count by kind name; always holds the ten names.
    std::map<std::string, int> Items;

  private:
    void Init();
};

// `+` and `-` change and answer their left operand, as every caller relies on.
Product& operator+(Product& temp, const Product& that);
Product& operator-(Product& temp, const Product& that);
