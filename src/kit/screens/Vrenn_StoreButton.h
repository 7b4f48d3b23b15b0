#pragma once
// The button of one store item, made from the store's button template: it shows the item's
// name, picture and price. The store wires its click.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "src/kit/screens/VirtualItem.h"

namespace ZelvoInteractive::Ostrel::Controllers {

struct ButtonUI {
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Picture> Icon;
    Engine::Ref<Engine::Text> Price;
};

class Vrenn_StoreButton : public Engine::Component {
  public:
    ButtonUI UIReferences;
    VirtualItem virtualData;

    // Keeps the item and shows it; a missing reference leaves that part of the button as is.
    void Initialize(const VirtualItem& item);
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
