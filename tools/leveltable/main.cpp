// leveltable: the shipped level tables, generated, checked and solved.
//
//   leveltable --out DIR --seed N [--only level|hard|daily|special] [--levels N]
//              [--curve FILE.png]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "puzzle/GeneratorRule.h"
#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"
#include "puzzle/LevelCheck.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelTables.h"
#include "puzzle/LevelText.h"
#include "puzzle/SolverSearch.h"

namespace fs = std::filesystem;
using puzzle::LevelData;

namespace {

// Settings from the command line. An empty `only` means all tables and an empty `curve` means no
// picture. `levels` is the last normal serial and also caps the hard and special tables, but the
// daily tables have 366 rows whatever it is.
struct Options {
    fs::path out;
    unsigned long long seed = 20240601;
    std::string only;
    int levels = 500;
    fs::path curve;
};

// What the curve shows of one level.
struct Point {
    // `moves` can be -1, when SolutionLength found no solution; the drawing code raises that to 0.
    int serial, colors, bottles, moves;
    bool hard;
};
// Filled by WriteLevelTable and WriteHardTables and read by WriteCurve, which must therefore run
// after them. Normal levels must be added in rising serial order, because the curve joins each one
// to the one before it.
std::vector<Point> curvePoints;

// Accepted only when the played reader builds it, the check passes and the hint solver solves it.
bool Vetted(const std::string& text) {
    // The order matters: a text that cannot be read gives a null level, which the check and the
    // solver would dereference.
    auto level = puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
    if (!level || !puzzle::LevelCheck::CheckLevel(*level)) return false;
    puzzle::HintSolver solver;
    return !solver.GetResolvePlayPath(*level).IsEmpty;
}

// Moves of the solver's line from the level to its solution; -1 when it finds none.
int SolutionLength(const std::string& text) {
    auto level = puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
    if (!level) return -1;
    // This is a different solver from the one in Vetted, so a vetted level can still come out as
    // -1 here, and callers have to allow for it.
    puzzle::SolverSearch search;
    if (search.Reset(*level, 100000) == puzzle::SolverSearch::Status::Failed) return -1;
    if (search.Run() != puzzle::SolverSearch::Status::Solved) return -1;
    return static_cast<int>(search.SolutionLine().size());
}

// Joins the fields in the form LevelText reads, level::seed_point. The level table stores this
// text whole, while the hard and daily tables spread the same fields over columns.
std::string RowText(const LevelData& d) {
    return d.Level + "::" + d.Seed + "_" + std::to_string(d.Point);
}

// A vetted level of the shape; the seed text is the first of base, base+"1", ...
// that gives one, or with `shortest` the one of the first `shortest` vetted
// levels whose solution is shortest. Exits when none of 50 seeds does.
LevelData Make(int type, int bottles, int colors, unsigned long long base, int shortest = 0) {
    std::optional<LevelData> best;
    int bestMoves = 0, found = 0;
    for (int k = 0; k < 50; ++k) {
        // The counter is appended as text, not added: base 1001 tries 1001, 10011, 10012 and so on
        // up to 100149.
        const std::string seed = std::to_string(base) + (k == 0 ? "" : std::to_string(k));
        auto data = puzzle::LevelDataGenerator::GenerateLevelData(type, bottles, 4, colors, seed);
        // A seed that yields nothing, or a level that fails vetting, still uses up one of the 50
        // tries.
        if (!data || !Vetted(RowText(*data))) continue;
        if (shortest <= 0) return *data;
        const int moves = SolutionLength(RowText(*data));
        // A level without a measured solution is never chosen. The strict comparison keeps the
        // earlier seed on a tie, so the result does not change between runs.
        if (moves > 0 && (!best || moves < bestMoves)) {
            best = *data;
            bestMoves = moves;
        }
        // Counts vetted levels, measured or not. If the seeds run out before `shortest` is
        // reached, the best so far is still returned below.
        if (++found >= shortest) break;
    }
    if (best) return *best;
    std::cerr << "no level for shape " << bottles << "/" << colors << " from seed " << base << "\n";
    // Ends the whole run. The writers save a table only once it is complete, so the table in
    // progress is not written, while those finished earlier stay on disk.
    std::exit(1);
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps each newline a single byte on every platform; an existing file is
    // replaced.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << "cannot write " << file << "\n";
        std::exit(1);
    }
    std::cout << "wrote " << file.string() << "\n";
}

