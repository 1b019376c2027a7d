/*
 * Fills both lists in step, so equal indices describe one kind; a negative count is listed, as
 * only zero is skipped.
 */
#include "economy/NeedRewardData.h"

#include "economy/Product.h"

NeedRewardData::NeedRewardData(const Product& pack) {
    for (int i = 0; i < Product::TypeCount; ++i) {
        const int count = pack.Get(static_cast<eItemType>(i));
        if (count == 0) continue;
        nameStr.emplace_back(Product::ImageNames()[static_cast<size_t>(i)]);
        CoutnStr.push_back(std::to_string(count));
        ++Count;
    }
}
