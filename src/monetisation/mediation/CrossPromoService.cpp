/*
 * Holds the factory that creates the service in a per-runtime slot, and manages the single waiting
 * video showing as a subscription to the video-ready event. The subscription's id doubles as the
 * flag: 0 means that nothing waits.
 */
#include "src/monetisation/mediation/CrossPromoService.h"

#include <memory>
#include <utility>

#include "src/shared/RuntimeScoped.h"

namespace ZelvoInteractive::Plexa {

namespace {

// Its own type, so the runtime's slot cannot be shared with another function of this shape.
struct RegisteredFactory {
    CrossPromoService::Factory make;
};

std::shared_ptr<RegisteredFactory>& Slot() {
    return Shared::RuntimeScoped<RegisteredFactory>::Slot();
}

}  // namespace

void CrossPromoService::RegisterFactory(Factory factory) {
    if (!factory) {
        Slot().reset();
        return;
    }
    Slot() = std::make_shared<RegisteredFactory>(RegisteredFactory{std::move(factory)});
}

CrossPromoService* CrossPromoService::Create(Engine::SceneObject& coreObject) {
    const std::shared_ptr<RegisteredFactory>& registered = Slot();
    // A registered factory is callable, since RegisterFactory clears the slot when given an empty
    // one.
    return registered ? registered->make(coreObject) : nullptr;
}

void CrossPromoService::DeferVideoShow() {
    if (videoReadyHandler_ != 0) return;
    videoReadyHandler_ = OnVideoAdReady().Add(*this, [this] { ShowVideoAd(); });
}

void CrossPromoService::CancelDeferredVideoShow() {
    OnVideoAdReady().Remove(videoReadyHandler_);
    // Without this reset, DeferVideoShow would take the old id for a waiting showing and add no
    // new one.
    videoReadyHandler_ = 0;
}

}  // namespace ZelvoInteractive::Plexa