// Colours of the normal level at a serial: a two-colour lesson, then one more
// colour every few levels through the first ten, then ever more slowly; always
// below the hard tables' shapes, so a hard level has one colour more.
int ColorsAt(int serial) {
    constexpr int steps[][2] = {{1, 2},  {2, 3},  {4, 4},   {6, 5},   {9, 6},
                                {31, 7}, {81, 8}, {201, 9}, {301, 10}};
    int colors = 2;
    // The last threshold reached wins, so the steps must stay in rising order. Serial 8 passes 1,
    // 2, 4 and 6 and gets 5 colours; serial 30 still has 6 and serial 31 has 7.
    for (const auto& [from, c] : steps)
        if (serial >= from) colors = c;
    return colors;
}

void WriteLevelTable(const Options& o) {
    std::string csv = "level,data,seed\nint,string,string\n";
    for (int serial = 1; serial <= o.levels; ++serial) {
        const int colors = ColorsAt(serial);
        const int type = serial < 60 ? 0 : 1;
        // The first lesson is the shortest of a few.
        const LevelData d =
            Make(type, colors + 2, colors, o.seed * 1000 + serial, serial == 1 ? 12 : 0);
        csv += std::to_string(serial) + "," + RowText(d) + "," + d.Seed + "\n";
        curvePoints.push_back({serial, colors, colors + 2, SolutionLength(RowText(d)), false});
    }
    Write(o.out / "level" / "LevelConfig.csv", csv);
}

void WriteHardTables(const Options& o) {
    // The most bottles and colours of each table, as its name says; a hard level
    // has one colour more than the normal levels around it, up to that.
    struct Shape {
        int bottles, colors;
    };
    // Read in step with HardTables(), entry by entry, so the list there must keep this order and
    // have no more than four tables.
    const Shape shapes[] = {{9, 7}, {11, 9}, {12, 10}, {13, 11}};
    // Runs on across the tables in steps of 3 (10, 13, 16, ...), while the row number starts again
    // at 1 in each.
    int serial = 10;
    const auto& tables = puzzle::LevelTables::HardTables();
    for (std::size_t t = 0; t < tables.size(); ++t) {
        std::string csv = "ID,Time,Seed,Point\n";
        const int upper = std::min(tables[t].upperBound, o.levels);
        // The row == 1 test gives every table at least one row, even when a small --levels puts
        // its range out of reach. That row's serial may then lie beyond the last normal level.
        for (int row = 1; row == 1 || serial <= upper; ++row, serial += 3) {
            // At serial 10 the normal level has 6 colours, so the hard one gets 7, with 9 bottles.
            // At serial 31 it would get 8, but the first table's shape holds it at 7.
            const int colors = std::min(shapes[t].colors, ColorsAt(serial) + 1);
            const int bottles = std::min(shapes[t].bottles, colors + 2);
            // The 50000 keeps these seeds apart from the daily ones, whose offsets run from 1001
            // to 2366: with --seed 1, serial 10 starts from 150010.
            const LevelData d =
                Make(1, bottles, colors,
                     o.seed * 100000 + 50000 + static_cast<unsigned long long>(serial));
            // The level text goes into the column headed Time.
            csv += std::to_string(row) + "," + d.Level + "," + d.Seed + "," +
                   std::to_string(d.Point) + "\n";
            curvePoints.push_back({serial, colors, bottles, SolutionLength(RowText(d)), true});
        }
        Write(o.out / "hardlevel" / (std::string(tables[t].name) + ".csv"), csv);
    }
}

// ---------------------------------------------------------------- the curve as a picture

struct Canvas {
    int w, h;
    std::vector<unsigned char> rgb;
    // w and h are declared before rgb and so are set first, which lets the buffer size use them.
    // The fill value 255 makes the canvas white.
    Canvas(int width, int height) : w(width), h(height), rgb(static_cast<size_t>(w * h * 3), 255) {}
    // Fills a square of side 2r + 1, so r = 1 covers 3 by 3 pixels. The colour is 0xRRGGBB, and
    // pixels outside the canvas are dropped, so callers need not clip.
    void Dot(int x, int y, unsigned colour, int r = 1) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                unsigned char* p = &rgb[static_cast<size_t>((py * w + px) * 3)];
                p[0] = static_cast<unsigned char>(colour >> 16);
                p[1] = static_cast<unsigned char>(colour >> 8);
                p[2] = static_cast<unsigned char>(colour);
            }
    }
    void Line(int x0, int y0, int x1, int y1, unsigned colour) {
        // One step more than the longer side leaves no gaps and keeps n above zero when both ends
        // are the same point. From (0,0) to (10,5) n is 11, and the last dot lands exactly on
        // (10,5).
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
        for (int i = 0; i <= n; ++i) Dot(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, colour, 1);
    }
    bool Save(const fs::path& file) const {
        std::vector<unsigned char> raw;
        for (int y = 0; y < h; ++y) {
            // PNG wants a filter byte before each row; 0 means the pixels follow unfiltered.
            raw.push_back(0);
            raw.insert(raw.end(), rgb.begin() + y * w * 3, rgb.begin() + (y + 1) * w * 3);
        }
        // `size` goes in as the room available, the worst case for this input, and comes back as
        // the length used, to which the buffer is then cut.
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        std::vector<unsigned char> packed(size);
        if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
            return false;
        packed.resize(size);
        std::string png = "\x89PNG\r\n\x1a\n";
        // PNG stores its integers with the high byte first, so a width of 1000 becomes 00 00 03
        // E8.
        auto be = [](std::string& s, unsigned v) {
            for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (i * 8)) & 0xFF);
        };
        // The length counts only the data, while the checksum covers the chunk name and the data.
        // Mixing these up gives a file that readers reject.
        auto chunk = [&](const char* kind, const std::string& data) {
            be(png, static_cast<unsigned>(data.size()));
            const std::string body = kind + data;
            png += body;
            be(png, static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                static_cast<uInt>(body.size()))));
        };
        std::string header;
        be(header, static_cast<unsigned>(w));
        be(header, static_cast<unsigned>(h));
        // The length 5 is needed because the bytes include zeros, and a string built from the
        // literal alone would stop at the first of them.
        header += std::string("\x08\x02\x00\x00\x00", 5);
        chunk("IHDR", header);
        chunk("IDAT", std::string(packed.begin(), packed.end()));
        chunk("IEND", "");
        // A bare name such as curve.png has an empty parent path, so the current directory is used
        // instead.
        fs::create_directories(file.parent_path().empty() ? "." : file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << png;
        return static_cast<bool>(out);
    }
};

