#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"

namespace rt {
class Facade;
}

namespace zz {

// One row per playable game. The view root makes a container for each and registers the controllers in
// this order (so they hear every notification in it); the speech player takes the intro phrase from it and
// the speech catalogue the game's recordings. A new game is one row here plus its own files.
struct GameEntry {
    std::string id;            // the game's record id (GameSettings)
    std::string container;     // its layer in the view root's game layer
    std::string speechStem;    // "speech_" + stem + "_well_done" ...
    int level;                 // the number its recordings carry: "VO_Lvl_" + level + "_well_done" ...
    std::string ownSpeechLine; // the one line of its own besides the praise and feedback lines, or ""
    std::string introPhrase;   // what the game's intro speech ends with
    void (*make)(rt::Facade& facade, rt::ContainerPtr container);
};

const std::vector<GameEntry>& gameRegistry();
// The row of the game with this id, or null.
const GameEntry* findGame(const std::string& id);

}  // namespace zz
