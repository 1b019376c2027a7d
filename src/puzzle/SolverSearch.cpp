#include "puzzle/SolverSearch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "puzzle/Level.h"

// Sections: layout and positions, the table of positions, bottle summaries,
// pours, listing the moves of a position, the search loop, results.

namespace puzzle {

namespace {

constexpr std::uint8_t kFresh = 0;    // searched normally
constexpr std::uint8_t kMemoHit = 1;  // its subtree was searched before
constexpr std::uint8_t kCut = 2;      // repeat on the line of play, treated as dead end

// Child descriptor bits.
constexpr std::uint32_t kSrcShift = 0, kDstShift = 6, kPreSrcShift = 12, kPreDstShift = 18;
constexpr std::uint32_t kHasPre = 1u << 24;
constexpr std::uint32_t kIdMask = 63;

std::uint32_t Describe(int src, int dst) {
    return static_cast<std::uint32_t>(src) << kSrcShift | static_cast<std::uint32_t>(dst)
                                                              << kDstShift;
}
std::uint32_t DescribeSplit(int preSrc, int preDst, int src, int dst) {
    return Describe(src, dst) | static_cast<std::uint32_t>(preSrc) << kPreSrcShift |
           static_cast<std::uint32_t>(preDst) << kPreDstShift | kHasPre;
}

// Halves go to the even neighbour, as single-precision rounding of sum / runs does.
int RoundHalfEven(int sum, int runs) {
    int q = sum / runs;
    int r = sum % runs;
    if (r < 0) {
        r += runs;
        --q;
    }
    if (2 * r > runs || (2 * r == runs && (q & 1) != 0)) ++q;
    return q;
}

std::uint64_t HashWords(const std::uint64_t* words, int n) {
    std::uint64_t h = 0x243F6A8885A308D3ull;
    for (int i = 0; i < n; ++i) {
        h ^= words[i];
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return h ^ (h >> 32);
}

struct BottleInfo {
    std::uint8_t runColour = 0;  // pourable run (floating top unit skipped), 0 when none
    std::uint8_t runLen = 0;
    std::uint8_t decider = 0;    // unit that decides the room, 0 = any colour fits
    std::uint8_t room = 0;       // empty slots counted before the decider
    std::uint8_t compared = 0;   // second unit when floating, else top unit
    std::uint8_t shownRoom = 0;  // room for the compared unit's colour
    std::uint8_t kinds = 0;
    std::uint8_t tiers = 0;
    std::uint8_t runs = 0;  // runs counted by the weight rule
    std::uint8_t runColours[4] = {0, 0, 0, 0};
    // As a target: the one colour it takes (kAnyColour, kNoColour or a colour).
    std::uint8_t accepts = 0;
    std::uint8_t blockCount = 0;  // pairs below; kTooManyPairs when they did not fit
    std::uint8_t units = 0;
    bool empty = false;
    bool completed = false;  // four slots of one colour
    bool passes = false;     // passes the level's solved test
    bool settled = false;    // no empty slot under a unit
    // Colours standing above a unit of `blockColour[i]` in this bottle.
    std::uint8_t blockColour[4] = {0, 0, 0, 0};
    std::uint64_t blockMask[4] = {0, 0, 0, 0};
};

constexpr std::uint8_t kAnyColour = 0;
constexpr std::uint8_t kNoColour = 0xFF;
constexpr std::uint8_t kTooManyPairs = 0xFF;

// Rows of a fixed number of words in one buffer that keeps its size once
// grown, so that adding a row after dropping one neither allocates nor clears.
class WordRows {
  public:
    void Reset(int width) {
        width_ = static_cast<std::size_t>(width);
        count_ = 0;
    }
    // Room for `rows` rows without growing.
    void Reserve(std::size_t rows) {
        if (rows * width_ <= capacity_) return;
        auto grown = std::make_unique_for_overwrite<std::uint64_t[]>(rows * width_);
        if (count_ != 0) std::memcpy(grown.get(), data_.get(), count_ * width_ * 8);
        data_ = std::move(grown);
        capacity_ = rows * width_;
    }
    std::size_t Count() const { return count_; }
    std::uint64_t* Row(std::size_t i) { return data_.get() + i * width_; }
    const std::uint64_t* Row(std::size_t i) const { return data_.get() + i * width_; }
    // A new last row, its words left as they were.
    std::uint64_t* Append() {
        if ((count_ + 1) * width_ > capacity_) Reserve(std::max<std::size_t>(16, count_ * 2));
        return Row(count_++);
    }
    // A new last row holding `words`, which must not lie in these rows.
    std::uint64_t* Append(const std::uint64_t* words) {
        return static_cast<std::uint64_t*>(std::memcpy(Append(), words, width_ * 8));
    }
    // A new last row, a copy of row `from`.
    std::uint64_t* AppendCopy(std::size_t from) {
        std::uint64_t* row = Append();
        return static_cast<std::uint64_t*>(std::memcpy(row, Row(from), width_ * 8));
    }
    void Truncate(std::size_t count) { count_ = count; }

  private:
    std::unique_ptr<std::uint64_t[]> data_;
    std::size_t capacity_ = 0;  // in words
    std::size_t width_ = 0;
    std::size_t count_ = 0;
};

// Portable bit count (the library call it would otherwise become is slow).
inline int CountBits(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

}  // namespace

struct SolverSearch::Impl {
    // ---------------------------------------------------------- layout
    int nB = 0;
    int slots = 0;
    int words = 0;  // words per position: slot bytes, then the pour-limit mask
    int colorCount = 0;
    std::uint8_t cap[MaxBottles] = {};
    std::uint16_t off[MaxBottles] = {};
    std::uint8_t rootLimit[MaxBottles] = {};
    bool sink[MaxBottles] = {}, rise[MaxBottles] = {}, oil[MaxBottles] = {};
    std::uint64_t rootMask = 0;
    std::vector<int> colourBack{0};  // dense colour -> level colour
    const int (*weights)[4] = nullptr;

    struct Recorded {
        bool has = false;
        bool pre = false;
        std::uint8_t preSrc = 0, preDst = 0, src = 0, dst = 0;
        int count = 0, colour = 0;
    };
    struct Node {
        std::uint32_t childBegin = 0, childEnd = 0, next = 0;
        int enterCount = 0;
        std::uint8_t kind = kFresh;
        std::uint64_t bad = 0;      // bottles failing the solved test (valid once listed)
        std::uint64_t touched = 0;  // bottles the move into this position changed
        std::uint64_t hash = 0;
        std::uint32_t keyIndex = 0;
        Recorded rec;
    };
    std::vector<Node> path;
    WordRows positions;  // one row per path position
    std::vector<std::uint32_t> children;
    std::vector<std::uint64_t> start;  // the start position

    // ---------------------------------------------------------- table of positions
    // Value < 0: on the line of play at depth -value - 1; value > 0: searched
    // to the end at that backtrack cost.
    struct Entry {
        std::uint64_t hash;
        std::uint32_t keyIndex;
        std::int32_t value;
    };
    static constexpr std::uint32_t kEmptyKey = 0xFFFFFFFFu;
    std::vector<Entry> table;
    WordRows keys;  // the positions in the table, by key index
    std::uint32_t used = 0;

    void ClearTable() {
        if (table.empty()) table.resize(1u << 9);
        for (auto& e : table) e.keyIndex = kEmptyKey;
        keys.Reset(words);
        keys.Reserve(table.size() / 2);
        used = 0;
    }

    void Grow() {
        std::vector<Entry> old;
        old.swap(table);
        table.assign(old.size() * 2, Entry{0, kEmptyKey, 0});
        keys.Reserve(table.size() / 2);
        const std::size_t maskBits = table.size() - 1;
        for (const Entry& e : old) {
            if (e.keyIndex == kEmptyKey) continue;
            std::size_t i = e.hash & maskBits;
            while (table[i].keyIndex != kEmptyKey) i = (i + 1) & maskBits;
            table[i] = e;
        }
    }

    // Finds the key; inserts it with `value` when absent. Answers the entry.
    Entry* FindOrInsert(const std::uint64_t* key, std::uint64_t hash, std::int32_t value,
                        bool& inserted) {
        if ((used + 1) * 2 > table.size()) Grow();
        const std::size_t maskBits = table.size() - 1;
        std::size_t i = hash & maskBits;
        while (table[i].keyIndex != kEmptyKey) {
            Entry& e = table[i];
            if (e.hash == hash &&
                std::memcmp(keys.Row(e.keyIndex), key, static_cast<std::size_t>(words) * 8) == 0) {
                inserted = false;
                return &e;
            }
            i = (i + 1) & maskBits;
        }
        const auto keyIndex = static_cast<std::uint32_t>(keys.Count());
        keys.Append(key);
        table[i] = Entry{hash, keyIndex, value};
        ++used;
        inserted = true;
        return &table[i];
    }

    void SetValue(std::uint64_t hash, std::uint32_t keyIndex, std::int32_t value) {
        const std::size_t maskBits = table.size() - 1;
        std::size_t i = hash & maskBits;
        while (table[i].keyIndex != keyIndex) i = (i + 1) & maskBits;
        table[i].value = value;
    }

    // ---------------------------------------------------------- positions
    std::uint8_t* Slots(std::size_t depth) {
        return reinterpret_cast<std::uint8_t*>(positions.Row(depth));
    }
    std::uint64_t& Mask(std::size_t depth) { return positions.Row(depth)[words - 1]; }
    int Limit(int b, std::uint64_t mask) const {
        return ((mask >> b) & 1u) != 0 ? rootLimit[b] : cap[b];
    }

    // ---------------------------------------------------------- bottle summaries
    // One walk down the bottle, top slot first.
    void Summarize(const std::uint8_t* p, std::uint64_t mask, int b, BottleInfo& info) const {
        const std::uint8_t* s = p + off[b];
        const int n = cap[b];
        info = BottleInfo{};
        // The run the ordinary pour takes: a sink bottle keeps its bottom
        // slot, a floating top unit is stepped over, the pour limit caps it.
        const int runEnd = sink[b] ? n - 1 : n;
        const int limit = Limit(b, mask);
        bool runOpen = true;
        bool floatAhead = rise[b] || oil[b];
        // The room: the empty slots above the unit that decides what fits,
        // which under an oil unit is the one below it.
        bool oilAhead = oil[b];
        bool decided = false;
        int empties = 0;
        std::uint8_t first = 0, second = 0, units = 0, lastTier = 0, above = 0;
        std::uint64_t kinds = 0, aboveMask = 0;
        info.settled = true;
        info.passes = true;
        for (int i = 0; i < n; ++i) {
            const std::uint8_t v = s[i];
            if (v != s[0]) info.passes = false;
            if (v == 0) {
                if (!decided) ++empties;
                if (units != 0) info.settled = false;
                above = 0;
                continue;
            }
            if (i < runEnd && runOpen) {
                if (floatAhead) {
                    floatAhead = false;
                } else if (info.runLen != 0 && info.runColour != v) {
                    runOpen = false;
                } else {
                    info.runColour = v;
                    runOpen = ++info.runLen < limit;
                }
            }
            if (!decided) {
                if (oilAhead) {
                    oilAhead = false;
                } else {
                    info.decider = v;
                    decided = true;
                }
            }
            // Units, kinds, tiers (gaps ignored) and weight runs (gaps split them).
            if (units == 0) first = v;
            if (units == 1) second = v;
            ++units;
            kinds |= 1ull << v;
            if (v != lastTier) {
                ++info.tiers;
                lastTier = v;
            }
            if (v != above) {
                if (info.runs < 4) info.runColours[info.runs] = v;
                ++info.runs;
            }
            above = v;
            // Blockers: every other colour above a unit, merged by the unit's colour.
            const std::uint64_t blocking = aboveMask & ~(1ull << v);
            aboveMask |= 1ull << v;
            if (blocking == 0 || info.blockCount == kTooManyPairs) continue;
            int k = 0;
            while (k < info.blockCount && info.blockColour[k] != v) ++k;
            if (k == info.blockCount) {
                if (k == 4) {
                    info.blockCount = kTooManyPairs;
                    continue;
                }
                info.blockColour[k] = v;
                info.blockMask[k] = 0;
                ++info.blockCount;
            }
            info.blockMask[k] |= blocking;
        }
        info.room = static_cast<std::uint8_t>(empties);
        info.kinds = static_cast<std::uint8_t>(CountBits(kinds));
        info.units = units;
        info.empty = units == 0;
        info.compared = (rise[b] || oil[b]) ? second : first;
        info.shownRoom =
            info.decider == 0 || info.decider == info.compared ? info.room : std::uint8_t{0};
        if (n > 0 && s[0] != 0 && n != 4) info.passes = false;
        info.completed = n == 4 && units == 4 && info.passes;
        // What it takes as a target: its run colour must match and so must the decider.
        const std::uint8_t r = info.runColour, d = info.decider;
        if (info.completed) {
            info.accepts = kNoColour;
        } else if (r == 0) {
            info.accepts = d;
        } else if (d == 0 || d == r) {
            info.accepts = r;
        } else {
            info.accepts = kNoColour;
        }
    }

    // ---------------------------------------------------------- pours
    // The level's whole pour (run, room, pour out, pour in) on one position.
    bool Pour(std::uint8_t* p, std::uint64_t& mask, int src, int dst, int& count,
              int& colour) const {
        std::uint8_t* s = p + off[src];
        std::uint8_t* t = p + off[dst];
        const int ns = cap[src], nt = cap[dst];
        // The run.
        int c = 0, n = 0;
        {
            const int end = sink[src] ? ns - 1 : ns;
            bool skip = rise[src] || oil[src];
            const int limit = Limit(src, mask);
            for (int i = 0; i < end; ++i) {
                const int v = s[i];
                if (v == 0) continue;
                if (skip) {
                    skip = false;
                    continue;
                }
                if (n != 0 && c != v) break;
                c = v;
                if (++n >= limit) break;
            }
        }
        // The room.
        int room = 0;
        {
            bool passed = !oil[dst];
            int empties = 0;
            bool decided = false;
            for (int i = 0; i < nt; ++i) {
                const int v = t[i];
                if (v == 0) {
                    ++empties;
                    continue;
                }
                if (!passed) {
                    passed = true;
                    continue;
                }
                room = v == c ? empties : 0;
                decided = true;
                break;
            }
            if (!decided) room = empties;
        }
        const int moved = std::min(n, room);
        // Pour out on a scratch copy.
        std::uint8_t so[MaxSlotsPerBottle];
        std::memcpy(so, s, static_cast<std::size_t>(ns));
        {
            int left = moved;
            bool met = false;
            bool passed = !(rise[src] || oil[src]);
            for (int i = 0; i < ns && left >= 1; ++i) {
                if (so[i] == 0) {
                    if (met) return false;
                    continue;
                }
                met = true;
                if (!passed) {
                    passed = true;
                    continue;
                }
                if (so[i] != c) return false;
                so[i] = 0;
                --left;
            }
            if (left != 0) return false;
            // Gravity.
            int write = ns;
            std::uint8_t settled[MaxSlotsPerBottle];
            for (int i = ns - 1; i >= 0; --i) {
                if (so[i] != 0) settled[--write] = so[i];
            }
            for (int i = 0; i < write; ++i) settled[i] = 0;
            std::memcpy(so, settled, static_cast<std::size_t>(ns));
        }
        // Pour in on a scratch copy.
        std::uint8_t ti[MaxSlotsPerBottle];
        std::memcpy(ti, t, static_cast<std::size_t>(nt));
        {
            int left = moved;
            bool hasBelow = false;
            int below = 0;
            for (int i = nt - 1; i >= 0 && left > 0; --i) {
                const bool allows = !hasBelow || below == c;
                if (!oil[dst]) {
                    if (ti[i] == 0 && allows) {
                        ti[i] = static_cast<std::uint8_t>(c);
                        --left;
                    }
                } else if (ti[i] != 0 && i > 0 && ti[i - 1] == 0 && allows) {
                    ti[i - 1] = ti[i];
                    ti[i] = static_cast<std::uint8_t>(c);
                    --left;
                }
                below = ti[i];
                hasBelow = true;
            }
            if (left != 0) return false;
        }
        std::memcpy(s, so, static_cast<std::size_t>(ns));
        std::memcpy(t, ti, static_cast<std::size_t>(nt));
        mask &= ~((1ull << src) | (1ull << dst));
        count = moved;
        colour = c;
        return true;
    }

    // ---------------------------------------------------------- listing moves
    enum class Listing { Solved, Children, None };

    std::vector<BottleInfo> infos;  // per path position, nB summaries each
    int dof[MaxBottles] = {};
    std::uint8_t order[MaxBottles] = {};
    std::uint64_t scratch[MaxBottles * MaxSlotsPerBottle / 8 + 2] = {};
    std::uint32_t solvedChild = 0;
    std::int64_t splitListings = 0;

    Listing List(std::size_t depth) {
        Node& node = path[depth];
        std::uint8_t* p = Slots(depth);
        const std::uint64_t mask = Mask(depth);
        const std::size_t stride = static_cast<std::size_t>(nB);
        if (infos.size() < (depth + 1) * stride) infos.resize((depth + 1) * stride);
        BottleInfo* info = &infos[depth * stride];
        // Only the bottles the last move touched differ from the parent.
        if (depth == 0) {
            for (int b = 0; b < nB; ++b) Summarize(p, mask, b, info[b]);
        } else {
            std::memcpy(info, &infos[(depth - 1) * stride], stride * sizeof(BottleInfo));
            for (std::uint64_t t = node.touched; t != 0; t &= t - 1) {
                const int b = __builtin_ctzll(t);
                Summarize(p, mask, b, info[b]);
            }
        }

        // One pass over the bottles: the solved test, the empty ones, the
        // blockers of each colour, per shown colour the two bottles with the
        // most room for it, and the bottles each colour can pour into (one mask
        // for "any colour" and one per colour).
        const int colours = static_cast<int>(colourBack.size());
        std::uint64_t bad = 0, empty = 0, acceptAny = 0;
        std::uint64_t blockers[MaxColours + 1], acceptColour[MaxColours + 1];
        std::memset(blockers, 0, sizeof(std::uint64_t) * static_cast<std::size_t>(colours));
        std::memset(acceptColour, 0, sizeof(std::uint64_t) * static_cast<std::size_t>(colours));
        std::uint8_t bestRoom[MaxColours + 1], secondRoom[MaxColours + 1];
        std::uint8_t bestAt[MaxColours + 1];
        std::uint64_t hasCompared = 0;
        // When the best is the source itself, the second best counts, if any.
        std::uint64_t hasSecond = 0;
        for (int b = 0; b < nB; ++b) {
            const BottleInfo& in = info[b];
            const std::uint64_t bit = 1ull << b;
            if (!in.passes) bad |= bit;
            if (in.empty) empty |= bit;
            if (in.blockCount == kTooManyPairs) {
                std::uint64_t aboveMask = 0;
                const std::uint8_t* s = p + off[b];
                for (int i = 0; i < cap[b]; ++i) {
                    const std::uint8_t v = s[i];
                    if (v == 0) continue;
                    if (i >= 1) blockers[v] |= aboveMask & ~(1ull << v);
                    aboveMask |= 1ull << v;
                }
            } else {
                for (int k = 0; k < in.blockCount; ++k)
                    blockers[in.blockColour[k]] |= in.blockMask[k];
            }
            const std::uint8_t c = in.compared;
            if ((hasCompared >> c & 1u) == 0) {
                hasCompared |= 1ull << c;
                bestRoom[c] = in.shownRoom;
                bestAt[c] = static_cast<std::uint8_t>(b);
                secondRoom[c] = 0;
            } else {
                hasSecond |= 1ull << c;
                if (in.shownRoom > bestRoom[c]) {
                    secondRoom[c] = bestRoom[c];
                    bestRoom[c] = in.shownRoom;
                    bestAt[c] = static_cast<std::uint8_t>(b);
                } else if (in.shownRoom > secondRoom[c]) {
                    secondRoom[c] = in.shownRoom;
                }
            }
            if (in.accepts == kNoColour || in.room == 0) continue;
            if (in.accepts == kAnyColour) {
                acceptAny |= bit;
            } else {
                acceptColour[in.accepts] |= bit;
            }
        }
        node.bad = bad;
        int freedom[MaxColours + 1];
        for (int c = 1; c < colours; ++c) freedom[c] = colorCount - CountBits(blockers[c]);

        // Degrees of freedom and the source order, largest first. A bottle of
        // no freedom is never a source and is left out; but as the level
        // places such a bottle last, it still decides where the next ones go.
        const int* w = *weights;
        int placed = 0;
        bool nonePlaced = false;
        for (int b = 0; b < nB; ++b) {
            const BottleInfo& in = info[b];
            if (in.empty) {
                nonePlaced = true;
                continue;
            }
            bool movable = in.tiers >= 2 && empty != 0;
            const std::uint8_t c = in.runColour;
            if (!movable && (hasCompared >> c & 1u) != 0) {
                // Another bottle shows this colour with room for the run.
                movable = bestAt[c] != b ? bestRoom[c] >= in.runLen
                                         : (hasSecond >> c & 1u) != 0 && secondRoom[c] >= in.runLen;
            }
            int d = 0;
            if (movable) {
                int sum = 0;
                const int weighted = std::min<int>(in.runs, 4);
                for (int k = 0; k < weighted; ++k) sum += w[k] * freedom[in.runColours[k]];
                d = RoundHalfEven(sum, in.runs);
            }
            if (d == 0) {
                nonePlaced = true;
                continue;
            }
            dof[b] = d;
            // Last when no larger than the last placed; else after the first
            // bottle of the same freedom, or before the first smaller one.
            const int last = nonePlaced ? 0 : placed != 0 ? dof[order[placed - 1]] : d;
            int at = placed;
            if (d > last) {
                at = 0;
                while (at < placed && dof[order[at]] > d) ++at;
                if (at < placed && dof[order[at]] == d) ++at;
            }
            std::memmove(&order[at + 1], &order[at], static_cast<std::size_t>(placed - at));
            order[at] = static_cast<std::uint8_t>(b);
            ++placed;
        }

        // Children: sources in that order; targets the non-empty bottles, then
        // the empty ones, each in bottle order.
        node.childBegin = static_cast<std::uint32_t>(children.size());
        int firstCollected = -1;
        int listed = 0;
        for (int i = 0; i < placed; ++i) {
            const int s = order[i];
            const BottleInfo& si = info[s];
            if (si.completed || si.runColour == 0) continue;
            if ((rise[s] || oil[s] || sink[s]) && si.kinds < 2) continue;
            const std::uint64_t fits = (acceptAny | acceptColour[si.runColour]) & ~(1ull << s);
            for (std::uint64_t group : {fits & ~empty, fits & empty}) {
                for (; group != 0; group &= group - 1) {
                    const int t = __builtin_ctzll(group);
                    const BottleInfo& ti = info[t];
                    if (ti.room < si.runLen) continue;
                    bool ok;
                    // A solved child needs every other bottle solved and both of
                    // these of one run at most (the target) or two (the source).
                    const bool mayFinish =
                        (bad & ~((1ull << s) | (1ull << t))) == 0 && ti.tiers <= 1 && si.tiers <= 2;
                    if (!mayFinish && si.settled && ti.settled) {
                        ok = !(oil[t] && ti.empty);
                    } else {
                        std::memcpy(scratch, p, static_cast<std::size_t>(words) * 8);
                        auto* q = reinterpret_cast<std::uint8_t*>(scratch);
                        std::uint64_t m = mask;
                        int count = 0, colour = 0;
                        ok = Pour(q, m, s, t, count, colour);
                        if (ok && mayFinish && Passes(q, s) && Passes(q, t)) {
                            solvedChild = Describe(s, t);
                            children.resize(node.childBegin);
                            return Listing::Solved;
                        }
                    }
                    if (ok && firstCollected < 0) firstCollected = listed;
                    children.push_back(Describe(s, t));
                    ++listed;
                }
            }
        }
        if (firstCollected < 0) {
            firstCollected = ListSplits(depth, listed);
            if (firstCollected >= 0) ++splitListings;
        }
        node.childEnd = static_cast<std::uint32_t>(children.size());
        if (firstCollected < 0) {
            children.resize(node.childBegin);
            node.childEnd = node.childBegin;
            return Listing::None;
        }
        // The first collected child goes first, then the list in its order.
        if (firstCollected > 0) {
            auto* base = &children[node.childBegin];
            std::rotate(base, base + firstCollected, base + firstCollected + 1);
        }
        node.next = node.childBegin;
        return Listing::Children;
    }

    bool Passes(const std::uint8_t* p, int b) const {
        const std::uint8_t* s = p + off[b];
        const int n = cap[b];
        if (n == 0) return true;
        for (int i = 1; i < n; ++i) {
            if (s[i] != s[0]) return false;
        }
        return s[0] == 0 || n == 4;
    }

    // Split move: a full bottle whose two top units match, shared between the
    // only two bottles that have one free slot above that colour. Appends its
    // children; answers the list position of the first that pours, or -1.
    int ListSplits(std::size_t depth, int listed) {
        const std::uint8_t* p = Slots(depth);
        const std::uint64_t mask = Mask(depth);
        // The bottles with one free slot above a unit of a colour (a one-slot
        // empty bottle takes any colour), for every colour at once.
        const int colours = static_cast<int>(colourBack.size());
        std::uint64_t freeAbove[MaxColours + 1];
        std::memset(freeAbove, 0, sizeof(std::uint64_t) * static_cast<std::size_t>(colours));
        std::uint64_t freeAny = 0;
        for (int j = 0; j < nB; ++j) {
            const std::uint8_t* s = p + off[j];
            if (cap[j] == 0 || s[0] != 0) continue;
            if (cap[j] == 1) {
                freeAny |= 1ull << j;
            } else if (s[1] != 0 && (cap[j] == 2 || s[2] != s[1])) {
                freeAbove[s[1]] |= 1ull << j;
            }
        }
        int first = -1;
        for (int i = 0; i < nB; ++i) {
            if (cap[i] < 2) continue;
            const std::uint8_t x = p[off[i]];
            if (x == 0 || p[off[i] + 1] != x) continue;
            // Exactly two such bottles (never `i`, whose top slot is taken).
            const std::uint64_t found = freeAny | freeAbove[x];
            if (CountBits(found) != 2) continue;
            const int a = __builtin_ctzll(found);
            const int b = __builtin_ctzll(found & (found - 1));
            auto tryPour = [&](std::uint32_t d, int preSrc, int preDst, int src, int dst) {
                std::memcpy(scratch, p, static_cast<std::size_t>(words) * 8);
                auto* q = reinterpret_cast<std::uint8_t*>(scratch);
                std::uint64_t m = mask;
                int count = 0, colour = 0;
                if (preSrc >= 0 && !Pour(q, m, preSrc, preDst, count, colour)) return;
                const bool ok = Pour(q, m, src, dst, count, colour);
                if (ok && first < 0) first = listed;
                children.push_back(d);
                ++listed;
            };
            tryPour(DescribeSplit(i, a, i, b), i, a, i, b);
            tryPour(Describe(a, b), -1, -1, a, b);
            tryPour(Describe(b, a), -1, -1, b, a);
        }
        return first;
    }

    // The same pour as Pour for bottles without gaps, from their summaries.
    bool SettledPour(std::uint8_t* p, std::uint64_t& mask, int src, int dst, const BottleInfo& si,
                     const BottleInfo& ti, int& count, int& colour) const {
        const int c = si.runColour;
        const int n = si.runLen;
        const int room = (ti.decider == 0 || ti.decider == c) ? ti.room : 0;
        const int moved = std::min(n, room);
        if (moved > 0 && oil[dst] && ti.empty) return false;
        mask &= ~((1ull << src) | (1ull << dst));
        count = moved;
        colour = c;
        if (moved == 0) return true;
        std::uint8_t* s = p + off[src];
        std::uint8_t* t = p + off[dst];
        const int sTop = cap[src] - si.units;
        if (rise[src] || oil[src]) {
            // The floating unit drops onto what stays.
            const std::uint8_t floating = s[sTop];
            for (int i = 0; i < moved; ++i) s[sTop + i] = 0;
            s[sTop + moved] = floating;
        } else {
            for (int i = 0; i < moved; ++i) s[sTop + i] = 0;
        }
        const int tTop = cap[dst] - ti.units;
        if (oil[dst]) {
            // Arrivals slide in under the oil unit, which rises.
            const std::uint8_t floating = t[tTop];
            t[tTop - moved] = floating;
            for (int i = tTop - moved + 1; i <= tTop; ++i) t[i] = static_cast<std::uint8_t>(c);
        } else {
            for (int i = tTop - moved; i < tTop; ++i) t[i] = static_cast<std::uint8_t>(c);
        }
        return true;
    }

    // Makes the child of the top node described by `d` the new top node.
    // Answers true when the child is a solved position.
    bool PushChild(std::uint32_t d) {
        const std::size_t parent = path.size() - 1;
        positions.AppendCopy(parent);
        path.emplace_back();
        Node& child = path.back();
        std::uint8_t* q = Slots(parent + 1);
        std::uint64_t& m = Mask(parent + 1);
        const int src = static_cast<int>((d >> kSrcShift) & kIdMask);
        const int dst = static_cast<int>((d >> kDstShift) & kIdMask);
        std::uint64_t touched = 0;
        int count = 0, colour = 0;
        if ((d & kHasPre) != 0) {
            const int ps = static_cast<int>((d >> kPreSrcShift) & kIdMask);
            const int pd = static_cast<int>((d >> kPreDstShift) & kIdMask);
            Pour(q, m, ps, pd, count, colour);
            touched |= (1ull << ps) | (1ull << pd);
            child.rec.pre = true;
            child.rec.preSrc = static_cast<std::uint8_t>(ps);
            child.rec.preDst = static_cast<std::uint8_t>(pd);
        }
        const BottleInfo* parentInfo = &infos[parent * static_cast<std::size_t>(nB)];
        const bool poured =
            (d & kHasPre) == 0 && parentInfo[src].settled && parentInfo[dst].settled
                ? SettledPour(q, m, src, dst, parentInfo[src], parentInfo[dst], count, colour)
                : Pour(q, m, src, dst, count, colour);
        if (poured) {
            touched |= (1ull << src) | (1ull << dst);
            child.rec.has = true;
            child.rec.src = static_cast<std::uint8_t>(src);
            child.rec.dst = static_cast<std::uint8_t>(dst);
            child.rec.count = count;
            child.rec.colour = colour;
        }
        child.touched = touched;
        if ((path[parent].bad & ~touched) != 0) return false;
        for (int b = 0; b < nB; ++b) {
            if (((touched >> b) & 1u) != 0 && !Passes(q, b)) return false;
        }
        return true;
    }

    // The level's slots of position `p`, bottle by bottle.
    std::vector<std::vector<int>> Content(const std::uint8_t* p) const {
        std::vector<std::vector<int>> content(static_cast<std::size_t>(nB));
        for (int b = 0; b < nB; ++b) {
            auto& slots = content[static_cast<std::size_t>(b)];
            slots.resize(cap[b]);
            for (int i = 0; i < cap[b]; ++i)
                slots[static_cast<std::size_t>(i)] = colourBack[p[off[b] + i]];
        }
        return content;
    }

    // The search back at the start position, with an empty table.
    void StartAtRoot() {
        path.assign(1, Node{});
        positions.Reset(words);
        positions.Append(start.data());
        children.clear();
        ClearTable();
        bool inserted = false;
        path[0].hash = HashWords(start.data(), words);
        FindOrInsert(start.data(), path[0].hash, -1, inserted);
        path[0].keyIndex = 0;
    }

    void PopNode() {
        path.pop_back();
        positions.Truncate(path.size());
        children.resize(path.back().childEnd);
    }
};

// ---------------------------------------------------------------- the search loop

SolverSearch::SolverSearch() : impl_(std::make_unique<Impl>()) {}
SolverSearch::~SolverSearch() = default;

SolverSearch::Status SolverSearch::Reset(const Level& level, int backtrackRestrict) {
    Impl& m = *impl_;
    stats_ = Stats{};
    failReason_.clear();
    tooLarge_ = false;
    backtrackTimes_ = 0;
    dofCoeIndex_ = 0;
    backtrackRestrict_ = backtrackRestrict;
    status_ = Status::Failed;
    m.path.clear();
    m.children.clear();
    m.colourBack.assign(1, 0);
    m.rootMask = 0;
    m.splitListings = 0;

    std::vector<const Bottle*> bottles;
    for (const auto& b : level.BottleList) {
        if (b != nullptr) bottles.push_back(b.get());
    }
    if (static_cast<int>(bottles.size()) > MaxBottles) {
        failReason_ = "too many bottles for the solver";
        tooLarge_ = true;
        return status_;
    }
    m.nB = static_cast<int>(bottles.size());
    m.colorCount = level.ColorCount;
    int slots = 0;
    for (int b = 0; b < m.nB; ++b) {
        const Bottle& bottle = *bottles[static_cast<std::size_t>(b)];
        const int n = static_cast<int>(bottle.Content.size());
        if (n > MaxSlotsPerBottle) {
            failReason_ = "a bottle is too tall for the solver";
            tooLarge_ = true;
            return status_;
        }
        m.cap[b] = static_cast<std::uint8_t>(n);
        m.off[b] = static_cast<std::uint16_t>(slots);
        m.sink[b] = bottle.IsSink;
        m.rise[b] = bottle.IsRise;
        m.oil[b] = bottle.IsOil;
        const int limit = std::max(1, std::min(bottle.mMax, n));
        m.rootLimit[b] = static_cast<std::uint8_t>(limit);
        if (limit < n) m.rootMask |= 1ull << b;
        slots += n;
    }
    m.slots = slots;
    m.words = (slots + 7) / 8 + 1;
    m.start.assign(static_cast<std::size_t>(m.words), 0);
    auto* bytes = reinterpret_cast<std::uint8_t*>(m.start.data());
    for (int b = 0; b < m.nB; ++b) {
        const Bottle& bottle = *bottles[static_cast<std::size_t>(b)];
        for (int i = 0; i < m.cap[b]; ++i) {
            const int v = bottle.Content[static_cast<std::size_t>(i)];
            std::uint8_t code = 0;
            if (v != 0) {
                auto it = std::find(m.colourBack.begin() + 1, m.colourBack.end(), v);
                if (it == m.colourBack.end()) {
                    if (static_cast<int>(m.colourBack.size()) > MaxColours) {
                        failReason_ = "too many colours for the solver";
                        tooLarge_ = true;
                        return status_;
                    }
                    m.colourBack.push_back(v);
                    it = m.colourBack.end() - 1;
                }
                code = static_cast<std::uint8_t>(it - m.colourBack.begin());
            }
            bytes[m.off[b] + i] = code;
        }
    }
    m.start.back() = m.rootMask;

    bool solved = true;
    for (int b = 0; b < m.nB && solved; ++b) solved = m.Passes(bytes, b);
    if (solved) {
        failReason_ = "already solved";
        return status_;
    }
    m.StartAtRoot();
    m.weights = &DOFCoe[0];
    status_ = Status::Running;
    return status_;
}

SolverSearch::Status SolverSearch::Step() {
    if (status_ != Status::Running) return status_;
    Impl& m = *impl_;
    ++stats_.Steps;
    ++stats_.Expanded;
    const std::size_t depth = m.path.size() - 1;
    const Impl::Listing listing = m.List(depth);
    stats_.Splits = m.splitListings;
    if (listing == Impl::Listing::Solved) {
        m.PushChild(m.solvedChild);
        status_ = Status::Solved;
        return status_;
    }
    bool backtrackTop = listing == Impl::Listing::None;
    auto restart = [&]() {
        ++dofCoeIndex_;
        backtrackTimes_ = 0;
        if (dofCoeIndex_ >= 4) {
            status_ = Status::Failed;
            failReason_ = "backtrack budget spent under every weighting";
            return;
        }
        m.weights = &DOFCoe[dofCoeIndex_];
        m.StartAtRoot();
    };
    for (;;) {
        if (backtrackTop) {
            Impl::Node& x = m.path.back();
            if (m.path.size() == 1) {
                status_ = Status::Failed;
                failReason_ = "no move left at the start position";
                return status_;
            }
            ++stats_.TotalBacktracks;
            if (++backtrackTimes_ > backtrackRestrict_) {
                restart();
                return status_;
            }
            if (x.kind == kFresh) m.SetValue(x.hash, x.keyIndex, backtrackTimes_ - x.enterCount);
            m.PopNode();
            Impl::Node& top = m.path.back();
            backtrackTop = top.next >= top.childEnd;
            continue;
        }
        Impl::Node& top = m.path.back();
        const std::uint32_t d = m.children[top.next++];
        if (m.PushChild(d)) {
            status_ = Status::Solved;
            return status_;
        }
        const std::size_t childDepth = m.path.size() - 1;
        Impl::Node& child = m.path.back();
        stats_.MaxDepthReached =
            std::max<int>(stats_.MaxDepthReached, static_cast<int>(childDepth));
        const std::uint64_t* key = m.positions.Row(childDepth);
        child.hash = HashWords(key, m.words);
        bool inserted = false;
        Impl::Entry* e =
            m.FindOrInsert(key, child.hash, -static_cast<std::int32_t>(childDepth) - 1, inserted);
        if (inserted) {
            child.keyIndex = e->keyIndex;
            child.enterCount = backtrackTimes_;
            child.kind = kFresh;
            if (static_cast<int>(childDepth) >= MaxDepth) {
                // Too long a line: a dead end like a repeat, charged one backtrack.
                m.SetValue(child.hash, child.keyIndex, 1);
                child.kind = kCut;
                ++stats_.Cuts;
                stats_.Diverged = true;
                backtrackTop = true;
                continue;
            }
            return status_;
        }
        if (e->value < 0) {
            const auto ancestor = static_cast<std::size_t>(-e->value - 1);
            const int cost = backtrackTimes_ - m.path[ancestor].enterCount;
            if (cost > 0) {
                // The same line would repeat for ever, spending the budget.
                restart();
                return status_;
            }
            child.kind = kCut;
            ++stats_.Cuts;
            stats_.Diverged = true;
            backtrackTop = true;
            continue;
        }
        ++stats_.MemoHits;
        const int cost = e->value;
        if (backtrackTimes_ + cost > backtrackRestrict_) {
            stats_.TotalBacktracks += backtrackRestrict_ - backtrackTimes_ + 1;
            restart();
            return status_;
        }
        backtrackTimes_ += cost - 1;
        stats_.TotalBacktracks += cost - 1;
        child.kind = kMemoHit;
        backtrackTop = true;
    }
}

SolverSearch::Status SolverSearch::Run() {
    while (status_ == Status::Running) Step();
    return status_;
}

// ---------------------------------------------------------------- results

PlayPath SolverSearch::FirstMove() const {
    const Impl& m = *impl_;
    if (status_ != Status::Solved) return PlayPath();
    for (std::size_t d = 1; d < m.path.size(); ++d) {
        const Impl::Recorded& rec = m.path[d].rec;
        if (!rec.has) continue;
        const std::uint64_t* row = m.positions.Row(d - 1);
        std::vector<std::uint64_t> before(row, row + m.words);
        auto* q = reinterpret_cast<std::uint8_t*>(before.data());
        if (rec.pre) {
            int count = 0, colour = 0;
            m.Pour(q, before.back(), rec.preSrc, rec.preDst, count, colour);
        }
        return PlayPath(PathType::Normal, m.Content(q), rec.src, rec.dst, rec.count,
                        m.colourBack[static_cast<std::size_t>(rec.colour)]);
    }
    return PlayPath();
}

namespace {

// The slots of the position stored at `depth`, bottle by bottle.
template <class Impl>
std::vector<std::vector<int>> ContentAt(const Impl& m, std::size_t depth) {
    return m.Content(reinterpret_cast<const std::uint8_t*>(m.positions.Row(depth)));
}

}  // namespace

std::vector<std::vector<int>> SolverSearch::CurrentContent() const {
    const Impl& m = *impl_;
    if (m.path.empty()) return {};
    return ContentAt(m, m.path.size() - 1);
}

std::vector<std::vector<std::vector<int>>> SolverSearch::SolutionPositions() const {
    const Impl& m = *impl_;
    std::vector<std::vector<std::vector<int>>> positions;
    for (std::size_t d = 1; d < m.path.size(); ++d)
        if (m.path[d].rec.has) positions.push_back(ContentAt(m, d));
    return positions;
}

std::vector<SolverSearch::Move> SolverSearch::SolutionLine() const {
    const Impl& m = *impl_;
    std::vector<Move> line;
    for (std::size_t d = 1; d < m.path.size(); ++d) {
        const Impl::Recorded& rec = m.path[d].rec;
        if (!rec.has) continue;
        line.push_back(
            Move{rec.src, rec.dst, rec.count, m.colourBack[static_cast<std::size_t>(rec.colour)]});
    }
    return line;
}

}  // namespace puzzle