// Colours (blue), bottles (green) and solution moves (orange) of the normal
// levels, level by level; hard levels as red dots of their colours and moves.
void WriteCurve(const fs::path& file, int levels) {
    constexpr int kW = 1000, kH = 420, kLeft = 40, kBottom = 30, kTop = 20;
    Canvas c(kW, kH);
    // Starts at 1 so that the move scale never divides by zero, even with no points or none
    // solved.
    int maxMoves = 1;
    for (const Point& p : curvePoints) maxMoves = std::max(maxMoves, p.moves);
    // Pixels per serial, with the divisor held at 1 or more for a single level. With 500 levels,
    // serial 1 sits at x = 40 and serial 500 at about 980.
    const double xs = static_cast<double>(kW - kLeft - 20) / std::max(1, levels - 1);
    auto x = [&](int serial) { return kLeft + static_cast<int>((serial - 1) * xs); };
    // Counts share the left scale (0 to 16), moves fill the height.
    auto yCount = [&](int v) { return kH - kBottom - (kH - kBottom - kTop) * v / 16; };
    auto yMoves = [&](int v) { return kH - kBottom - (kH - kBottom - kTop) * v / maxMoves; };
    // Grid and axes come first so that the curves are drawn over them.
    for (int v = 0; v <= 16; v += 2) c.Line(kLeft, yCount(v), kW - 20, yCount(v), 0xE8E8E8);
    for (int s = 1; s <= levels; s += (levels > 100 ? 50 : 10))
        c.Line(x(s), kH - kBottom, x(s), kH - kBottom + 6, 0x808080);
    c.Line(kLeft, kH - kBottom, kW - 20, kH - kBottom, 0x404040);
    c.Line(kLeft, kTop, kLeft, kH - kBottom, 0x404040);
    const Point* last = nullptr;
    for (const Point& p : curvePoints) {
        // Hard levels are passed over without touching `last`, so the lines run from one normal
        // level to the next.
        if (p.hard) continue;
        if (last) {
            c.Line(x(last->serial), yMoves(std::max(0, last->moves)), x(p.serial),
                   yMoves(std::max(0, p.moves)), 0xF28C28);
            c.Line(x(last->serial), yCount(last->bottles), x(p.serial), yCount(p.bottles),
                   0x3BB273);
            c.Line(x(last->serial), yCount(last->colors), x(p.serial), yCount(p.colors), 0x3F7FD9);
        }
        // The first normal level only sets the starting point. The pointer stays valid because the
        // vector does not change while drawing.
        last = &p;
    }
    for (const Point& p : curvePoints)
        if (p.hard && p.serial <= levels) {
            c.Dot(x(p.serial), yCount(p.colors), 0xD93F3F, 2);
            c.Dot(x(p.serial), yMoves(std::max(0, p.moves)), 0x9A2A2A, 1);
        }
    if (!c.Save(file)) {
        std::cerr << "cannot write " << file << "\n";
        std::exit(1);
    }
    std::cout << "wrote " << file.string() << "\n";
}

