/*
 * Fills a button made from the template with one item's data and keeps a copy of that item.
 */
#include "src/kit/screens/Vrenn_StoreButton.h"

#include <string>

namespace ZelvoInteractive::Ostrel::Controllers {

void Vrenn_StoreButton::Initialize(const VirtualItem& item) {
    virtualData = item;
    if (UIReferences.Name) UIReferences.Name->SetText(item.Name);
    // An item without a picture leaves the present image showing.
    if (UIReferences.Icon && item.Icon) UIReferences.Icon->SetImage(item.Icon);
    if (UIReferences.Price) UIReferences.Price->SetText(std::to_string(item.ItemToUse.Amount));
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
