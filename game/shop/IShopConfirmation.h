#pragma once

#include <functional>
#include <string>

namespace Vantora {

// The shop's confirmation dialog and the overlay that blocks the page while it is open. On decline
// the dialog hides itself and the overlay; on confirm it calls `confirm` and the buyer hides the
// overlay.
class IShopConfirmation {
public:
    virtual ~IShopConfirmation() = default;
    virtual void ShowBlocker() = 0;
    virtual void HideBlocker() = 0;
    virtual void BuyProduct(std::function<void()> confirm, const std::string& productTitle,
                            const std::string& priceText) = 0;
};

}  // namespace Vantora