void WriteDailyTables(const Options& o) {
    const struct {
        const char* name;
        int type;
    } tables[] = {{"DailyChallenge_easy(13)", 1}, {"DailyChallenge_hard(13)", 2}};
    for (const auto& table : tables) {
        std::string csv = "ID,Time,Seed,Point\n";
        // 366 rows, enough for a leap year.
        for (int day = 1; day <= 366; ++day) {
            // The type also separates the two tables' seeds: with --seed 1, day 1 starts from
            // 101001 in the first and 102001 in the second.
            const LevelData d =
                Make(table.type, 13, 11,
                     o.seed * 100000 + static_cast<unsigned long long>(table.type) * 1000 +
                         static_cast<unsigned long long>(day));
            csv += std::to_string(day) + "," + d.Level + "," + d.Seed + "," +
                   std::to_string(d.Point) + "\n";
        }
        Write(o.out / "dailychallengelevel" / (std::string(table.name) + ".csv"), csv);
    }
}

void WriteSpecialTables(const Options& o) {
    using puzzle::LevelTables;
    std::string rules = "ID,Type,UpperLimit,Rule\nint,int,int,string\n";
    int id = 1;
    // `id` is captured by reference and runs on over both calls, so the capacity rules continue
    // the numbering of the label rules. A limit of NoLimit is written as -1.
    auto add = [&](int type, const puzzle::RuleDic& dic) {
        for (const auto& [limit, list] : dic)
            for (const auto& rule : list)
                rules += std::to_string(id++) + "," + std::to_string(type) + "," +
                         std::to_string(limit == LevelTables::NoLimit ? -1 : limit) + "," + rule +
                         "\n";
    };
    const auto label = LevelTables::DefaultLabelRuleDic();
    const auto capacity = LevelTables::DefaultCapacityRuleDic();
    add(4, label);
    add(3, capacity);
    Write(o.out / "speciallevel" / "speciallevelrulesconfig.csv", rules);

    // Fixed levels for the default schedule (base 35): label levels at 35 + 15n,
    // capacity levels at 45 + 15n, each from the first rule of its limit.
    puzzle::ModeLevelDicType schedule;
    LevelTables::CalculateNextModeLevel(schedule, 35, o.levels);
    std::string csv = "level,data\nint,string\n";
    for (auto mode : {puzzle::GameMode::Label, puzzle::GameMode::Capacity}) {
        for (int serial : schedule[mode]) {
            if (serial > o.levels) continue;
            const auto* list = LevelTables::RulesForSerial(
                mode == puzzle::GameMode::Label ? label : capacity, serial);
            if (!list || list->empty()) continue;
            const puzzle::GeneratorRule rule(list->front());
            std::unique_ptr<puzzle::Level> level;
            for (unsigned k = 0; k < 20 && !level; ++k) {
                // Tries of one serial use neighbouring seeds, and serials lie at least 31 apart,
                // more than the 20 tries, so no two serials share one. With --seed 1, serial 35
                // starts from 7919 + 1085 = 9004. Larger sums keep only their low 32 bits.
                puzzle::LevelGenerator generator(static_cast<std::uint32_t>(
                    o.seed * 7919 + static_cast<unsigned long long>(serial) * 31 + k));
                level = generator.GeneratorAuto(rule);
                // Dropping a rejected level makes the pointer null again, which is what keeps the
                // loop trying.
                if (level && !Vetted(level->LevelDataToString())) level.reset();
            }
            if (!level) {
                // Unlike Make, a serial without a level is reported and left out of the table, and
                // the run goes on.
                std::cerr << "no special level at " << serial << "\n";
                continue;
            }
            csv += std::to_string(serial) + "," + level->LevelDataToString() + "\n";
        }
    }
    Write(o.out / "speciallevel" / "speciallevelconfig.csv", csv);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the value after an option and moves `i` past it, so the loop does not read the
        // value as an option of its own.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out")
            o.out = next();
        else if (arg == "--seed")
            o.seed = std::stoull(next());
        else if (arg == "--only")
            o.only = next();
        else if (arg == "--levels")
            o.levels = std::stoi(next());
        else if (arg == "--curve")
            o.curve = next();
        else {
            std::cerr << "usage: leveltable --out DIR --seed N [--only level|hard|daily|special] "
                         "[--levels N] [--curve FILE.png]\n";
            return 2;
        }
    }
    // Checked before any writer runs, so a refused command line leaves no files behind.
    if (o.out.empty() || o.levels < 1) {
        std::cerr << "leveltable: --out is required\n";
        return 2;
    }
    if (o.only.empty() || o.only == "level") WriteLevelTable(o);
    if (o.only.empty() || o.only == "hard") WriteHardTables(o);
    if (o.only.empty() || o.only == "daily") WriteDailyTables(o);
    if (o.only.empty() || o.only == "special") WriteSpecialTables(o);
    // Comes last because it draws the points gathered above. With --only hard, for example, there
    // are only the red dots and no lines.
    if (!o.curve.empty()) WriteCurve(o.curve, o.levels);
    return 0;
}
