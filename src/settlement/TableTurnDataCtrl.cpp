/*
 * Keeps two prize lists in memory and answers static lookups on them through the singleton. Init
 * asks for the asset bundle, and its callback passes the parsed table to ReadTable, which refills
 * both lists; the Replace methods and AddRemoteSpinConfig then change entries in place. Each list
 * is three vectors sharing one index, so entry id sits at id - 1 in the name, count and
 * probability vectors, and code that adds entries must add to all three. Until the table has been
 * read the lists are empty and lookups give their fallback answers.
 */
#include "settlement/TableTurnDataCtrl.h"

#include <charconv>
#include <filesystem>

#include "engine/Log.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "framework/assets/AssetManager.h"

using GameFrameWork::AssetHelper::AssetManager;

using GameFrameWork::Extensions;

namespace {

constexpr const char* kFile = "csvconfig";
constexpr const char* kBundle = "tableturn";

TableTurnDataCtrl* Self() {
    return TableTurnDataCtrl::GetInstance();
}

// With six entries, ids 1 to 6 pass, while 0 and NoEntry (-5) fail. Callers index with id - 1 cast
// to size_t, so an id of 0 let through would wrap to a huge index.
bool Valid(const std::vector<std::string>& list, int id) {
    return id >= 1 && id <= static_cast<int>(list.size());
}

// Answers a 1-based id, so the result can go straight into the getters and the Replace methods.
// With duplicate names the lowest id wins.
int FindName(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i) + 1;
    return TableTurnDataCtrl::NoEntry;
}

// Only the upper bound is tested: for id 0 or below the loop does not run and the sum is 0. With
// probabilities 0.2, 0.3 and 0.5, id 2 gives 0.5 and id 4 gives -1.
float Overlay(const std::vector<float>& probs, int id) {
    if (id > static_cast<int>(probs.size())) {
        engine::Log::Error("TableTurnDataCtrl: no entry " + std::to_string(id));
        return -1;
    }
    float sum = 0;
    for (int i = 0; i < id; ++i) sum += probs[static_cast<size_t>(i)];
    return sum;
}

}  // namespace

void TableTurnDataCtrl::Init() {
    // The handle lets the callback notice that this object has gone before the bundle arrived.
    engine::Handle<TableTurnDataCtrl> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(kFile, kBundle, [self](const std::string& key) {
        TableTurnDataCtrl* me = self.Get();
        // Only the key "csvconfig/tableturn.ab" is acted on; a call with another key leaves the
        // lists alone.
        if (!me || key != std::string(kFile) + "/" + kBundle + ".ab") return;
        auto table = GameFrameWork::CSVDataHelper::GetInstance()->LoadFromAssetBundle(
            kFile, kBundle, "TableTurnConfig", false);
        if (table)
            me->ReadTable(*table);
        else
            engine::Log::Error("TableTurnDataCtrl: no table TableTurnConfig");
        // Comes after the table has been read, and also runs when the table was missing, so the
        // bundle is given back either way.
        AssetManager::GetInstance()->DisposeAssetBundle(kFile, kBundle, true);
    });
}

