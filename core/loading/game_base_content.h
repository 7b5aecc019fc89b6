// One call that registers what the mini-game base and the loading screen need: the prize
// templates, the point pop-up, the cartridge pictures, the sounds, the skeleton's sprites and the
// loading screen's template "Prefabs/Games/NoGame". The app calls it once at start; repeats do nothing.
#pragma once

namespace qv {

void RegisterGameBaseContent();

}  // namespace qv
