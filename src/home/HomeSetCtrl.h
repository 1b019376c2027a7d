#pragma once
// The home screen's settings page, in its least form: the row that opens the
// level map. The settings rows of sound, music, language and the rest join it
// with the settings screen.

#include "engine/Component.h"
#include "engine/Object.h"

class HomeSetCtrl : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> MapBt;

    // Finds the rows under the page and binds them. Idempotent.
    void Init();
    // Re-reads what the rows show.
    void Refresh() {}
    // Sends "gga_map" and opens the level map.
    static void OpenMap();

  private:
    bool bound_ = false;
};