void TableTurnDataCtrl::ReadTable(const GameFrameWork::CSVTable& table) {
    TableTurnConfig = std::make_shared<GameFrameWork::CSVTable>(table);
    // A linear search over the rows; a null row means that the key is absent, and both uses below
    // test for it.
    auto row = [&table](const std::string& key) -> GameFrameWork::CSVTable::Row {
        for (const auto& [k, r] : table)
            if (k == key) return r;
        return nullptr;
    };
    auto head = row("0");
    // Without row "0" the length is 0, so both lists end up empty.
    const int n = head ? head->GetIntForKey("normalitem", 0) : 0;
    // Clearing first makes a second read replace the entries instead of appending after them,
    // which would leave the old ones under the low ids.
    Name.clear();
    Count.clear();
    Probability.clear();
    Name_activity.clear();
    Count_activity.clear();
    Probability_activity.clear();
    // A length of 2 reads the rows n1, a1, n2 and a2.
    for (int k = 1; k <= n; ++k) {
        for (const char* list : {"n", "a"}) {
            auto r = row(list + std::to_string(k));
            if (!r) {
                engine::Log::Warning(std::string("TableTurnDataCtrl: no row ") + list +
                                     std::to_string(k));
                // A missing row adds to none of the three vectors, so they stay equally long.
                // Later entries move down by one: without n2, row n3 becomes id 2.
                continue;
            }
            const bool normal = list[0] == 'n';
            (normal ? Name : Name_activity).push_back(r->GetValue("name"));
            (normal ? Count : Count_activity).push_back(r->GetIntForKey("count", 0));
            (normal ? Probability : Probability_activity)
                .push_back(r->GetFloatForKey("probability", 0));
        }
    }
}

std::string TableTurnDataCtrl::GetNormalName(int id) {
    return Valid(Self()->Name, id) ? Self()->Name[static_cast<size_t>(id - 1)] : std::string();
}
std::string TableTurnDataCtrl::GetActivityName(int id) {
    return Valid(Self()->Name_activity, id) ? Self()->Name_activity[static_cast<size_t>(id - 1)]
                                            : std::string();
}
// The name list's length stands in for the count list's, which holds because ReadTable grows them
// together.
int TableTurnDataCtrl::GetNormalCount(int id) {
    return Valid(Self()->Name, id) ? Self()->Count[static_cast<size_t>(id - 1)] : 0;
}
int TableTurnDataCtrl::GetActivityCount(int id) {
    return Valid(Self()->Name_activity, id) ? Self()->Count_activity[static_cast<size_t>(id - 1)]
                                            : 0;
}
float TableTurnDataCtrl::GetNormalProbability(int id) {
    return Valid(Self()->Name, id) ? Self()->Probability[static_cast<size_t>(id - 1)] : 0;
}
float TableTurnDataCtrl::GetActivityProbability(int id) {
    return Valid(Self()->Name_activity, id)
               ? Self()->Probability_activity[static_cast<size_t>(id - 1)]
               : 0;
}
int TableTurnDataCtrl::GetNormalID(const std::string& name) {
    return FindName(Self()->Name, name);
}
int TableTurnDataCtrl::GetActivityID(const std::string& name) {
    return FindName(Self()->Name_activity, name);
}
float TableTurnDataCtrl::GetOverlayNormalProbability(int id) {
    return Overlay(Self()->Probability, id);
}
float TableTurnDataCtrl::GetOverlayActivityProbability(int id) {
    return Overlay(Self()->Probability_activity, id);
}

// Entry 6 belongs to neither sum. With eight entries of 0.1 each, id 3 gives 0.3, id 6 gives 0 and
// id 8 gives 0.2. Unlike Overlay, an id past the list sums up to the last entry instead of
// answering -1.
float TableTurnDataCtrl::GetProbability(int id) {
    const auto& p = Self()->Probability;
    float sum = 0;
    if (id >= 1 && id <= 5) {
        for (int i = 1; i <= id && i <= static_cast<int>(p.size()); ++i)
            sum += p[static_cast<size_t>(i - 1)];
    } else if (id >= 7) {
        for (int i = 7; i <= id && i <= static_cast<int>(p.size()); ++i)
            sum += p[static_cast<size_t>(i - 1)];
    }
    return sum;
}

