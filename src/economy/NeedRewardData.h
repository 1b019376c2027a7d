#pragma once
// What a reward presentation lists: the nonzero kinds of a bundle, in kind
// order, as presentation names and decimal counts.

#include <string>
#include <vector>

class Product;

class NeedRewardData {
  public:
    explicit NeedRewardData(const Product& pack);

    int Count = 0;
    std::vector<std::string> nameStr;
    std::vector<std::string> CoutnStr;
};
