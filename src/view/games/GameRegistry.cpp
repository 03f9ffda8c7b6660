/*
 * Keeps one fixed table that ties a game's id to its container name, its speech data and a
 * function that creates its mediator. The rows share one factory template, so code that walks the
 * table can start a game through its function pointer without naming a mediator type. The lookup
 * by id reads the same table.
 */
#include "view/games/GameRegistry.h"

#include "runtime/mvc/Facade.h"
#include "view/games/GameBedtimeMediator.h"
#include "view/games/GameBusstationMediator.h"
#include "view/games/GameHomeworkMediator.h"
#include "view/games/GameSchoolMediator.h"
#include "view/games/GameSwingMediator.h"
#include "view/games/GameToothbrushMediator.h"

namespace zz {

namespace {
// Each instantiation is a plain function with the signature of GameEntry::make, so a row can hold
// its address.
template <class Game>
void make(rt::Facade& facade, rt::ContainerPtr container) {
    facade.makeMediator<Game>(std::move(container));
}
}  // namespace

const std::vector<GameEntry>& gameRegistry() {
    // Built on the first call and never changed afterwards, so row pointers from findGame stay
    // valid while the program runs.
    static const std::vector<GameEntry> rows{
        {"bedtime", "_gameBedtimeContainer", "bedtime", 6, "stars", "speech_Menue_bedtime", &make<GameBedtimeMediator>},
        {"busstation", "_gameBusstationContainer", "schoolbus", 2, "bus", "speech_Menue_bus", &make<GameBusstationMediator>},
        {"homework", "_gameHomeworkContainer", "homework", 4, "teacher", "speech_Menue_homework",
         &make<GameHomeworkMediator>},
        {"school", "_gameSchoolContainer", "school", 3, "lesson", "speech_Menue_study", &make<GameSchoolMediator>},
        {"swing", "_gameSwingContainer", "swing", 5, "be_back", "speech_Menue_playtime", &make<GameSwingMediator>},
        {"toothbrush", "_gameToothbrushContainer", "toothbrush", 1, "", "speech_Menue_teethbrushing",
         &make<GameToothbrushMediator>},
    };
    return rows;
}

const GameEntry* findGame(const std::string& id) {
    for (const auto& row : gameRegistry())
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace zz
