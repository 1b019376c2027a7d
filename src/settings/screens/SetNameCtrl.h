#pragma once
// A panel for choosing a rank name and one of ten icons: a grid of icons, a
// name field, submit, close and an error box. Submitting only checks that a
// name and an icon were chosen; the change itself belongs to the arena's name
// screen.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class SetNameCtrl : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> CloseBt, IconContent, BaseIconObj, ErrorBox,
        ErrorBoxCloseBt, SubmitBt, inputBox;
    std::vector<engine::Handle<engine::SceneObject>> IconBgImg;  // "SelectImg" of each icon
    int TmpIconData = -1;
    bool isCanSetName = false;

    void OnClick(engine::SceneObject* element);
    void OnIcon(int k);
    void Submit();
    void Close();

    static void RegisterLayoutType();

  protected:
    void Start() override;

  private:
    void SetUp();
    bool setUp_ = false;
};
