// leveltable: the shipped level tables, generated, checked and solved.
//
//   leveltable --out DIR --seed N [--only level|hard|daily|special] [--levels N]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/GeneratorRule.h"
#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"
#include "puzzle/LevelCheck.h"
#include "puzzle/LevelData.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelTables.h"
#include "puzzle/LevelText.h"

namespace fs = std::filesystem;
using puzzle::LevelData;

namespace {

struct Options {
    fs::path out;
    unsigned long long seed = 20240601;
    std::string only;
    int levels = 500;
};

// Accepted only when the played reader builds it, the check passes and the hint solver solves it.
bool Vetted(const std::string& text) {
    auto level = puzzle::LevelText::Read(text, puzzle::LevelTextReader::PlayedLevel);
    if (!level || !puzzle::LevelCheck::CheckLevel(*level)) return false;
    puzzle::HintSolver solver;
    return !solver.GetResolvePlayPath(*level).IsEmpty;
}

// A vetted level of the shape; the seed text is the first of base, base+"1", ...
// that gives one. Exits when none of 50 does.
LevelData Make(int type, int bottles, int colors, unsigned long long base) {
    for (int k = 0; k < 50; ++k) {
        const std::string seed = std::to_string(base) + (k == 0 ? "" : std::to_string(k));
        auto data = puzzle::LevelDataGenerator::GenerateLevelData(type, bottles, 4, colors, seed);
        if (data && Vetted(data->Level + "::" + data->Seed + "_" + std::to_string(data->Point)))
            return *data;
    }
    std::cerr << "no level for shape " << bottles << "/" << colors << " from seed " << base << "\n";
    std::exit(1);
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << "cannot write " << file << "\n";
        std::exit(1);
    }
    std::cout << "wrote " << file.string() << "\n";
}

// Colours of the normal level at a serial: 3 at the start, one more every 40 levels, 11 at most.
int ColorsAt(int serial) {
    return std::min(11, 3 + (serial - 1) / 40);
}

void WriteLevelTable(const Options& o) {
    std::string csv = "level,data,seed\nint,string,string\n";
    for (int serial = 1; serial <= o.levels; ++serial) {
        const int colors = ColorsAt(serial);
        const int type = serial < 60 ? 0 : 1;
        const LevelData d = Make(type, colors + 2, colors, o.seed * 1000 + serial);
        csv += std::to_string(serial) + "," + d.Level + "::" + d.Seed + "_" +
               std::to_string(d.Point) + "," + d.Seed + "\n";
    }
    Write(o.out / "level" / "LevelConfig.csv", csv);
}

void WriteHardTables(const Options& o) {
    // Bottles and colours of each table, as its name says.
    struct Shape {
        int bottles, colors;
    };
    const Shape shapes[] = {{9, 7}, {11, 9}, {12, 10}, {13, 11}};
    int serial = 10;
    const auto& tables = puzzle::LevelTables::HardTables();
    for (std::size_t t = 0; t < tables.size(); ++t) {
        std::string csv = "ID,Time,Seed,Point\n";
        const int upper = std::min(tables[t].upperBound, o.levels);
        for (int row = 1; row == 1 || serial <= upper; ++row, serial += 3) {
            const LevelData d =
                Make(1, shapes[t].bottles, shapes[t].colors,
                     o.seed * 100000 + 50000 + static_cast<unsigned long long>(serial));
            csv += std::to_string(row) + "," + d.Level + "," + d.Seed + "," +
                   std::to_string(d.Point) + "\n";
        }
        Write(o.out / "hardlevel" / (std::string(tables[t].name) + ".csv"), csv);
    }
}

void WriteDailyTables(const Options& o) {
    const struct {
        const char* name;
        int type;
    } tables[] = {{"DailyChallenge_easy(13)", 1}, {"DailyChallenge_hard(13)", 2}};
    for (const auto& table : tables) {
        std::string csv = "ID,Time,Seed,Point\n";
        for (int day = 1; day <= 366; ++day) {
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
                puzzle::LevelGenerator generator(static_cast<std::uint32_t>(
                    o.seed * 7919 + static_cast<unsigned long long>(serial) * 31 + k));
                level = generator.GeneratorAuto(rule);
                if (level && !Vetted(level->LevelDataToString())) level.reset();
            }
            if (!level) {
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
        else {
            std::cerr << "usage: leveltable --out DIR --seed N [--only level|hard|daily|special] "
                         "[--levels N]\n";
            return 2;
        }
    }
    if (o.out.empty() || o.levels < 1) {
        std::cerr << "leveltable: --out is required\n";
        return 2;
    }
    if (o.only.empty() || o.only == "level") WriteLevelTable(o);
    if (o.only.empty() || o.only == "hard") WriteHardTables(o);
    if (o.only.empty() || o.only == "daily") WriteDailyTables(o);
    if (o.only.empty() || o.only == "special") WriteSpecialTables(o);
    return 0;
}