// The probability of id_old stays, so the slot keeps its chance and changes only its prize. Entry
// id_new is copied, not moved: its name then occurs twice, and GetNormalID finds the lower id.
// NoEntry is accepted, so a failed name lookup can be passed in directly.
void TableTurnDataCtrl::ReplaceNormalItem(int id_old, int id_new) {
    TableTurnDataCtrl* s = Self();
    if (id_old == NoEntry) {
        engine::Log::Info("TableTurnDataCtrl: the entry was replaced already");
        return;
    }
    if (!Valid(s->Name, id_old) || !Valid(s->Name, id_new)) return;
    s->Name[static_cast<size_t>(id_old - 1)] = s->Name[static_cast<size_t>(id_new - 1)];
    s->Count[static_cast<size_t>(id_old - 1)] = s->Count[static_cast<size_t>(id_new - 1)];
}

void TableTurnDataCtrl::ReplaceActivityItem(int id_old, int id_new) {
    TableTurnDataCtrl* s = Self();
    if (id_old == NoEntry) {
        engine::Log::Info("TableTurnDataCtrl: the entry was replaced already");
        return;
    }
    if (!Valid(s->Name_activity, id_old) || !Valid(s->Name_activity, id_new)) return;
    s->Name_activity[static_cast<size_t>(id_old - 1)] =
        s->Name_activity[static_cast<size_t>(id_new - 1)];
    s->Count_activity[static_cast<size_t>(id_old - 1)] =
        s->Count_activity[static_cast<size_t>(id_new - 1)];
}

// Changes existing entries only, so it has an effect only after ReadTable has filled the lists,
// and a later ReadTable discards it.
void TableTurnDataCtrl::AddRemoteSpinConfig(const std::string& path) {
    engine::Log::Info("TableTurnDataCtrl: remote spin config " + path);
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing, so an unreadable path
    // ends here like a missing file.
    if (!std::filesystem::exists(path, ec)) return;
    auto table = GameFrameWork::CSVDataHelper::GetInstance()->Load(path);
    if (!table) return;
    TableTurnDataCtrl* s = Self();
    for (const std::string& line :
         Extensions::StringSplitRemoveEmptyEntries(table->GetContent(), {"\r\n", "\n"})) {
        // Empty fields are dropped, not kept as blanks: "n3,,5,0.1" yields three fields and is
        // skipped below.
        const auto c = Extensions::StringSplitRemoveEmptyEntries(line, {","});
        if (c.size() < 4) continue;  // a line without name, count and probability
        // The line "n3,coin,50,0.2" sets normal entry 3 to coin, 50 and 0.2. Keys other than n1 to
        // n6 and a1 to a6 match no turn of the loop and change nothing.
        for (int k = 1; k <= 6; ++k) {
            const bool normal = c[0] == "n" + std::to_string(k);
            if (!normal && c[0] != "a" + std::to_string(k)) continue;
            auto& names = normal ? s->Name : s->Name_activity;
            if (k > static_cast<int>(names.size())) break;  // no such entry to overlay
            // from_chars leaves its target untouched when it cannot parse, so a malformed number,
            // or one with a leading space, is stored as 0.
            int count = 0;
            float prob = 0;
            std::from_chars(c[2].data(), c[2].data() + c[2].size(), count);
            std::from_chars(c[3].data(), c[3].data() + c[3].size(), prob);
            names[static_cast<size_t>(k - 1)] = c[1];
            (normal ? s->Count : s->Count_activity)[static_cast<size_t>(k - 1)] = count;
            (normal ? s->Probability : s->Probability_activity)[static_cast<size_t>(k - 1)] = prob;
        }
    }
    engine::Log::Info("TableTurnDataCtrl: remote spin config applied");
}

void TableTurnDataCtrl::testPrint() {
    TableTurnDataCtrl* s = Self();
    for (size_t i = 0; i < s->Name.size(); ++i)
        engine::Log::Info("normal " + s->Name[i] + " " + std::to_string(s->Count[i]) + " " +
                          std::to_string(s->Probability[i]));
    for (size_t i = 0; i < s->Name_activity.size(); ++i)
        engine::Log::Info("activity " + s->Name_activity[i] + " " +
                          std::to_string(s->Count_activity[i]) + " " +
                          std::to_string(s->Probability_activity[i]));
}
